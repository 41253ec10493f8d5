// The fire-fighting position's anchor: its own cell, registered there from the build on.
#pragma once

#include "game/Cars/Common/StandingAnchorBehaviour.h"

class PosFireFightingAnchorBehavior : public StandingAnchorBehaviour {
    UNJAM_COMPONENT(PosFireFightingAnchorBehavior)
public:
    Engine::Routine OnStartMove() override {
        PhaseStep();
        co_return;
    }
    void OnSnapToTile(const Engine::Vector3Int& tileSnap, bool withOffset) override;
};
