// The pedestrian's movement: every anchor on the pedestrian's own cell.
#pragma once

#include "game/Cars/Common/BehaviourMovement.h"

class PedestrianMovement : public BehaviourMovement {
    UNJAM_COMPONENT(PedestrianMovement)
public:
    Engine::Routine IInit(ObjectCarBehaviour* behaviour) override;
    void OnStartMovebackward() override { StartMoveBackwardAll(); }
    void OnFinishMove() override { FinishMoveAll(); }
};
