// The container truck's anchor: the vehicle anchor, one per cell of the truck.
#pragma once

#include "engine/Math/Vector3.h"
#include "game/Cars/Car/CarAnchorBehaviour.h"

class ContainerAnchorBehavior : public CarAnchorBehaviour {
    UNJAM_COMPONENT(ContainerAnchorBehavior)
public:
    Engine::Vector3 offserContainer{0.5f, 0.0f, 0.0f};
};
