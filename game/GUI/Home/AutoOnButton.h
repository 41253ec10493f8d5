// Wakes a button's component when the object appears, so a template's switched-off button
// starts interactable.
#pragma once

#include "engine/Core/Component.h"

namespace Engine {
class Button;
}

class AutoOnButton : public Engine::Component {
    UNJAM_COMPONENT(AutoOnButton)
public:
    Engine::Button* MyButton = nullptr;
    void OnEnable() override;
};
