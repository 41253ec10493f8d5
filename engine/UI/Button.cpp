// Button taps.
#include "engine/UI/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace Engine
