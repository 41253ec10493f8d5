// A half-line from an origin along a unit direction, used for picking.
#pragma once

#include "engine/Math/Vector3.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
