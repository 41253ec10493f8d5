// The fire-fighting position's renderer: the model stays where the template puts it and
// shows its two-state switch by the anchor's counter.
#pragma once

#include "game/Cars/Common/BehaviourRenderer.h"

namespace Engine {
class AnimationPlayer;
class VisualStateSwitcher;
}  // namespace Engine

class PosFireFightingRenderer : public BehaviourRenderer {
    UNJAM_COMPONENT(PosFireFightingRenderer)
public:
    Engine::AnimationPlayer* animMode = nullptr;     // found on the model
    Engine::VisualStateSwitcher* vsState = nullptr;  // found on the model; may be absent

    Engine::Routine IInit(ObjectCarBehaviour* behaviour) override;
    void OnUpdateRenderer() override { FollowAnchors(); }
    void OnUpdateModel(bool isForce) override {
        BehaviourRenderer::OnUpdateModel(isForce);
        ShowPhase(vsState);
    }

    void RemapReferences(const Engine::CloneMap& map) override;
};
