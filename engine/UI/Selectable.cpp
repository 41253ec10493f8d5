// Interactability and the pressed state shared by every control.
#include "engine/UI/Selectable.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::Combined(gameObject()).interactable;
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEventData& /*event*/) {
    pressed_ = false;
}

void Selectable::OnPointerExit(const PointerEventData& /*event*/) {
    pressed_ = false;
}

void Selectable::OnDisable() {
    pressed_ = false;
}

}  // namespace Engine
