// Handing one window event to the scene: input, app notifications, screen size.
#include "engine/platform/sdl/DesktopEvent.h"

#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"

namespace Engine {

// Passes one window event on by its kind, reading only the fields which that kind uses.
void DesktopEvent::DeliverTo(Scene& scene) const {
    using Kind = DesktopEvent::Kind;
    InputSystem& input = scene.GetSystem<InputSystem>();
    switch (kind) {
        case Kind::TouchDown:
            input.InjectTouchDown(fingerId, position);
            return;
        case Kind::TouchMove:
            input.InjectTouchMove(fingerId, position);
            return;
        case Kind::TouchUp:
            input.InjectTouchUp(fingerId, position);
            return;
        case Kind::TouchCancel:
            input.InjectTouchCancel(fingerId);
            return;
        case Kind::Key:
            input.InjectKeyDown(key);
            return;
        // Both kinds share one notification, whose flag is true for Pause and false for Resume.
        case Kind::Pause:
        case Kind::Resume:
            scene.NotifyApplicationPause(kind == Kind::Pause);
            return;
        case Kind::Resize:
            // The size goes to the global Screen and not to the scene, so it holds for everything
            // that reads the screen size.
            Screen::SetSize(width, height);
            return;
        case Kind::Quit:
            scene.NotifyApplicationQuit();
            return;
    }
}

}  // namespace Engine
