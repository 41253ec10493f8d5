// The traffic light's renderer: turns the model and its count displays to the light's facing,
// and shows the phase (green 0, red 1) with its count animation and switch sound.
#pragma once

#include <vector>

#include "game/Cars/Common/BehaviourRenderer.h"

namespace Engine {
class AnimationPlayer;
class VisualStateSwitcher;
}  // namespace Engine

class TrafficLightRenderer : public BehaviourRenderer {
    UNJAM_COMPONENT(TrafficLightRenderer)
public:
    // Entry 0 counts the green phase, entry 1 the red one; each has a "Count" state.
    std::vector<Engine::AnimationPlayer*> listAnimCount;
    Engine::VisualStateSwitcher* vsState = nullptr;  // found on the model; may be absent

    Engine::Routine IInit(ObjectCarBehaviour* behaviour) override;
    void OnUpdateRenderer() override { FollowAnchors(); }
    void OnUpdateModel(bool isForce) override;

    void RemapReferences(const Engine::CloneMap& map) override;
};
