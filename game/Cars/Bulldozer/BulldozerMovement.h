// The bulldozer's movement: the vehicle movement as it is.
#pragma once

#include "game/Cars/Car/CarMovement.h"

class BulldozerMovement : public CarMovement {
    UNJAM_COMPONENT(BulldozerMovement)
};
