// RGBA colour with float channels in 0..1.
#pragma once

#include <ostream>

#include "engine/Math/Mathf.h"

namespace Engine {

// Holds a colour as four floats and offers component-wise arithmetic, named colours and blending.
// The operators treat alpha like the other channels and never clamp, so sums and differences may
// leave 0..1. Lerp limits t and hands over to LerpUnclamped, which is built from those operators.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB, the way the palette is written down.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        // Each byte is shifted down, masked and scaled to 0..1: 0xFF8000 gives r = 1, g = 128 /
        // 255, about 0.502, and b = 0. Bits above the low 24 are ignored.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        // A t outside 0..1 extrapolates past the end colours.
        return x + (y - x) * t;
    }
    static Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
};

inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace Engine
