// A GL context with no display or window (EGL, Mesa's surfaceless platform or a pbuffer)
// rendering into a framebuffer object of a given size: screenshots and tests.
#pragma once

#include <memory>
#include <string>

#include "engine/App/PngWriter.h"

namespace Engine {

class OffscreenContext {
public:
    // GL ES 3.0, as phones have; desktop GL 3.3 core, the desktop window's fallback.
    enum class Api { GlEs3, DesktopGl33 };

    // Null, with the reason in error, when no such context can be had.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string& error,
                                                    Api api = Api::GlEs3);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current and binds its framebuffer (several contexts may coexist).
    bool MakeCurrent();
    // Reallocates the framebuffer; sizes below 1 or above the GL limit are refused (error).
    bool Resize(int width, int height, std::string& error);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The framebuffer's pixels, rows from the top.
    RgbaImage ReadPixels();

private:
    struct Egl;
    OffscreenContext();
    bool AllocateFramebuffer(int width, int height, std::string& error);
    void FreeFramebuffer();

    std::unique_ptr<Egl> egl_;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine
