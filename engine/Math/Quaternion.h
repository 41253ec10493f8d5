// Unit quaternion rotations. Euler angles are degrees applied z, then x, then y (R = Ry·Rx·Rz),
// the convention the game's models and maps are authored in.
#pragma once

#include <ostream>

#include "engine/Math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(const Vector3& degrees);
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        return Euler({xDeg, yDeg, zDeg});
    }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Rotation whose +z points along forward and +y as close to up as possible.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) == *this.
    Vector3 EulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(const Vector3& v) const;
    bool operator==(const Quaternion&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace Engine
