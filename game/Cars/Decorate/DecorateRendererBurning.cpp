// The burning house's fire visual.
#include "game/Cars/Decorate/DecorateRendererBurning.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Cars/Decorate/DecorateBehaviour.h"

void DecorateRendererBurning::Awake() {
    if (!state) state = GetComponent<Engine::VisualStateSwitcher>();
}

// Runs after Awake has looked for the switcher. A state set before Start is replaced by Burning.
void DecorateRendererBurning::Start() {
    SetState(Burning);
}

void DecorateRendererBurning::SetState(int index) {
    if (!state) {
        Engine::Log::Error("DecorateRendererBurning: no state switcher on " + gameObject().Name());
        return;
    }
    state->SetState(index);
}

// Searches the house's own object and its children. The result can be null, and AnimWin tests it
// before changing the state.
DecorateRendererBurning* DecorateRendererBurning::Of(DecorateBehaviour& house) {
    return house.gameObject().GetComponentInChildren<DecorateRendererBurning>(true);
}

void DecorateRendererBurning::RemapReferences(const Engine::CloneMap& map) {
    state = map.Remap(state);
}
