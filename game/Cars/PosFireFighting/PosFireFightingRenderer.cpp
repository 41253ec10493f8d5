// The fire-fighting position renderer's look-ups.
#include "game/Cars/PosFireFighting/PosFireFightingRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Visual/AnimationPlayer.h"
#include "engine/Visual/VisualStateSwitcher.h"

// Finds the player and the state switcher on the model once, before InitOnce runs, and remaps both
// for a clone. Without a model both pointers keep their values, null by default.
Engine::Routine PosFireFightingRenderer::IInit(ObjectCarBehaviour* behaviour) {
    if (isInit) co_return;
    if (Model) {
        animMode = Model->GetComponentInChildren<Engine::AnimationPlayer>(true);
        vsState = Model->GetComponentInChildren<Engine::VisualStateSwitcher>(true);
    }
    InitOnce(behaviour);
}

void PosFireFightingRenderer::RemapReferences(const Engine::CloneMap& map) {
    BehaviourRenderer::RemapReferences(map);
    animMode = map.Remap(animMode);
    vsState = map.Remap(vsState);
}
