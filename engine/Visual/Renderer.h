// Base of the components the renderer draws in the world: visibility, tint and drawing order.
#pragma once

#include <string>

#include "engine/Core/Component.h"
#include "engine/Math/Color.h"

namespace Engine {

class Renderer : public Component {
public:
    // Drawn only while enabled on an active object; hiding a renderer is disabling it.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;  // within a layer, higher orders draw later (on top)
};

}  // namespace Engine
