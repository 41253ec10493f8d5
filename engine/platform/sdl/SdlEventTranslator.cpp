// SDL events to the game's touches, keys and app notifications.
#include "engine/platform/sdl/SdlEventTranslator.h"

#include <SDL_touch.h>

#include <algorithm>

#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"

namespace Engine {

namespace {
// Turns SDL events into DesktopEvents, appended to the caller's list, with the left mouse button
// acting as one more finger. Translate handles mouse and keys itself and passes touches and window
// changes to helpers. Held touches, focus, minimised state, window metrics and the quit flag
// persist between calls, so events must come in the order they happened: a move counts only after
// its down, and positions use the latest window size. Deliver then passes a translated event to
// the scene.
constexpr int kMouseFinger = 0;
// Touches number from 1, so they can never share an id with the mouse.
constexpr int kFirstTouchFinger = 1;

DesktopEvent FingerEvent(DesktopEvent::Kind kind, int finger, Vector2 pixels) {
    DesktopEvent e;
    e.kind = kind;
    e.fingerId = finger;
    e.position = pixels;
    return e;
}

DesktopEvent Simple(DesktopEvent::Kind kind) {
    DesktopEvent e;
    e.kind = kind;
    return e;
}

// Several SDL keys fold into one game key, such as the Android back key into Escape. On false, key
// is left unchanged and must not be used.
bool KeyFor(SDL_Keycode sym, KeyCode& key) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = KeyCode::Escape;
            return true;
        case SDLK_SPACE:
            key = KeyCode::Space;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = KeyCode::Return;
            return true;
        default:
            return false;
    }
}
}  // namespace

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<DesktopEvent>& out) {
    using Kind = DesktopEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports every touch as a mouse click; the touch itself is what counts.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return;
            // A second press without a release between would start the same finger twice.
            if (mouseDown_) return;
            mouseDown_ = true;
            out.push_back(FingerEvent(Kind::TouchDown, kMouseFinger,
                                      metrics_.PointToPixels(event.button.x, event.button.y)));
            return;
        case SDL_MOUSEMOTION: {
            // Movement with no button held is hovering, which a touch screen has no equivalent
            // for, so it is dropped.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
            const Vector2 pixels = metrics_.PointToPixels(event.motion.x, event.motion.y);
            // A release the window never heard (outside it, uncaptured) ends the touch here.
            const bool released = (event.motion.state & SDL_BUTTON_LMASK) == 0;
            // Clearing the flag also makes a late button-up for this press be ignored, so the
            // touch ends once.
            if (released) mouseDown_ = false;
            out.push_back(
                FingerEvent(released ? Kind::TouchUp : Kind::TouchMove, kMouseFinger, pixels));
            return;
        }
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                return;
            mouseDown_ = false;
            out.push_back(FingerEvent(Kind::TouchUp, kMouseFinger,
                                      metrics_.PointToPixels(event.button.x, event.button.y)));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            TranslateFinger(event, out);
            return;
        case SDL_KEYDOWN: {
            KeyCode key{};
            // Auto-repeat is dropped, so holding a key gives one event. Key releases are not
            // translated at all.
            if (event.key.repeat || !KeyFor(event.key.keysym.sym, key)) return;
            DesktopEvent e = Simple(Kind::Key);
            e.key = key;
            out.push_back(e);
            return;
        }
        case SDL_WINDOWEVENT:
            TranslateWindow(event.window, out);
            return;
        case SDL_QUIT:
            EmitQuit(out);
            return;
        default:
            return;
    }
}

void SdlEventTranslator::TranslateFinger(const SDL_Event& event, std::vector<DesktopEvent>& out) {
    using Kind = DesktopEvent::Kind;
    const SDL_TouchFingerEvent& f = event.tfinger;
    // Touches SDL makes up from the mouse would give the mouse a second finger.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    // The device is part of the key, so equal finger ids on two touch devices stay separate.
    const TouchKey key{f.touchId, f.fingerId};
    // SDL gives finger positions as fractions of the window, unlike the mouse's window
    // coordinates, hence the different conversion.
    const Vector2 pixels = metrics_.NormalizedToPixels(f.x, f.y);
    auto held = fingers_.find(key);
    if (event.type == SDL_FINGERDOWN) {
        if (held != fingers_.end()) return;  // a repeated down changes nothing
        out.push_back(FingerEvent(Kind::TouchDown, AssignFinger(key), pixels));
        return;
    }
    if (held == fingers_.end()) return;  // went down before we were listening
    if (event.type == SDL_FINGERMOTION) {
        out.push_back(FingerEvent(Kind::TouchMove, held->second, pixels));
        return;
    }
    // The id is read before the erase, which invalidates the iterator and frees the id for the
    // next touch.
    out.push_back(FingerEvent(Kind::TouchUp, held->second, pixels));
    fingers_.erase(held);
}

int SdlEventTranslator::AssignFinger(const TouchKey& key) {
    // The lowest free id, as a phone numbers its fingers.
    auto taken = [this](int id) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [id](const auto& held) { return held.second == id; });
    };
    // With fingers 1 and 2 down, lifting 1 and touching again gives 1, not 3. The search ends
    // because only held touches occupy ids.
    int id = kFirstTouchFinger;
    while (taken(id))
        ++id;
    fingers_[key] = id;
    return id;
}

void SdlEventTranslator::TranslateWindow(const SDL_WindowEvent& window,
                                         std::vector<DesktopEvent>& out) {
    // Taken before the switch changes the flags, so that UpdatePause can compare the state before
    // and after.
    const bool wasPaused = IsPaused();
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            if (window.data1 <= 0 || window.data2 <= 0) return;  // minimised; nothing to lay out
            // Metrics change before the event is built, so it carries the new size in pixels, and
            // later events in the same batch convert with it.
            metrics_ = metrics_.Resized(window.data1, window.data2);
            DesktopEvent e = Simple(DesktopEvent::Kind::Resize);
            e.width = metrics_.pixelWidth;
            e.height = metrics_.pixelHeight;
            out.push_back(e);
            return;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // Only the minimised flag is cleared; focus is tracked apart and changes through its
            // own events.
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            EmitQuit(out);
            return;
        default:
            return;
    }
    UpdatePause(wasPaused, out);
}

void SdlEventTranslator::UpdatePause(bool wasPaused, std::vector<DesktopEvent>& out) {
    const bool paused = IsPaused();
    if (paused == wasPaused) return;  // focus lost and then minimised is still one pause
    // Cancels go out ahead of the Pause, so the scene hears its touches end before it is told to
    // pause.
    if (paused) CancelHeld(out);
    out.push_back(Simple(paused ? DesktopEvent::Kind::Pause : DesktopEvent::Kind::Resume));
}

// Ends each held touch with a cancel rather than an up, and forgets it. Later moves and releases
// of those fingers find nothing held and are ignored until a new press.
void SdlEventTranslator::CancelHeld(std::vector<DesktopEvent>& out) {
    DesktopEvent e = Simple(DesktopEvent::Kind::TouchCancel);
    if (mouseDown_) {
        mouseDown_ = false;
        e.fingerId = kMouseFinger;
        out.push_back(e);
    }
    for (const auto& [key, finger] : fingers_) {
        e.fingerId = finger;
        out.push_back(e);
    }
    fingers_.clear();
}

void SdlEventTranslator::EmitQuit(std::vector<DesktopEvent>& out) {
    // Closing the window sends both a close and a quit; the game hears one.
    if (quit_) return;
    quit_ = true;
    out.push_back(Simple(DesktopEvent::Kind::Quit));
}

void SdlEventTranslator::Deliver(const DesktopEvent& event, Scene& scene) {
    event.DeliverTo(scene);
}

}  // namespace Engine
