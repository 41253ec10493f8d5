// Base of the movements of actors that do not drive: anchors initialised in order, and each
// start, reverse and finish relayed to every anchor at once; no per-frame stepping.
#pragma once

#include "game/Cars/Common/BehaviourMovement.h"

class StandingMovement : public BehaviourMovement {
public:
    Engine::Routine IInit(ObjectCarBehaviour* behaviour) override;
    // Moving from now on; every anchor's start, one after the other, each to its end.
    Engine::Routine OnStartMove() override;
    void OnStartMovebackward() override { StartMoveBackwardAll(); }
    void OnFinishMove() override { FinishMoveAll(); }
};
