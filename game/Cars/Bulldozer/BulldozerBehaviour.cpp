// The bulldozer's arrow and its way through rocks and red lights.
#include "game/Cars/Bulldozer/BulldozerBehaviour.h"

#include "engine/Core/GameObject.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/PuzzleCarSignals.h"

// Builds on the car's routines, changing only the arrow's depth after initialisation and adding a
// second light charge and rock removal when a tile is passed.
Engine::Routine BulldozerBehaviour::IInit(PuzzleCarManager* puzzle) {
    co_await CarBehaviour::IInit(puzzle);
    // Must follow the base routine, which places the arrow at its own depth on every
    // initialisation, including the one after a bounce.
    SetArrowLocalPosition({0.0f, CarSize() + ArrorOffset(), -0.2f});
}

void BulldozerBehaviour::OnActionOnPassTile(ObjectCarBehaviour* passBehaviour,
                                            TileBehaviour* passTile) {
    CarBehaviour::OnActionOnPassTile(passBehaviour, passTile);
    if (!passBehaviour) return;
    if (passBehaviour->Type() == ObjectType::TrafficLight) {
        PuzzleCarSignals::Get().LightCrossed.Emit();  // a bulldozer pays the light twice
    } else if (passBehaviour->Type() == ObjectType::Obstacle) {
        passBehaviour->OnFinishMove();
        passBehaviour->gameObject().SetActive(false);
        PlaySound(SoundName::DestroyRock);
        passBehaviour->EmitGameEvent("RockCleared", gameObject().Name());
    }
}
