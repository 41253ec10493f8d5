// The fire truck's renderer: the vehicle renderer, with the water cannon and its jet, the aim
// at the burning house and the win that puts the fire out.
#pragma once

#include "engine/Core/Routine.h"
#include "engine/Tween/Tween.h"
#include "game/Cars/Car/CarRenderer.h"

class DecorateBehaviour;

class FireTruckRenderer : public CarRenderer {
    UNJAM_COMPONENT(FireTruckRenderer)
public:
    static constexpr float AimDuration = 0.5f;

    Engine::GameObject* waterFountain = nullptr;  // turned to aim at the house
    Engine::GameObject* particleWater = nullptr;  // hidden until the truck sprays

    void OnUpdateModelFireTruck() override;
    void FindDirAndShowParticleWater();
    // The first active burning decoration of the current board, or none.
    DecorateBehaviour* BurningHouseBehavior() const;
    Engine::Routine AnimWin(DecorateBehaviour* decoFiring);

    // Degrees from heading to toHouse, positive when the house is counter-clockwise of it.
    static float SignedAngle(const Engine::Vector3& toHouse, const Engine::Vector3& heading);

    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override {
        CarRenderer::RemapReferences(map);
        waterFountain = map.Remap(waterFountain);
        particleWater = map.Remap(particleWater);
    }

private:
    Engine::Tween aim_;  // one aim at a time: a second reach in the same frame replaces it
    Engine::Coroutine animWin_;
};
