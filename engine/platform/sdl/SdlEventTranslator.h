// Turns SDL events into the game's input and app notifications: the left mouse button is
// finger 0, real touches are fingers 1 and up, Escape (and the phone's back key) is the back
// key, focus and minimising pause, closing quits. Pure: it needs no window, so tests feed it
// events they build themselves.
#pragma once

#include <SDL_events.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/platform/sdl/DesktopEvent.h"
#include "engine/platform/sdl/WindowMetrics.h"

namespace Engine {

class Scene;

class SdlEventTranslator {
public:
    explicit SdlEventTranslator(WindowMetrics metrics = {}) : metrics_(metrics.Sanitized()) {}

    // The window's current sizes; the platform sets them from SDL after every resize.
    const WindowMetrics& Metrics() const { return metrics_; }
    void SetMetrics(const WindowMetrics& metrics) { metrics_ = metrics.Sanitized(); }

    // Appends what the event means for the game; events the game has no use for add nothing.
    void Translate(const SDL_Event& event, std::vector<DesktopEvent>& out);

    // Whether the window is minimised or hidden (the loop stops stepping then).
    bool IsMinimized() const { return minimized_; }
    bool IsPaused() const { return !focused_ || minimized_; }
    bool HasQuit() const { return quit_; }

    // Hands one event to the scene: touches and keys to its input (seen at the next frame's
    // input stage), pause, resume and quit to its components, a resize to Screen.
    static void Deliver(const DesktopEvent& event, Scene& scene);

private:
    using TouchKey = std::pair<SDL_TouchID, SDL_FingerID>;

    void TranslateWindow(const SDL_WindowEvent& window, std::vector<DesktopEvent>& out);
    void TranslateFinger(const SDL_Event& event, std::vector<DesktopEvent>& out);
    // Emits Pause or Resume when the focus and visibility flags change the paused state.
    void UpdatePause(bool wasPaused, std::vector<DesktopEvent>& out);
    // A paused window cannot see the release, so held fingers end as cancelled.
    void CancelHeld(std::vector<DesktopEvent>& out);
    void EmitQuit(std::vector<DesktopEvent>& out);
    int AssignFinger(const TouchKey& key);

    WindowMetrics metrics_;
    bool mouseDown_ = false;
    std::map<TouchKey, int> fingers_;  // real touches held now, to their game finger ids
    // The window is taken as focused until told otherwise: some window managers never send the
    // first focus event, and the game must not start paused.
    bool focused_ = true;
    bool minimized_ = false;
    bool quit_ = false;
};

}  // namespace Engine
