// The pedestrian's movement: every anchor on the pedestrian's own cell, the walk start, the
// per-frame steps and the turnarounds at both ends.
#pragma once

#include "game/Board/BoardTiming.h"
#include "game/Cars/Common/BehaviourMovement.h"

class PedestrianMovement : public BehaviourMovement {
    UNJAM_COMPONENT(PedestrianMovement)
public:
    static constexpr float kStartWait = Board::Timing::kWalkStartWait;
    static constexpr float kTurnaroundWait = Board::Timing::kTurnaroundWait;

    Engine::Routine IInit(ObjectCarBehaviour* behaviour) override;
    Engine::Routine OnStartMove() override;
    void OnStartMovebackward() override { StartMoveBackwardAll(); }
    Engine::Routine OnStartStop() override;
    // The walk stops for good (a pending turnaround included) and every anchor leaves its tile.
    void OnFinishMove() override;
    void OnUpdateMovement() override;
};
