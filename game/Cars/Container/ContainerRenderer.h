// The container truck's renderer: the vehicle renderer with the truck's own model scale.
#pragma once

#include "game/Cars/Car/CarRenderer.h"

class ContainerRenderer : public CarRenderer {
    UNJAM_COMPONENT(ContainerRenderer)
public:
    static constexpr float kModelScale = 0.75f;

    Engine::Routine IInit(ObjectCarBehaviour* behaviour) override {
        InitVehicle(behaviour, kModelScale);
        co_return;
    }
};
