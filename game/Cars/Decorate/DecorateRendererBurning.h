// The burning house's fire visual: 0 burning, 2 exploded, 3 being put out, 4 out.
#pragma once

#include "engine/Core/Component.h"

namespace Engine {
class VisualStateSwitcher;
}

class DecorateBehaviour;

class DecorateRendererBurning : public Engine::Component {
    UNJAM_COMPONENT(DecorateRendererBurning)
public:
    static constexpr int Burning = 0;
    static constexpr int Exploded = 2;
    static constexpr int PuttingOut = 3;
    static constexpr int Out = 4;

    Engine::VisualStateSwitcher* state = nullptr;  // the switcher on this object when unset

    void Awake() override;
    void Start() override;
    // Shows a state (not forced); without a switcher the change is logged and skipped.
    void SetState(int index);
    // The burning visual under a house, or none.
    static DecorateRendererBurning* Of(DecorateBehaviour& house);

    void RemapReferences(const Engine::CloneMap& map) override;
};
