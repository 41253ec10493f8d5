// The touch router: casts a ray on touch-down, remembers the pressed object per finger, and
// releases it on touch-up (lifting anywhere taps what was pressed).
#pragma once

#include <map>

#include "engine/Core/SingletonBehaviour.h"
#include "engine/Input/Touch.h"
#include "game/Painters/IClickable.h"

class ClickableGameObject : public Engine::SingletonBehaviour<ClickableGameObject> {
    UNJAM_COMPONENT(ClickableGameObject)
public:
    bool IsBlockInput = false;                  // touches are ignored entirely while set
    std::map<int, IClickable*> LastClickables;  // finger id → pressed object

    // Every touch of the frame, in the platform's order. Multi-touch needs no switch here:
    // the engine always reports every finger.
    void Update() override;
    // Forget an object that is going away (its entries would dangle).
    void Forget(IClickable* clickable);

private:
    void HandleTouch(const Engine::Touch& touch);
    // What the ray through the touch hits first, when it can be pressed.
    IClickable* Pick(const Engine::Touch& touch);

    bool warnedNoCamera_ = false;
};
