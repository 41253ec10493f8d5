// Where content sits inside a rectangle: texts, layout groups.
#pragma once

#include "engine/Math/Vector2.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchor as fractions of the rectangle from its lower-left corner: UpperRight is (1, 1).
inline Vector2 AnchorFraction(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace Engine
