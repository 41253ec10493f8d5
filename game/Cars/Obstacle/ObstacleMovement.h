// The rock's movement: it never moves in play; its anchors are initialised and finished.
#pragma once

#include "game/Cars/Common/StandingMovement.h"

class ObstacleMovement : public StandingMovement {
    UNJAM_COMPONENT(ObstacleMovement)
};
