// The container truck: a three-cell vehicle that drives, blocks and bounces like a car.
#pragma once

#include "game/Cars/Car/CarBehaviour.h"

class ContainerBehavior : public CarBehaviour {
    UNJAM_COMPONENT(ContainerBehavior)
public:
    ObjectType Type() const override { return ObjectType::Container; }
    float ArrorOffset() const override { return 0.35f; }
    // The car's initialisation; the arrow sits at one height on every map.
    Engine::Routine IInit(PuzzleCarManager* puzzle) override;
};
