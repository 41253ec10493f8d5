// Three-component float vector: world positions, directions, Euler angles and scales.
#pragma once

#include <cmath>
#include <ostream>

#include "engine/Math/Mathf.h"

namespace Engine {

// Gives the engine float and integer triples as small value types: binary operators build a new
// vector and the compound forms assign that result back. Every length-based helper rests on
// SqrMagnitude, and Approximately compares squares to avoid the root. Integer triples become
// floats by a cast per component and come back by flooring. Their equality, ordering and hash let
// them serve as keys in ordered and hashed containers.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // A zero s is not caught here: the components turn infinite or NaN, which is why Normalized
    // and MoveTowards test the length before they divide.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, so results of different calculations may differ by rounding;
    // Approximately allows a tolerance.
    constexpr bool operator==(const Vector3&) const = default;

    // Any index other than 0 or 1 gives z, so a wrong index goes unnoticed. Loops over the axes
    // rely on this order of x, y, z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // The result has unit length up to rounding, or is exactly zero for a vector too short to
        // have a reliable direction. (3, 4, 0) has length 5 and gives (0.6, 0.8, 0).
        return m > 1e-5f ? *this / m : Zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The order of arguments sets the sign: Right cross Up gives Forward, Up cross Right gives
    // Back. Parallel vectors give zero.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // A t outside 0 to 1 runs past the ends: from (0, 0, 0) to (2, 0, 0), t = 1.5 gives (3, 0, 0).
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }
    static Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep) {
        Vector3 d = to - from;
        float m = d.Magnitude();
        // Returning the target itself within the last step prevents overshoot and ends exactly on
        // it. The zero test still matters for a negative maxStep, where the first test fails and d
        // / m would divide by zero.
        return (m <= maxStep || m == 0.0f) ? to : from + d / m * maxStep;
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(const Vector3& a, const Vector3& b) {
        float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // The tolerance bounds the distance between the points, not each component's difference.
    static bool Approximately(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
        return (a - b).SqrMagnitude() <= tolerance * tolerance;
    }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

// Integer grid cell; every board cell has z = 0.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3Int operator+(const Vector3Int& o) const {
        return {x + o.x, y + o.y, z + o.z};
    }
    constexpr Vector3Int operator-(const Vector3Int& o) const {
        return {x - o.x, y - o.y, z - o.z};
    }
    constexpr bool operator==(const Vector3Int&) const = default;
    // Orders by x, then y, then z, so (1, 5, 0) comes before (2, 0, 0).
    constexpr auto operator<=>(const Vector3Int&) const = default;
    constexpr Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
};

inline std::ostream& operator<<(std::ostream& os, const Vector3Int& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

struct Vector3IntHash {
    size_t operator()(const Vector3Int& v) const noexcept {
        // Going through unsigned keeps a negative coordinate to its 32-bit pattern instead of
        // extending its sign, and the unsigned product may wrap without harm. Different cells can
        // share a hash; equality tells them apart.
        size_t h = static_cast<size_t>(static_cast<unsigned>(v.x)) * 73856093u;
        h ^= static_cast<size_t>(static_cast<unsigned>(v.y)) * 19349663u;
        h ^= static_cast<size_t>(static_cast<unsigned>(v.z)) * 83492791u;
        return h;
    }
};

}  // namespace Engine
