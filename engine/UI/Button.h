// A control that reports a tap: press and release over it while it is interactable.
#pragma once

#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace Engine {

class Button final : public Selectable, public IPointerClickHandler {
    UNJAM_COMPONENT(Button)
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace Engine
