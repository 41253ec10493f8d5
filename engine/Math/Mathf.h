// Scalar helpers shared by the engine and the game: clamping, interpolation, angle units.
#pragma once

#include <algorithm>
#include <cmath>

namespace Engine::Mathf {

// Small stateless functions and constants for float and int arithmetic. The interpolation helpers
// build on Clamp01, except LerpUnclamped, which lets t run past the ends.
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;

inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. Reversed ends work: from 10 to 0, the value
    // 2.5 gives 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline bool Approximately(float a, float b, float tolerance = 1e-5f) {
    // The tolerance is absolute for values up to 1 and grows with the larger magnitude beyond
    // that.
    return std::fabs(a - b) <= tolerance * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}
inline int FloorToInt(float v) {
    // A bare cast truncates towards zero; flooring first takes -0.5 to -1.
    return static_cast<int>(std::floor(v));
}
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}  // half to even
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
// Angle in [0, 360).
inline float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

}  // namespace Engine::Mathf
