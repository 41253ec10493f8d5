// The container truck's movement: the vehicle movement over three anchors.
#pragma once

#include "game/Cars/Car/CarMovement.h"

class ContainerMovement : public CarMovement {
    UNJAM_COMPONENT(ContainerMovement)
};
