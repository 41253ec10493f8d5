// The fire truck's movement: the vehicle movement as it is.
#pragma once

#include "game/Cars/Car/CarMovement.h"

class FireTruckMovement : public CarMovement {
    UNJAM_COMPONENT(FireTruckMovement)
};
