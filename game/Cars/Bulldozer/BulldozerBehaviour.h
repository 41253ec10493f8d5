// The bulldozer: a vehicle that drives like a car and clears every rock on its route.
#pragma once

#include "game/Cars/Car/CarBehaviour.h"

class BulldozerBehaviour : public CarBehaviour {
    UNJAM_COMPONENT(BulldozerBehaviour)
public:
    ObjectType Type() const override { return ObjectType::Bulldozer; }
    float ArrorOffset() const override { return 0.35f; }
    // The car's initialisation, with the arrow raised over the taller model.
    Engine::Routine IInit(PuzzleCarManager* puzzle) override;
    // The car's crossing of a red light plus one more move; a rock is cleared.
    void OnActionOnPassTile(ObjectCarBehaviour* passBehaviour, TileBehaviour* passTile) override;
};
