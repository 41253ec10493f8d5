// Column-major 4 × 4 matrices for the GL side: model placement, camera view and projection.
#pragma once

#include <array>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Engine {

struct Matrix4 {
    std::array<float, 16> m{};  // column-major, as GL reads it

    static Matrix4 Identity();
    // Translate · rotate · scale: the matrix form of Transform::Frame::Apply.
    static Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // World to the camera's own frame (x right, y up, z forward), as WorldToCameraPoint does.
    static Matrix4 View(const Vector3& position, const Quaternion& rotation);
    // Camera frame to clip space; half is the view's half width and height at distance 1, so
    // clip x / w equals the viewport mapping the camera uses.
    static Matrix4 Perspective(float halfWidth, float halfHeight, float nearClip, float farClip);

    Matrix4 operator*(const Matrix4& o) const;
    float& At(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float At(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
};

}  // namespace Engine
