// The helicopter's renderer: glides to its anchor with the anchor's heading, and shows the
// active state (flying, raised, cars glimmering, ready sound) or the rest.
#pragma once

#include "game/Cars/Common/BehaviourRenderer.h"

namespace Engine {
class AnimationPlayer;
}

class HelicopterRenderer : public BehaviourRenderer {
    UNJAM_COMPONENT(HelicopterRenderer)
public:
    static constexpr float kRaisedZ = -1.5f;  // towards the camera while waiting for a car
    static constexpr float kRaiseTime = 0.5f;

    Engine::AnimationPlayer* animModel = nullptr;  // "Helicopter_Flying", "Helicopter_Idle"

    Engine::Routine IInit(ObjectCarBehaviour* behaviour) override;
    // Exactly on the anchor once the helicopter has gone.
    void OnUpdateRenderer() override;
    void OnToggleActiveAnim(bool isOn);

    void RemapReferences(const Engine::CloneMap& map) override;
};
