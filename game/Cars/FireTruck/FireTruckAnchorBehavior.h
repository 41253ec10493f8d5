// The fire truck's anchor: the vehicle anchor as it is.
#pragma once

#include "game/Cars/Car/CarAnchorBehaviour.h"

class FireTruckAnchorBehavior : public CarAnchorBehaviour {
    UNJAM_COMPONENT(FireTruckAnchorBehavior)
};
