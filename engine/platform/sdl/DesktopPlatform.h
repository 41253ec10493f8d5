// The window front end: an SDL2 window with a GL ES 3.0 context, its events turned into the
// scene's input and app notifications, and a real-time frame loop that steps the scene, draws it
// and shows it. The window counterpart of HeadlessPlatform; nothing above engine/platform needs it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/DesktopOptions.h"
#include "engine/platform/sdl/SdlEventTranslator.h"
#include "engine/platform/sdl/WindowMetrics.h"

struct SDL_Window;

namespace Engine {

class GlRenderer;
class Scene;

class DesktopPlatform {
public:
    DesktopPlatform();
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // Opens the window, its GL context (ES 3.0, else desktop GL 3.3 core) and the renderer.
    // False with the reason in error when any of them cannot be had (no display, no GL);
    // nothing is left open then. Opening again first closes the window.
    bool Open(const DesktopOptions& options, std::string& error);
    bool IsOpen() const { return window_ != nullptr; }

    // The loop, until the window closes or RequestQuit: every frame the window's events go to
    // the scene (touches, back key, pause and resume, resize, quit), perFrame runs with the
    // frame's step, the scene steps by the real frame time (at most FrameTiming's clamp), the
    // renderer draws it and the frame is shown, no faster than Application::TargetFrameRate
    // (vsync where the display paces, the frame limiter beyond). A frame that would look like
    // the one on show is not drawn; a paused game (in the background) steps but draws nothing;
    // a minimised window neither steps nor draws.
    // Plugs the scene's sound into the sound device first. Returns the exit code: 0 after a
    // quit, 1 when the window is not open.
    int Run(Scene& scene, std::function<void(float)> perFrame = {});
    // Leaves the loop at the end of the current frame, telling the scene it quits; the game's
    // Application::RequestQuit does the same.
    void RequestQuit() { quitRequested_ = true; }

    // Why no window should be opened, or empty: with no display to show it (before SDL starts,
    // from the environment; after, from the video driver SDL chose, null until then). A
    // driver forced through SDL_VIDEODRIVER is always accepted.
    static std::string NoDisplayReason(const char* forcedDriver, const char* display,
                                       const char* waylandDisplay, const char* chosenDriver);

    const WindowMetrics& Metrics() const { return translator_.Metrics(); }
    bool HasVsync() const { return vsync_; }
    // Frames drawn and shown since the window opened; a frame like the one on show is not.
    long long FramesDrawn() const { return framesDrawn_; }
    // "OpenGL ES 3.0" or "OpenGL 3.3 core", once open.
    const std::string& ContextName() const { return contextName_; }

private:
    // Shrinks the asked-for size, keeping its shape, to the display's usable area.
    void FitToDisplay();
    bool CreateWindowAndContext(bool es, std::string& error);
    void DestroyWindowAndContext();
    void Close();
    void RefreshMetrics();
    // Hands this frame's window events to the scene; false once the window has quit.
    bool PumpEvents(Scene& scene);
    void PlugAudio(Scene& scene);
    void ApplyKeepScreenOn();
    // Sleeps out the rest of the frame so frames come no faster than the target rate.
    void LimitFrame(double workSeconds) const;

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<GlRenderer> renderer_;
    SdlEventTranslator translator_;
    std::vector<DesktopEvent> events_;
    std::string contextName_;
    bool videoInited_ = false;
    bool redrawAll_ = true;  // the next frame is drawn even if it matches the last one
    long long framesDrawn_ = 0;
    bool vsync_ = false;
    bool quitRequested_ = false;
    int screenKeptOn_ = -1;  // last state applied: -1 none yet
};

}  // namespace Engine
