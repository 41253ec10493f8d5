// One interface quad before it becomes vertices: a rounded rectangle, a glyph or an icon.
#pragma once

#include "engine/Math/Color.h"
#include "engine/UI/Rect.h"

namespace Engine {

struct UiQuad {
    enum class Mode { Shape = 0, Glyph = 1, Icon = 2 };

    Rect pixels;  // screen pixels, origin bottom-left
    Color color;
    Mode mode = Mode::Shape;
    float radius = 0.0f;       // corner radius in pixels (shapes)
    float fillMethod = -1.0f;  // -1 whole; 0 horizontal, 1 vertical, 2 radial (FillMethod)
    float fillAmount = 1.0f;
    float icon = 0.0f;                                 // ImageIcon value (icons)
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  // atlas corners, top-left and bottom-right
};

}  // namespace Engine
