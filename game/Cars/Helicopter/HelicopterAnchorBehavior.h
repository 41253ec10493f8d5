// The helicopter's anchor: its pad cell and its free heading.
#pragma once

#include "game/Cars/Common/StandingAnchorBehaviour.h"

class HelicopterAnchorBehavior : public StandingAnchorBehaviour {
    UNJAM_COMPONENT(HelicopterAnchorBehavior)
public:
    // The standing initialisation, then the heading from the facing.
    Engine::Routine IInit(ObjectCarBehaviour* behaviour, TypeAnchor type) override;
};
