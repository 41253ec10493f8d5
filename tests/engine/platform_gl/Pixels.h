// Test helper for rendered frames: pixels in screen coordinates (origin bottom-left, as the
// camera and touches count them) and colour comparisons with a tolerance.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/App/PngWriter.h"
#include "engine/Math/Color.h"
#include "engine/platform/gl/GlRenderer.h"

namespace Engine::Testing {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba ToRgba(const Color& c) {
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

inline bool Close(const Rgba& got, const Rgba& want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

// Channels within tolerance of each other (GL rounding and blending differ by a step or two).
inline ::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance = 3) {
    if (Close(got, want, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << "), want ("
           << want.r << ", " << want.g << ", " << want.b << ", " << want.a << ")";
}

// The pixel under screen point p (origin bottom-left, as cameras and touches use it).
inline Rgba PixelAt(const RgbaImage& image, float x, float y) {
    int px = std::clamp(static_cast<int>(std::floor(x)), 0, image.width - 1);
    int row = std::clamp(image.height - 1 - static_cast<int>(std::floor(y)), 0, image.height - 1);
    const std::uint8_t* p = &image.pixels[static_cast<size_t>((row * image.width + px) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

inline Rgba Background() {
    return ToRgba(GlRenderer::kBackgroundColor.WithAlpha(1.0f));
}

}  // namespace Engine::Testing
