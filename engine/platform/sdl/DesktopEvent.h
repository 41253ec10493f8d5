// One thing the window told the game, already in the game's terms: a finger in pixels with the
// origin bottom-left, a key, the app pausing or resuming, a new drawable size, or quitting.
#pragma once

#include "engine/Input/InputSystem.h"
#include "engine/Math/Vector2.h"

namespace Engine {

class Scene;

struct DesktopEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Key,
        Pause,
        Resume,
        Resize,
        Quit
    };

    Kind kind = Kind::Quit;
    int fingerId = 0;  // touches: 0 is the mouse, 1 and up real fingers
    Vector2 position;  // touches: pixels
    KeyCode key = KeyCode::Escape;
    int width = 0;  // Resize: drawable pixels
    int height = 0;

    // Touches and keys to the scene's input, pause and resume and quit to its components, a
    // resize to the screen size. The same for every windowed platform.
    void DeliverTo(Scene& scene) const;

    bool operator==(const DesktopEvent&) const = default;
};

}  // namespace Engine
