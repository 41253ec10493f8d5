// The pedestrian's look.
#include "game/Cars/Pedestrian/PedestrianRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Visual/AnimationPlayer.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/ObjectCarBehaviour.h"

// Derives the pedestrian's animation from its behaviour each frame instead of being told of
// changes. IInit finds the player and scales the model, and OnUpdateRenderer then picks a state,
// updates the model and plays the clip that StateName gives.
const char* PedestrianRenderer::StateName(AnimDefine state) {
    switch (state) {
        case AnimDefine::Walking:
            return "Walking";
        case AnimDefine::Dead:
            return "Dead";
        case AnimDefine::Stand:
            break;
    }
    return "Stand";
}

Engine::Routine PedestrianRenderer::IInit(ObjectCarBehaviour* behaviour) {
    if (isInit) co_return;
    if (Model) animModel = Model->GetComponentInChildren<Engine::AnimationPlayer>(true);
    InitOnce(behaviour);
    ScaleModel(CarSize() * kModelScale);
}

void PedestrianRenderer::OnUpdateRenderer() {
    if (!isInit || !Behaviour) return;
    AnimDefine state = AnimDefine::Stand;
    // Tested first, so a finished pedestrian shows as dead even if isMove is still set.
    if (Behaviour->isFinish) {
        state = AnimDefine::Dead;
    } else if (Behaviour->Movement && Behaviour->Movement->isMove) {
        state = AnimDefine::Walking;
    }
    OnUpdateModel(false);
    // Play is called on a change only, so a running clip is not restarted every frame. As
    // curAnimDefine begins as Stand, "Stand" is first played after another state has been shown.
    if (state == curAnimDefine) return;
    curAnimDefine = state;
    if (animModel) animModel->Play(StateName(state));
}

void PedestrianRenderer::RemapReferences(const Engine::CloneMap& map) {
    BehaviourRenderer::RemapReferences(map);
    animModel = map.Remap(animModel);
}
