// Movement of the vehicles: initialises the anchors one after the other and steps them all.
#pragma once

#include "game/Cars/Common/BehaviourMovement.h"

class CarMovement : public BehaviourMovement {
    UNJAM_COMPONENT(CarMovement)
public:
    Engine::Routine IInit(ObjectCarBehaviour* behaviour) override;
    Engine::Routine OnStartMove() override;
    Engine::Routine OnStartStop() override;
    void OnStartMovebackward() override;
    void OnFinishMove() override;
    void OnUpdateMovement() override;
};
