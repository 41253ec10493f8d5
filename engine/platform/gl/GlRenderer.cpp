// One frame: clear, the world through the main camera, then the canvases on top.
#include "engine/platform/gl/GlRenderer.h"

#include "engine/Camera/Camera.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/platform/gl/GlHeaders.h"
#include "engine/platform/gl/UiPass.h"
#include "engine/platform/gl/WorldPass.h"

namespace Engine {

struct GlRenderer::State {
    WorldPass world;
    UiPass ui;
    bool ready = false;
    int drawCalls = 0;
    // What the last frame drawn was gathered from, beside what the passes keep.
    int lastWidth = 0, lastHeight = 0;
    bool lastHadCamera = false;
};

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(std::string& error) {
    if (state_->ready) return true;  // shaders and buffers are built once per renderer
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        error = "no current GL context";
        return false;
    }
    if (!state_->world.Init(error) || !state_->ui.Init(error)) {
        error = std::string("renderer: ") + error;
        return false;
    }
    state_->ready = true;
    Log::Info(std::string("Renderer ready on ") + version);
    return true;
}

bool GlRenderer::IsReady() const {
    return state_->ready;
}

void GlRenderer::Render(Scene& scene, int widthPx, int heightPx) {
    Draw(scene, widthPx, heightPx, true);
}

bool GlRenderer::RenderIfChanged(Scene& scene, int widthPx, int heightPx) {
    return Draw(scene, widthPx, heightPx, false);
}

bool GlRenderer::Draw(Scene& scene, int widthPx, int heightPx, bool always) {
    state_->drawCalls = 0;
    if (!state_->ready) return false;
    if (widthPx < 1 || heightPx < 1) {
        Log::Error("Renderer: frame size " + std::to_string(widthPx) + " x " +
                   std::to_string(heightPx) + " is empty; nothing drawn");
        return false;
    }
    Screen::SetSize(widthPx, heightPx);
    const Camera* camera = Camera::Main(scene);
    if (camera) state_->world.Collect(scene, *camera);
    state_->ui.Collect(scene);
    // Every comparison runs, so each pass keeps this frame as the one to compare with.
    bool same = state_->world.SameAsLast();
    same = state_->ui.SameAsLast() && same;
    same = same && widthPx == state_->lastWidth && heightPx == state_->lastHeight &&
           (camera != nullptr) == state_->lastHadCamera;
    state_->lastWidth = widthPx;
    state_->lastHeight = heightPx;
    state_->lastHadCamera = camera != nullptr;
    if (same && !always) return false;

    glViewport(0, 0, widthPx, heightPx);
    glDepthMask(GL_TRUE);
    glClearColor(kBackgroundColor.r, kBackgroundColor.g, kBackgroundColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    int calls = camera ? state_->world.Submit(widthPx, heightPx) : 0;
    calls += state_->ui.Submit(widthPx, heightPx);
    state_->drawCalls = calls;  // the window's once-a-second debug line reports it
    return true;
}

int GlRenderer::LastDrawCalls() const {
    return state_->drawCalls;
}

}  // namespace Engine
