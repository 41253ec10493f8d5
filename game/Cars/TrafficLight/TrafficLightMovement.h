// The traffic light's movement: each start is one phase step of its anchors.
#pragma once

#include "game/Cars/Common/StandingMovement.h"

class TrafficLightMovement : public StandingMovement {
    UNJAM_COMPONENT(TrafficLightMovement)
};
