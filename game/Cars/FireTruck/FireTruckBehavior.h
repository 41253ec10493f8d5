// The fire truck: a vehicle that stops on a fire-fighting position (or a red light) and ends
// its move there; a tap with a free route stops the rescue timer.
#pragma once

#include "game/Cars/Car/CarBehaviour.h"

class FireTruckBehavior : public CarBehaviour {
    UNJAM_COMPONENT(FireTruckBehavior)
public:
    Engine::Coroutine animSetupMove;  // the truck's own start of move, apart from the car's

    ObjectType Type() const override { return ObjectType::FireTruck; }
    float ArrorOffset() const override { return 0.7f; }
    Engine::Routine IInit(PuzzleCarManager* puzzle) override;
    void OnClicked() override;
    void OnSetupMove() override;
    void OnActionOnPassTile(ObjectCarBehaviour* passBehaviour, TileBehaviour* passTile) override;

protected:
    // A truck bound for a fire-fighting position drops its arrow too.
    bool KeepsArrowOnMove() override { return GetIsBlocked() && !GetIsStopped(); }
    static void StopRescueTimer();
};
