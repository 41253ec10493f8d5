// The SDL2 window, its GL context, and the real-time frame loop.
#include "engine/platform/sdl/DesktopPlatform.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/App/Application.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/platform/gl/GlHeaders.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/sdl/FrameStats.h"
#include "engine/platform/sdl/FrameTiming.h"
#include "engine/platform/sdl/SdlAudioBackend.h"

namespace Engine {

namespace {
constexpr Uint32 kMinimisedWaitMs = 100;  // how often a minimised window looks for events
}  // namespace

std::string DesktopPlatform::NoDisplayReason(const char* forcedDriver, const char* display,
                                             const char* waylandDisplay, const char* chosenDriver) {
    auto set = [](const char* v) { return v && *v; };
    // A driver asked for by name is taken as it is, even one that shows nothing.
    if (set(forcedDriver)) return {};
    if (set(chosenDriver)) {
        const std::string driver = chosenDriver;
        if (driver == "offscreen" || driver == "dummy")
            return "cannot open the game window: no display (SDL found only its " + driver +
                   " video driver; set SDL_VIDEODRIVER to use it anyway)";
        return {};
    }
    if (!set(display) && !set(waylandDisplay))
        return "cannot open the game window: no display (neither DISPLAY nor WAYLAND_DISPLAY "
               "is set)";
    return {};
}

DesktopPlatform::DesktopPlatform() = default;

DesktopPlatform::~DesktopPlatform() {
    Close();
}

bool DesktopPlatform::Open(const DesktopOptions& options, std::string& error) {
    Close();
    options_ = options;
    auto usable = [](int side) {
        return side >= DesktopOptions::kMinSide && side <= DesktopOptions::kMaxSide;
    };
    if (!usable(options_.width) || !usable(options_.height)) {
        Log::Error("Desktop platform: window size " + std::to_string(options_.width) + "x" +
                   std::to_string(options_.height) + " is not usable; opening 540x960");
        options_.width = DesktopOptions::kDefaultWidth;
        options_.height = DesktopOptions::kDefaultHeight;
    }
    const char* forced = SDL_getenv("SDL_VIDEODRIVER");
    error = NoDisplayReason(forced, SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"), nullptr);
    if (!error.empty()) return false;
    // Ctrl+C still arrives as a quit event, so the record is saved on the way out.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the game window: ") + SDL_GetError();
        return false;
    }
    videoInited_ = true;
    error = NoDisplayReason(forced, "", "", SDL_GetCurrentVideoDriver());
    if (error.empty() && SDL_GetNumVideoDisplays() < 1)
        error = std::string("cannot open the game window: no display found ") + SDL_GetError();
    if (!error.empty()) {
        Close();
        return false;
    }
    FitToDisplay();
    std::string esError;
    if (!CreateWindowAndContext(true, esError)) {
        std::string coreError;
        if (!CreateWindowAndContext(false, coreError)) {
            error = "cannot open the game window: no OpenGL ES 3.0 context (" + esError +
                    ") and no OpenGL 3.3 core context (" + coreError + ")";
            Close();
            return false;
        }
        Log::Warning("Desktop platform: no OpenGL ES 3.0 context (" + esError +
                     "); using OpenGL 3.3 core");
    }
    // Vsync paces the frames where the display allows it; the frame limiter holds the rest.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);

    renderer_ = std::make_unique<GlRenderer>();
    std::string renderError;
    if (!renderer_->Init(renderError)) {
        error = "cannot draw in the game window: " + renderError;
        Close();
        return false;
    }
    RefreshMetrics();
    Log::Info("Desktop platform: " + contextName_ + " window " + std::to_string(options_.width) +
              "x" + std::to_string(options_.height) + " points, " +
              std::to_string(Metrics().pixelWidth) + "x" + std::to_string(Metrics().pixelHeight) +
              " pixels, vsync " + (vsync_ ? "on" : "off"));
    return true;
}

void DesktopPlatform::FitToDisplay() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return;
    // A portrait window taller than a laptop screen would lose its bottom edge; shrink it
    // whole, keeping the shape the layout was made for.
    const double scale = std::min({1.0, static_cast<double>(bounds.w) / options_.width,
                                   static_cast<double>(bounds.h) / options_.height});
    if (scale >= 1.0) return;
    const int width = std::max(DesktopOptions::kMinSide, static_cast<int>(options_.width * scale));
    const int height =
        std::max(DesktopOptions::kMinSide, static_cast<int>(options_.height * scale));
    Log::Info("Desktop platform: " + std::to_string(options_.width) + "x" +
              std::to_string(options_.height) + " does not fit the display; opening " +
              std::to_string(width) + "x" + std::to_string(height));
    options_.width = width;
    options_.height = height;
}

bool DesktopPlatform::CreateWindowAndContext(bool es, std::string& error) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
        error = SDL_GetError();
        DestroyWindowAndContext();
        return false;
    }
    contextName_ = es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    return true;
}

void DesktopPlatform::DestroyWindowAndContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void DesktopPlatform::Close() {
    renderer_.reset();  // its GL objects go while the context is still current
    DestroyWindowAndContext();
    if (videoInited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInited_ = false;
    vsync_ = false;
    contextName_.clear();
    translator_ = SdlEventTranslator();
    screenKeptOn_ = -1;
    redrawAll_ = true;
    framesDrawn_ = 0;
}

void DesktopPlatform::RefreshMetrics() {
    if (!window_) return;
    WindowMetrics m;
    SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
    SDL_GL_GetDrawableSize(window_, &m.pixelWidth, &m.pixelHeight);
    translator_.SetMetrics(m);
}

void DesktopPlatform::PlugAudio(Scene& scene) {
    std::string error;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(error);
    if (!device) {
        // A machine without sound still plays, silently.
        Log::Warning("Desktop platform: no sound device (" + error + "); playing without sound");
        return;
    }
    scene.GetSystem<AudioSystem>().SetBackend(std::move(device));
}

void DesktopPlatform::ApplyKeepScreenOn() {
    const int keepOn = Application::KeepScreenOn() ? 1 : 0;
    if (keepOn == screenKeptOn_) return;
    screenKeptOn_ = keepOn;
    if (keepOn) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool DesktopPlatform::PumpEvents(Scene& scene) {
    events_.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // What the window showed may be gone (uncovered, restored): draw the next frame anew.
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                              event.window.event == SDL_WINDOWEVENT_RESTORED)) {
            redrawAll_ = true;
        }
        translator_.Translate(event, events_);
    }
    for (DesktopEvent& e : events_) {
        if (e.kind == DesktopEvent::Kind::Resize) {
            // The translator guessed from the old pixel ratio; SDL knows the real drawable.
            RefreshMetrics();
            e.width = Metrics().pixelWidth;
            e.height = Metrics().pixelHeight;
        }
        SdlEventTranslator::Deliver(e, scene);
        if (e.kind == DesktopEvent::Kind::Quit) return false;
    }
    return true;
}

void DesktopPlatform::LimitFrame(double workSeconds) const {
    // Also with vsync: the work includes the swap, so a display that paces at or below the
    // target makes this wait nothing, while one that does not pace (offscreen, faster panels,
    // drivers that ignore the interval) still gets the target rate.
    const double wait = FrameTiming::LimiterWait(workSeconds, Application::TargetFrameRate());
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

int DesktopPlatform::Run(Scene& scene, std::function<void(float)> perFrame) {
    if (!IsOpen()) {
        Log::Error("Desktop platform: Run needs an open window; call Open first");
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    PlugAudio(scene);
    RefreshMetrics();
    Screen::SetSize(Metrics().pixelWidth, Metrics().pixelHeight);
    quitRequested_ = false;
    Application::ClearQuitRequest();
    FrameStats stats;
    long long drawnAtReport = framesDrawn_;
    Clock::time_point last{};
    bool first = true;
    while (PumpEvents(scene)) {
        if (translator_.IsMinimized()) {
            SDL_WaitEventTimeout(nullptr, kMinimisedWaitMs);
            continue;
        }
        const Clock::time_point frameStart = Clock::now();
        const double realSeconds = std::chrono::duration<double>(frameStart - last).count();
        // The first frame has no previous one: it gets one frame at the target rate.
        const float step = first ? 1.0f / static_cast<float>(Application::TargetFrameRate())
                                 : FrameTiming::Clamp(realSeconds);
        last = frameStart;
        ApplyKeepScreenOn();
        if (perFrame) perFrame(step);
        scene.Step(step);
        // In the background nothing is drawn; in front, only a frame that differs from the one
        // on show (a screen that stands still costs no drawing at all).
        if (!scene.IsPaused()) {
            const WindowMetrics& m = Metrics();
            bool drawn = true;
            if (redrawAll_) {
                renderer_->Render(scene, m.pixelWidth, m.pixelHeight);
            } else {
                drawn = renderer_->RenderIfChanged(scene, m.pixelWidth, m.pixelHeight);
            }
            redrawAll_ = false;
            if (drawn) {
                SDL_GL_SwapWindow(window_);
                // The offscreen driver's swap does not flush: the software renderer would keep
                // every frame queued, and the window's memory would grow by the second.
                glFlush();
                ++framesDrawn_;
            }
        } else {
            redrawAll_ = true;  // the way back to the front starts with a whole frame
        }
        if (options_.debugStats && !first && stats.AddFrame(realSeconds)) {
            Log::Info(stats.Report(renderer_->LastDrawCalls(), FrameStats::ResidentBytes()) + ", " +
                      std::to_string(framesDrawn_ - drawnAtReport) + " drawn");
            drawnAtReport = framesDrawn_;
        }
        first = false;
        if (quitRequested_ || Application::QuitRequested()) {
            scene.NotifyApplicationQuit();
            break;
        }
        LimitFrame(std::chrono::duration<double>(Clock::now() - frameStart).count());
    }
    return 0;
}

}  // namespace Engine
