// One offscreen context and renderer per process, created on the first screenshot.
#include "engine/platform/gl/Screenshot.h"

#include <EGL/egl.h>

#include <memory>

#include "engine/Core/Log.h"
#include "engine/Core/Screen.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/gl/OffscreenContext.h"

namespace Engine {

namespace {

struct Offscreen {
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GlRenderer> renderer;
    std::string failure;  // set once GL turned out to be unavailable; not retried

    ~Offscreen() {
        // The renderer's GL objects belong to this context, whichever one is current now.
        if (context && context->MakeCurrent()) renderer.reset();
    }
};

// The EGL context current before a screenshot (a desktop window's, say), given back after it.
struct PreviousContext {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface draw = eglGetCurrentSurface(EGL_DRAW);
    EGLSurface read = eglGetCurrentSurface(EGL_READ);
    EGLContext context = eglGetCurrentContext();

    ~PreviousContext() {
        if (context != EGL_NO_CONTEXT && context != eglGetCurrentContext()) {
            eglMakeCurrent(display, draw, read, context);
        }
    }
};

Offscreen& Shared() {
    static Offscreen offscreen;
    return offscreen;
}

}  // namespace

std::optional<RgbaImage> Screenshot::Capture(Scene& scene, int w, int h, std::string& error) {
    Offscreen& o = Shared();
    PreviousContext previous;
    if (!o.failure.empty()) {
        error = o.failure;
        return std::nullopt;
    }
    if (!o.context) {
        // Made at a size that always works, so a bad first request is not taken for missing GL.
        o.context = OffscreenContext::Create(1, 1, error);
        if (!o.context) {
            o.failure = error;
            return std::nullopt;
        }
        o.renderer = std::make_unique<GlRenderer>();
        if (!o.renderer->Init(error)) {
            o.failure = error;
            o.renderer.reset();
            o.context.reset();
            return std::nullopt;
        }
    }
    if (!o.context->Resize(w, h, error) || !o.context->MakeCurrent()) {
        if (error.empty()) error = "the offscreen context cannot be made current";
        return std::nullopt;
    }
    int oldWidth = Screen::Width(), oldHeight = Screen::Height();
    o.renderer->Render(scene, w, h);
    Log::Info("Screenshot: " + std::to_string(o.renderer->LastDrawCalls()) + " draw calls");
    RgbaImage image = o.context->ReadPixels();
    Screen::SetSize(oldWidth, oldHeight);
    return image;
}

bool Screenshot::Save(Scene& scene, int w, int h, const std::string& png, std::string& error) {
    std::optional<RgbaImage> image = Capture(scene, w, h, error);
    if (!image) return false;
    if (!WritePng(png, *image)) {
        error = "cannot write " + png;
        return false;
    }
    return true;
}

}  // namespace Engine
