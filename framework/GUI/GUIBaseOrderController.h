// Lifts the sprites and particle effects inside a view above the view's own canvas: while
// active, every such renderer below it draws baseOrder higher.
#pragma once

#include "engine/Core/Component.h"

namespace Corvane::GUI {

class GUIBaseOrderController final : public Engine::Component {
    UNJAM_COMPONENT(GUIBaseOrderController)
public:
    int baseOrder = 0;         // set on the template
    bool isPlusOrder = false;  // the orders below currently include baseOrder

    void OnEnable() override;
    void OnDisable() override;

private:
    void Shift(int delta);
};

}  // namespace Corvane::GUI
