// The rock's anchor: its own cell, and TotalMoveStep − 1 more along its facing.
#pragma once

#include "game/Cars/Common/StandingAnchorBehaviour.h"

class ObstacleAnchorBehaviour : public StandingAnchorBehaviour {
    UNJAM_COMPONENT(ObstacleAnchorBehaviour)
public:
    Engine::Routine GetPath() override;
};
