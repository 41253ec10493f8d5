// The touch router: casts a ray on touch-down, remembers the pressed object per finger, and
// releases it on touch-up (lifting anywhere taps what was pressed).
#pragma once

#include <map>

#include "engine/Core/SingletonBehaviour.h"
#include "game/Painters/IClickable.h"

class ClickableGameObject : public Engine::SingletonBehaviour<ClickableGameObject> {
    UNJAM_COMPONENT(ClickableGameObject)
public:
    bool IsBlockInput = false;
    std::map<int, IClickable*> LastClickables;

    void Update() override;
    // Forget an object that is going away (its entries would dangle).
    void Forget(IClickable* clickable);
};
