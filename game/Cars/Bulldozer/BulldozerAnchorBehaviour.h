// The bulldozer's anchor: the vehicle anchor as it is.
#pragma once

#include "game/Cars/Car/CarAnchorBehaviour.h"

class BulldozerAnchorBehaviour : public CarAnchorBehaviour {
    UNJAM_COMPONENT(BulldozerAnchorBehaviour)
};
