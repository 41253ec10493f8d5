// The bulldozer's renderer: the vehicle renderer as it is.
#pragma once

#include "game/Cars/Car/CarRenderer.h"

class BulldozerRenderer : public CarRenderer {
    UNJAM_COMPONENT(BulldozerRenderer)
};
