// Quaternion maths; see the header for the Euler convention.
#include "engine/Math/Quaternion.h"

#include <cmath>

namespace Engine {

namespace {

// Builds, combines and takes apart rotations stored as quaternions. Euler multiplies three
// single-axis turns, and EulerAngles reverses this by reading the angles from matrix entries.
// LookRotation goes the other way, from an orthogonal basis to a quaternion. Degrees are used at
// the interface and radians inside, with half angles in the components.
Quaternion AxisQuaternion(int axis, float radians) {
    float s = std::sin(radians * 0.5f);
    float c = std::cos(radians * 0.5f);
    switch (axis) {
        case 0:
            return {s, 0, 0, c};
        case 1:
            return {0, s, 0, c};
        default:
            return {0, 0, s, c};
    }
}

}  // namespace

Quaternion Quaternion::Euler(const Vector3& d) {
    Quaternion qx = AxisQuaternion(0, d.x * Mathf::Deg2Rad);
    Quaternion qy = AxisQuaternion(1, d.y * Mathf::Deg2Rad);
    Quaternion qz = AxisQuaternion(2, d.z * Mathf::Deg2Rad);
    // The rightmost factor acts on a vector first, so changing this order changes the convention
    // EulerAngles relies on.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // With up parallel to f the cross product vanishes, so another reference axis is tried, and
    // then a fixed right vector.
    if (r.SqrMagnitude() == 0.0f) r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    if (r.SqrMagnitude() == 0.0f) r = Vector3::Right();
    Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component that is well away from zero. A half turn about
    // y has trace -1 and m11 = 1, so the third branch gets s = 4 and y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    float cosTheta = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Close to parallel, sinTheta nears zero and the division below loses precision, so a
    // normalized linear blend stands in.
    if (cosTheta > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(cosTheta);
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    // Rounding can push the dot product just above 1, where acos gives NaN. It is the cosine of
    // half the angle, hence the doubling.
    return 2.0f * std::acos(Mathf::Clamp(d, 0.0f, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::EulerAngles() const {
    // Matrix entries of R = Ry·Rx·Rz: m12 = -sin(x), m02/m22 give y, m10/m11 give z.
    Quaternion q = Normalized();
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {  // gimbal lock: fold z into y
        // With x at 90 degrees, y and z turn about the same line and only their combination can be
        // recovered: Euler(90, 30, 10) reads back as about (90, 20, 0).
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Mathf::Repeat360(ex * Mathf::Rad2Deg), Mathf::Repeat360(ey * Mathf::Rad2Deg),
            Mathf::Repeat360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w(q×v) + 2q×(q×v)
    Vector3 u{x, y, z};
    // Needs a unit quaternion to keep the vector's length. A quarter turn about z takes (1, 0, 0)
    // to v + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace Engine
