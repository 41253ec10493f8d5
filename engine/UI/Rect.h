// Axis-aligned rectangle: position of the lower-left corner and size, y up.
#pragma once

#include <ostream>

#include "engine/Math/Vector2.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    // From two opposite corners in any order.
    static Rect FromCorners(Vector2 a, Vector2 b) {
        float x0 = a.x < b.x ? a.x : b.x;
        float y0 = a.y < b.y ? a.y : b.y;
        return {x0, y0, (a.x < b.x ? b.x : a.x) - x0, (a.y < b.y ? b.y : a.y) - y0};
    }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a touch on a shared border hits the element on top.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "Rect(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

}  // namespace Engine
