// The traffic light's anchor: its phase counter (odd is red, registered on the tile).
#pragma once

#include "game/Cars/Common/StandingAnchorBehaviour.h"

class TrafficLightAnchorBehaviour : public StandingAnchorBehaviour {
    UNJAM_COMPONENT(TrafficLightAnchorBehaviour)
public:
    // Its cell, then PreStep phase steps to set the starting phase.
    Engine::Routine IInit(ObjectCarBehaviour* behaviour, TypeAnchor type) override;
    Engine::Routine OnStartMove() override {
        PhaseStep();
        co_return;
    }
};
