// EGL set-up without a display: the surfaceless platform first, then a pbuffer on the default
// display, so headless machines and CI render the same frames as a desktop.
#include "engine/platform/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/gl/GlHeaders.h"

namespace Engine {

namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// eglGetError also resets the stored code, so this has to run straight after the failing call and
// before any other EGL call.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// Matches whole space-separated names only. A bare strstr would find EGL_KHR_image inside
// EGL_KHR_image_base; here the character after the match is '_', so the search goes on. A null
// list, which EGL returns when it has no client extensions, counts as not found.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
        // The test against list comes first so that p[-1] is never read before the start of the
        // string.
        bool startOk = p == list || p[-1] == ' ';
        bool endOk = p[n] == '\0' || p[n] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

// Asking with EGL_NO_DISPLAY yields the client extensions, which can be read before any display
// exists. EGL_NO_DISPLAY as the result makes Open fail, and that sends Create on to the pbuffer
// attempt.
EGLDisplay SurfacelessDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

// Owns the EGL context and surface. Open fills the handles one by one, and the destructor tests
// each, so an attempt that stopped halfway is released correctly.
struct OffscreenContext::Egl {
    explicit Egl(Api which) : api(which) {}

    Api api;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;  // a 1 × 1 pbuffer where surfaceless is missing

    ~Egl() {
        if (display == EGL_NO_DISPLAY) return;
        // EGL puts off destroying a context while it is current, so it is released first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        // The display stays initialised: EGL displays are shared by the whole process, and
        // terminating one would pull it from under other contexts.
    }

    bool Open(EGLDisplay d, bool pbuffer, std::string& error) {
        EGLint major = 0, minor = 0;
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
            error = EglError("eglInitialize");
            return false;
        }
        // Stored only once eglInitialize has succeeded; until then the destructor has nothing to
        // release.
        display = d;
        bool es = api == Api::GlEs3;
        const std::string name = es ? "GL ES 3.0" : "GL 3.3 core";
        // eglCreateContext makes a context for whichever API is bound, so the binding has to come
        // first.
        if (!BindApi()) {
            error = EglError("eglBindAPI") + " for " + name;
            return false;
        }
        // The surface type is spelled out even when it is 0, because EGL's default asks for window
        // support, which a surfaceless display may not offer. Depth is not requested, since
        // drawing goes to a framebuffer object with its own depth buffer.
        const EGLint attributes[] = {EGL_RENDERABLE_TYPE,
                                     es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                     EGL_SURFACE_TYPE,
                                     pbuffer ? EGL_PBUFFER_BIT : 0,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // eglChooseConfig can succeed with no match at all, hence the separate check of count.
        if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) {
            error = "no EGL configuration offers " + name;
            return false;
        }
        const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        const EGLint coreAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                         3,
                                         EGL_CONTEXT_MINOR_VERSION,
                                         3,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                         EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                         EGL_NONE};
        context =
            eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttributes : coreAttributes);
        if (context == EGL_NO_CONTEXT) {
            error = EglError("eglCreateContext") + " for " + name;
            return false;
        }
        // The pbuffer only gives eglMakeCurrent something to bind; frames never go into it, so 1 ×
        // 1 is enough at any frame size.
        if (pbuffer) {
            const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            surface = eglCreatePbufferSurface(display, config, size);
            if (surface == EGL_NO_SURFACE) {
                error = EglError("eglCreatePbufferSurface");
                return false;
            }
        }
        if (!MakeCurrent()) {
            error = EglError("eglMakeCurrent");
            return false;
        }
        return true;
    }

    // The API binding is per thread, and contexts of both kinds may live in one process.
    bool BindApi() const {
        return eglBindAPI(api == Api::GlEs3 ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
    }
    // On the surfaceless path surface is still EGL_NO_SURFACE, so this succeeds only where
    // contexts may be current without a surface.
    bool MakeCurrent() const {
        return BindApi() && eglMakeCurrent(display, surface, surface, context);
    }
};

OffscreenContext::OffscreenContext() = default;

OffscreenContext::~OffscreenContext() {
    // GL deletes names in whichever context is current, so the framebuffer is freed only once this
    // one is. The context itself goes afterwards, when egl_ is destroyed.
    if (egl_ && egl_->MakeCurrent()) FreeFramebuffer();
}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height,
                                                           std::string& error, Api api) {
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<OffscreenContext> context(new OffscreenContext());
    auto egl = std::make_unique<Egl>(api);
    std::string surfacelessError;
    if (!egl->Open(SurfacelessDisplay(), false, surfacelessError)) {
        // A fresh Egl replaces the failed one, whose destructor drops any context it had already
        // made, so the second attempt starts with empty handles.
        egl = std::make_unique<Egl>(api);
        std::string pbufferError;
        if (!egl->Open(eglGetDisplay(EGL_DEFAULT_DISPLAY), true, pbufferError)) {
            error = "no offscreen GL context: surfaceless: " + surfacelessError +
                    "; pbuffer: " + pbufferError;
            return nullptr;
        }
    }
    context->egl_ = std::move(egl);
    if (!context->AllocateFramebuffer(width, height, error)) return nullptr;
    return context;
}

bool OffscreenContext::MakeCurrent() {
    if (!egl_ || !egl_->MakeCurrent()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    return true;
}

bool OffscreenContext::Resize(int width, int height, std::string& error) {
    // Only the EGL context is switched here. When the size is unchanged the framebuffer is not
    // bound, so callers still need MakeCurrent before drawing, as Screenshot::Capture does.
    if (!egl_->MakeCurrent()) {
        error = EglError("eglMakeCurrent");
        return false;
    }
    if (width == width_ && height == height_) return true;
    return AllocateFramebuffer(width, height, error);
}

bool OffscreenContext::AllocateFramebuffer(int width, int height, std::string& error) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Checked before anything is freed, so a refused size leaves the present framebuffer usable.
    if (width < 1 || height < 1 || width > maxSize || height > maxSize) {
        error = "offscreen frame " + std::to_string(width) + " x " + std::to_string(height) +
                " is outside 1.." + std::to_string(maxSize);
        return false;
    }
    FreeFramebuffer();
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    // Depth and stencil share one renderbuffer, attached below at the combined attachment point.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "offscreen framebuffer is incomplete";
        FreeFramebuffer();
        return false;
    }
    // Recorded only after the completeness check; on failure both stay at the 0 set by
    // FreeFramebuffer.
    width_ = width;
    height_ = height;
    glViewport(0, 0, width_, height_);
    return true;
}

void OffscreenContext::FreeFramebuffer() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    // Zeroed names make a second call harmless. The zero size differs from every valid one, so a
    // later Resize allocates again instead of returning early.
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
    width_ = height_ = 0;
}

RgbaImage OffscreenContext::ReadPixels() {
    RgbaImage image(width_, height_);
    // Without a current context or a framebuffer the image is returned as constructed, with no
    // pixels read.
    if (!MakeCurrent() || width_ == 0) return image;
    glFinish();
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows start at the bottom; images start at the top.
    size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        // With height 3, image row 0 comes from GL row 2 and image row 2 from GL row 0.
        std::memcpy(image.pixels.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
    }
    return image;
}

}  // namespace Engine
