// The helicopter pad: whether it offers a fresh helicopter, its tap collider and offer icon, and
// the hidden replacement helicopter prepared on it.
#pragma once

#include "engine/Core/Component.h"

namespace Engine {
class BoxCollider;
class GameObject;
}  // namespace Engine

class TileBehaviour;
class HelicopterBehaviour;

class HeliSpaceController : public Engine::Component {
    UNJAM_COMPONENT(HeliSpaceController)
public:
    TileBehaviour* tile = nullptr;
    Engine::BoxCollider* spaceCollider = nullptr;       // on only while the pad offers a helicopter
    Engine::GameObject* iconAds = nullptr;              // the offer icon over the pad
    bool isCanReviveHeli = false;                       // read by the board's stuck hint
    HelicopterBehaviour* helicopterBehavior = nullptr;  // the prepared replacement, if any
    float durationFade = 0.7f;                          // seconds of the icon's scale tween

    // Holding its helicopter: icon hidden, pad not tappable.
    void Awake() override;
    // The pad offers (true) or stops offering (false) a helicopter.
    void AllowCollider(bool isOn);
    // The offer was accepted: the prepared helicopter grows back and can be tapped.
    void OnResetHelicopter();

    void RemapReferences(const Engine::CloneMap& map) override;
};
