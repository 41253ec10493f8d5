// The pedestrian's anchor: a straight walk of TotalMoveStep cells (diagonals included) from
// its own cell, walked out and back; it registers each frame on the road tile under it.
#pragma once

#include "game/Board/BoardTiming.h"
#include "game/Cars/Common/StandingAnchorBehaviour.h"

class PedestrianAnchorBehaviour : public StandingAnchorBehaviour {
    UNJAM_COMPONENT(PedestrianAnchorBehaviour)
public:
    static constexpr float kLastLag = Board::Timing::kTurnaroundLastLag;

    float MovementSpeed = Board::Timing::kPedestrianSpeed;  // cells per second
    float MomentumSpeed = 1.0f;
    float countdown = 0.0f;  // seconds to stand before moving on

    Engine::Routine GetPath() override;
    Engine::Routine OnStartMove() override;
    void OnStartMoveBackward() override;
    void OnUpdateMovementOnTile() override;
    void OnUpdateMovementBackwardOnTile() override;
    // Diagonals count, and the next cell is reported whatever the answer.
    bool GetNextTile(const Engine::Vector3Int& curPos, eRotation rotation, bool isTurn,
                     bool isInPath, Engine::Vector3Int& nextTile) override;

private:
    Engine::Coroutine backWait_;

    // Counts countdown down by the frame time, staying registered; whether it still stands.
    bool CountingDown();
    // Moves IndexFloat by delta and places the anchor on the walk; registers where it stands.
    void StepAlong(float delta);
    // At an end of the walk the Last anchor starts the turnaround.
    void StartTurnaround();
};
