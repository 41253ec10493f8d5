// The browser front end: a WebGL 2 context on the page's canvas, the page's touch, mouse, key,
// visibility and resize events turned into the scene's input and app notifications, and the
// browser's animation frames as the frame loop. The web counterpart of DesktopPlatform.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/DesktopEvent.h"
#include "engine/platform/sdl/WindowMetrics.h"

namespace Engine {

class GlRenderer;
class Scene;

class WebPlatform {
public:
    // The page element everything is drawn into and every pointer event comes from.
    static constexpr const char* kCanvas = "#canvas";
    // Where the page's packed assets are mounted.
    static constexpr const char* kAssetsDir = "/assets";

    WebPlatform();
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Sends the log to the browser console, each level to its own console call (errors to
    // console.error, so the page's tests see them). The page's "?debug" turns the log on.
    static void RouteLog();

    // A WebGL 2 context on the canvas, made current; 0 with the reason in error.
    static int CreateCanvasContext(std::string& error);

    // Opens the WebGL 2 context on the canvas, sized to its place on the page at the device
    // pixel ratio, the renderer, and the page's event listeners. False with the reason in
    // error (also shown on the page) when the browser has no WebGL 2 or the shaders do not build.
    bool Open(std::string& error);

    // Hands the frame loop to the browser and returns at once; the platform and the scene must
    // outlive the page. Every animation frame: the queued page events go to the scene, the
    // network's reachability follows the browser's online state, perFrame runs with the
    // frame's step, the scene steps by the real frame time (at most FrameTiming's
    // clamp) and is drawn. A hidden page gets no frames (the browser stops them) and the scene
    // hears it pause; the store is copied to IndexedDB then.
    void Run(Scene& scene, std::function<void(float)> perFrame = {});

    const WindowMetrics& Metrics() const { return metrics_; }

    // For the page's listeners (C callbacks): queue one event of the page.
    void Queue(const DesktopEvent& event) { events_.push_back(event); }
    // Finger ids for the page's touch identifiers: 1 and up, reused once a finger lifts.
    int FingerFor(long identifier);
    void ReleaseFinger(long identifier) { fingers_.erase(identifier); }
    // Measures the canvas again (after a resize or a change of pixel ratio) and queues the
    // Resize when the drawable size changed.
    void RefreshSize();
    void SetHidden(bool hidden);
    bool MouseDown() const { return mouseDown_; }
    void SetMouseDown(bool down) { mouseDown_ = down; }

    // One animation frame (the browser's frame callback calls it).
    void Frame();

private:
    void InstallListeners();

    std::unique_ptr<GlRenderer> renderer_;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    WindowMetrics metrics_;
    std::vector<DesktopEvent> events_;
    std::map<long, int> fingers_;
    Scene* scene_ = nullptr;
    std::function<void(float)> perFrame_;
    double lastFrame_ = 0.0;
    bool first_ = true;
    bool hidden_ = false;
    bool mouseDown_ = false;
};

}  // namespace Engine
