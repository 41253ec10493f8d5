// Matrix maths, built from the engine's own quaternion rotation so both agree exactly.
#include "engine/platform/gl/Matrix4.h"

namespace Engine {

namespace {

// Row 3 is left alone, so callers start from Identity to get the bottom row 0, 0, 0, 1.
void SetColumn(Matrix4& out, int col, const Vector3& v) {
    out.At(0, col) = v.x;
    out.At(1, col) = v.y;
    out.At(2, col) = v.z;
}

}  // namespace

Matrix4 Matrix4::Identity() {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        r.At(i, i) = 1.0f;
    return r;
}

Matrix4 Matrix4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 r = Identity();
    // Each column is where a scaled unit axis lands, so scale acts before rotation.
    SetColumn(r, 0, rotation * Vector3(scale.x, 0, 0));
    SetColumn(r, 1, rotation * Vector3(0, scale.y, 0));
    SetColumn(r, 2, rotation * Vector3(0, 0, scale.z));
    SetColumn(r, 3, position);
    return r;
}

Matrix4 Matrix4::View(const Vector3& position, const Quaternion& rotation) {
    Quaternion inverse = rotation.Inverse();
    Matrix4 r = Identity();
    SetColumn(r, 0, inverse * Vector3(1, 0, 0));
    SetColumn(r, 1, inverse * Vector3(0, 1, 0));
    SetColumn(r, 2, inverse * Vector3(0, 0, 1));
    // The negated position is rotated too, so the camera's own position maps to the origin.
    SetColumn(r, 3, inverse * (Vector3() - position));
    return r;
}

Matrix4 Matrix4::Perspective(float halfWidth, float halfHeight, float nearClip, float farClip) {
    Matrix4 r;
    r.At(0, 0) = 1.0f / halfWidth;
    r.At(1, 1) = 1.0f / halfHeight;
    // After the divide by w, depth runs from -1 at nearClip to 1 at farClip. With 1 and 3 the
    // terms are 2 and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3. The clips must differ.
    r.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    r.At(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    r.At(3, 2) = 1.0f;  // w is the distance along the view
    return r;
}

// The product applies o first, then this matrix.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += At(row, k) * o.At(k, col);
            r.At(row, col) = sum;
        }
    }
    return r;
}

}  // namespace Engine
