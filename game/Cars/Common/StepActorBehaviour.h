// Base of the actors whose path is counted in steps (rocks, pedestrians, traffic lights,
// fire-fighting positions): their step count, sequence handles and shared initialisation.
#pragma once

#include "engine/Core/Routine.h"
#include "engine/Tween/Sequence.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"

class StepActorBehaviour : public ObjectCarBehaviour {
public:
    static constexpr float AnimHitDuration = 0.5f;
    static constexpr float AnimhitDelayDuration = 0.2f;

    Engine::Coroutine animSetupMove;
    Engine::Coroutine animHit;
    Engine::Coroutine animOnhit;
    int TotalStep = 1;  // cells of the actor's path
    int PreStep = 0;    // template value
    Engine::Sequence sequenceHitFrom;

    int TotalMoveStep() const override { return TotalStep; }
    // The base initialisation, a snap to the own cell, then movement and renderer.
    Engine::Routine IInit(PuzzleCarManager* puzzle) override;
    // Restarts IOnHit: stop, and when isMovebackward drive back after a pause.
    void OnResetFromHit(bool isMovebackward) override;
    Engine::Routine IOnHit(bool isMovebackward) override;

protected:
    // Stops the sequence running under handle, if any, and starts routine there instead.
    void Restart(Engine::Coroutine& handle, Engine::Routine routine);
    void SnapToOwnCell();
};
