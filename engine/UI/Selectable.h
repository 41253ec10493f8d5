// Base of the controls a finger works (buttons, toggles, sliders, text fields): whether they
// react, and whether they are held down now (the renderer shows it).
#pragma once

#include "engine/Core/Component.h"
#include "engine/UI/PointerHandlers.h"

namespace Engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerExitHandler {
public:
    Selectable() = default;
    // A copy takes the settings, not the finger holding the original.
    Selectable(const Selectable& other) : Component(other), interactable(other.interactable) {}

    bool interactable = true;

    // Its own flag, enabled on an active object, and every alpha group above allows it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace Engine
