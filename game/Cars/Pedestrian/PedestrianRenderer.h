// The pedestrian's renderer: the model between its anchors, facing the way it walks, playing
// "Stand", "Walking" or "Dead".
#pragma once

#include "engine/Math/Vector3.h"
#include "game/Cars/Common/BehaviourRenderer.h"

namespace Engine {
class AnimationPlayer;
}

class PedestrianRenderer : public BehaviourRenderer {
    UNJAM_COMPONENT(PedestrianRenderer)
public:
    enum class AnimDefine : int { Stand = 0, Walking = 1, Dead = 2 };
    static constexpr float kModelScale = 0.21f * 2.0f;  // times the map's vehicle size

    Engine::Vector3 velocity;
    Engine::AnimationPlayer* animModel = nullptr;
    AnimDefine curAnimDefine = AnimDefine::Stand;

    static const char* StateName(AnimDefine state);

    Engine::Routine IInit(ObjectCarBehaviour* behaviour) override;
    void OnUpdateRenderer() override;

    void RemapReferences(const Engine::CloneMap& map) override;
};
