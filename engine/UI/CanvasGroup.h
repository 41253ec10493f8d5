// Alpha group: fades, freezes or lets touches through a whole part of a layout. Groups nest:
// alphas multiply, and an element is interactable (or blocks touches) only if every enabled
// group above it allows it.
#pragma once

#include "engine/Core/Component.h"

namespace Engine {

class GameObject;

struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup final : public Component {
    UNJAM_COMPONENT(CanvasGroup)
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);  // clamped to 0..1

    bool interactable = true;    // off: elements below still block touches but do not react
    bool blocksRaycasts = true;  // off: touches pass through to what lies below

    // The combined effect of the enabled groups on this object and its parents.
    static CanvasGroupState Combined(const GameObject& object);

private:
    float alpha_ = 1.0f;
};

}  // namespace Engine
