// The canvas's WebGL 2 context, the page's events, and the animation-frame loop.
#include "engine/platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "engine/App/Application.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/FrameTiming.h"
#include "engine/platform/web/OpenAlAudioBackend.h"
#include "engine/platform/web/WebStorage.h"

namespace Engine {

namespace {

// Browser callbacks get the platform through their user pointer and mostly queue events, which the
// next animation frame hands to the scene before stepping and drawing it. Hiding the page is the
// exception and reaches the scene at once. Open must succeed before Run, since it creates the
// context and the renderer that each frame uses. Small JavaScript functions carry news the other
// way, to the console and to the page's hooks.
EM_JS(void, ConsoleWrite, (int level, const char* message), {
    const text = UTF8ToString(message);
    if (level >= 2) {
        console.error(text);
    } else if (level == 1) {
        console.warn(text);
    } else {
        console.log(text);
    }
});

// Only the presence of the parameter counts, so "?debug" works without a value.
EM_JS(int, PageAsksForDebug, (),
      { return new URLSearchParams(location.search).has("debug") ? 1 : 0; });

// The page shows it where the loading bar was: the game will not start.
EM_JS(void, TellPageItFailed, (const char* reason), {
    if (Module["onStartFailed"]) Module["onStartFailed"](UTF8ToString(reason));
});

// The hook is optional: a page that does not set it is simply not told.
EM_JS(void, TellPageFirstFrame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

// The browser's word on the network; requests are not even tried while it says offline.
EM_JS(int, PageIsOnline, (), { return navigator.onLine ? 1 : 0; });

// How long the scene has run (its real time, whatever the time scale) after each frame, for
// the page and its tests to pace themselves by.
EM_JS(void, TellPageRunTime, (double seconds), { Module["unjamRunTime"] = seconds; });

// Each listener and the frame loop are registered with the platform itself as user data, so this
// cast holds for all of them.
WebPlatform& Of(void* userData) {
    return *static_cast<WebPlatform*>(userData);
}

using Kind = DesktopEvent::Kind;

DesktopEvent TouchEvent(Kind kind, int finger, const WindowMetrics& m, long x, long y) {
    DesktopEvent e;
    e.kind = kind;
    e.fingerId = finger;
    e.position = m.PointToPixels(static_cast<int>(x), static_cast<int>(y));
    return e;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    WebPlatform& platform = Of(userData);
    const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::TouchDown
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::TouchMove
                      : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Kind::TouchUp
                                                           : Kind::TouchCancel;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The list also holds touches that did not change in this event; queueing those would
        // repeat their last state.
        if (!t.isChanged) continue;
        const int finger = platform.FingerFor(t.identifier);
        platform.Queue(TouchEvent(kind, finger, platform.Metrics(), t.targetX, t.targetY));
        // The number is given back only after the event that uses it is queued, so a later touch
        // can take it again.
        if (kind == Kind::TouchUp || kind == Kind::TouchCancel)
            platform.ReleaseFinger(t.identifier);
    }
    return EM_TRUE;  // no emulated mouse clicks, scrolling or double-tap zoom after a touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    WebPlatform& platform = Of(userData);
    Kind kind = Kind::TouchMove;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        // Other buttons are left to the browser and never start a touch.
        if (event->button != 0) return EM_FALSE;
        platform.SetMouseDown(true);
        kind = Kind::TouchDown;
    } else if (!platform.MouseDown()) {
        return EM_FALSE;  // the mouse is a finger only while its button is held
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP || type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
        // Leaving the canvas with the button held also ends the touch, since a release outside
        // would not reach this listener.
        platform.SetMouseDown(false);
        kind = Kind::TouchUp;
    }
    // The mouse is always finger 0, which FingerFor never gives to a real touch because it counts
    // from 1.
    platform.Queue(TouchEvent(kind, 0, platform.Metrics(), event->targetX, event->targetY));
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* userData) {
    DesktopEvent e;
    e.kind = Kind::Key;
    // The page turns the phone's back key into an Escape press.
    if (std::strcmp(event->key, "Escape") == 0) {
        e.key = KeyCode::Escape;
    } else if (std::strcmp(event->key, "Enter") == 0) {
        e.key = KeyCode::Return;
    } else if (std::strcmp(event->key, " ") == 0) {
        e.key = KeyCode::Space;
    } else {
        return EM_FALSE;  // the browser keeps every other key
    }
    // Repeats from a held key are swallowed: the game sees one press, and the browser still does
    // not act on the key.
    if (!event->repeat) Of(userData).Queue(e);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    Of(userData).SetHidden(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* userData) {
    Of(userData).RefreshSize();
    return EM_FALSE;
}

void FrameThunk(void* userData) {
    Of(userData).Frame();
}

}  // namespace

WebPlatform::WebPlatform() = default;

WebPlatform::~WebPlatform() = default;

void WebPlatform::RouteLog() {
    // Logging is on only when the page asks for it, which also holds for warnings and errors.
    Log::SetEnabled(PageAsksForDebug());
    Log::SetSink([](LogLevel level, std::string_view message) {
        // The message is a view and need not end in a zero byte, so it is copied into a string
        // before JavaScript reads it.
        const std::string text =
            std::string("[") + Log::LevelName(level) + "] " + std::string(message);
        ConsoleWrite(static_cast<int>(level), text.c_str());
    });
}

int WebPlatform::CreateCanvasContext(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    // Emscripten reports failure as zero or a negative error code; 0 is what Open takes as no
    // context.
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "this browser has no WebGL 2 for the game's canvas";
        return 0;
    }
    return static_cast<int>(context);
}

bool WebPlatform::Open(std::string& error) {
    context_ = CreateCanvasContext(error);
    if (!context_) {
        TellPageItFailed(error.c_str());
        return false;
    }
    // The canvas gets its drawable size before the renderer starts on it.
    RefreshSize();
    events_.clear();  // the first frame starts at the measured size anyway
    renderer_ = std::make_unique<GlRenderer>();
    std::string renderError;
    if (!renderer_->Init(renderError)) {
        error = "cannot draw on the canvas: " + renderError;
        renderer_.reset();
        TellPageItFailed(error.c_str());
        return false;
    }
    // Listeners come last, so a failed Open leaves none behind that point to this object.
    InstallListeners();
    Log::Info("Web platform: WebGL 2 canvas " + std::to_string(metrics_.windowWidth) + "x" +
              std::to_string(metrics_.windowHeight) + " points, " +
              std::to_string(metrics_.pixelWidth) + "x" + std::to_string(metrics_.pixelHeight) +
              " pixels");
    return true;
}

// Each registration keeps a plain pointer to this object, so it must outlive the listeners.
void WebPlatform::InstallListeners() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_FALSE, OnMouse);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_FALSE, OnMouse);
    // Keys are heard on the window, because a canvas gets key events only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
}

// A browser's touch identifiers can be any numbers, so each new one gets the lowest free finger
// from 1 up, kept until ReleaseFinger. With fingers 1 and 3 held, the next touch is 2.
int WebPlatform::FingerFor(long identifier) {
    auto it = fingers_.find(identifier);
    if (it != fingers_.end()) return it->second;
    int finger = 1;
    for (bool taken = true; taken; ++finger) {
        taken = false;
        for (const auto& [id, used] : fingers_)
            taken = taken || used == finger;
        if (!taken) break;
    }
    fingers_[identifier] = finger;
    return finger;
}

void WebPlatform::RefreshSize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    // The ratio never goes below 1, so a page zoomed out still draws at least one pixel per point.
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    WindowMetrics m;
    m.windowWidth = static_cast<int>(std::lround(cssWidth));
    m.windowHeight = static_cast<int>(std::lround(cssHeight));
    // Pixels are rounded from the exact CSS size, not from the rounded points: 390.5 at ratio 2
    // gives 781, where the rounded 391 would give 782.
    m.pixelWidth = static_cast<int>(std::lround(cssWidth * ratio));
    m.pixelHeight = static_cast<int>(std::lround(cssHeight * ratio));
    m = m.Sanitized();
    const bool changed =
        m.pixelWidth != metrics_.pixelWidth || m.pixelHeight != metrics_.pixelHeight;
    metrics_ = m;
    emscripten_set_canvas_element_size(kCanvas, m.pixelWidth, m.pixelHeight);
    // The game hears only about drawable pixels; a change in points alone updates the touch
    // mapping and sends no event.
    if (!changed) return;
    DesktopEvent e;
    e.kind = Kind::Resize;
    e.width = m.pixelWidth;
    e.height = m.pixelHeight;
    Queue(e);
}

void WebPlatform::SetHidden(bool hidden) {
    // A repeated notice must not pause or resume the scene twice.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (!scene_) return;
    // Told at once, not at the next frame: a hidden page may never get one, and what the
    // pause saves must reach IndexedDB before the tab is closed.
    scene_->NotifyApplicationPause(hidden);
    // The flush follows the pause notice, so it includes what the components saved during it.
    if (hidden) WebStorage::Flush();
    lastFrame_ = emscripten_get_now();  // the time away is no frame step
}

// Returns at once, since the main loop is set not to block; the scene and this object must
// therefore stay alive while frames run.
void WebPlatform::Run(Scene& scene, std::function<void(float)> perFrame) {
    scene_ = &scene;
    perFrame_ = std::move(perFrame);
    std::string audioError;
    if (auto device = OpenAlAudioBackend::Open(audioError)) {
        scene.GetSystem<AudioSystem>().SetBackend(std::move(device));
    } else {
        Log::Warning("Web platform: no sound (" + audioError + "); playing without sound");
    }
    // Open threw away the first resize event, so the measured size is passed on here.
    Screen::SetSize(metrics_.pixelWidth, metrics_.pixelHeight);
    // A quit request left from before would otherwise stop the loop after its first frame.
    Application::ClearQuitRequest();
    first_ = true;
    // A rate of 0 lets the browser's animation frames set the pace.
    emscripten_set_main_loop_arg(FrameThunk, this, 0, EM_FALSE);
}

void WebPlatform::Frame() {
    // Events queued while hidden stay in the list until the first visible frame.
    if (!scene_ || hidden_) return;
    // Input goes in before the step, so the scene acts on it in this same frame.
    for (const DesktopEvent& e : events_)
        e.DeliverTo(*scene_);
    events_.clear();
    const double now = emscripten_get_now();
    // The first frame has no previous one: it gets one frame at the target rate.
    const float step = first_ ? 1.0f / static_cast<float>(Application::TargetFrameRate())
                              : FrameTiming::Clamp((now - lastFrame_) / 1000.0);
    lastFrame_ = now;
    // The browser tells only whether there is a network, so every connection is reported as a
    // local one.
    Application::SetInternetReachability(PageIsOnline()
                                             ? NetworkReachability::ReachableViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable);
    // The caller's hook runs before the scene's step and gets the same time step.
    if (perFrame_) perFrame_(step);
    scene_->Step(step);
    TellPageRunTime(scene_->Clock().realTime);
    renderer_->Render(*scene_, metrics_.pixelWidth, metrics_.pixelHeight);
    // The page is told only after the first picture is drawn, so it does not uncover an empty
    // canvas.
    if (first_) TellPageFirstFrame();
    first_ = false;
    if (Application::QuitRequested()) {
        // A page cannot close itself: the game stops where it is, its record saved.
        scene_->NotifyApplicationQuit();
        // As with hiding, storage is flushed after the components have had their chance to save.
        WebStorage::Flush();
        emscripten_cancel_main_loop();
    }
}

}  // namespace Engine
