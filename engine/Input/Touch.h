// One finger's state in a frame, in pixels with the origin at the bottom-left of the screen.
#pragma once

#include "engine/Math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
};

}  // namespace Engine
