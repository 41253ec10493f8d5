// The fire truck's renderer: the vehicle renderer, with the water cannon and its jet.
#pragma once

#include "game/Cars/Car/CarRenderer.h"

class FireTruckRenderer : public CarRenderer {
    UNJAM_COMPONENT(FireTruckRenderer)
public:
    Engine::GameObject* waterFountain = nullptr;  // turned to aim at the house
    Engine::GameObject* particleWater = nullptr;  // hidden until the truck sprays

    void RemapReferences(const Engine::CloneMap& map) override {
        CarRenderer::RemapReferences(map);
        waterFountain = map.Remap(waterFountain);
        particleWater = map.Remap(particleWater);
    }
};
