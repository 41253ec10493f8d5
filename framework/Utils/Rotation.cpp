// Direction tables of the board grid.
#include "framework/Utils/Rotation.h"

#include <cmath>

#include "engine/Math/Mathf.h"

namespace Corvane {

namespace {
// Turns grid directions by working on their enum numbers, with modular arithmetic for quarter
// turns and lookup tables where diagonals take part, and converts directions to steps and vectors
// to headings.
int Value(eRotation r) { return static_cast<int>(r); }
eRotation From(int v) { return static_cast<eRotation>(v); }
}  // namespace

const char* RotationName(eRotation r) {
    static const char* const names[] = {"Right",       "Top",        "Left",   "Bottom",
                                        "TopRight",    "RightBottom", "BottomLeft", "LeftTop"};
    int v = Value(r);
    return v >= 0 && v < 8 ? names[v] : "Unknown";
}

namespace Utils {

// Bottom gives (3 + 1) % 4 = 0, Right; the extra + 4 and % 4 keep a negative value within 0 to 3.
eRotation GetLeft(eRotation r) { return From(((Value(r) + 1) % 4 + 4) % 4); }
eRotation GetRight(eRotation r) { return From(((Value(r) + 3) % 4 + 4) % 4); }

eRotation GetBackward(eRotation r) {
    static const int table[] = {2, 3, 0, 1, 6, 7, 4, 5};
    int v = Value(r);
    if (v >= 0 && v < 8) return From(table[v]);
    return From(((v + 2) % 4 + 4) % 4);
}

eRotation GetHalfLeft(eRotation r) {
    // Two half turns make a quarter: Right 0 gives TopRight 4, which gives Top 1, as GetLeft does.
    static const int table[] = {4, 7, 6, 5, 1, 0, 3, 2};
    int v = Value(r);
    return v >= 0 && v < 8 ? From(table[v]) : eRotation::LeftTop;
}

eRotation GetHalfRight(eRotation r) {
    static const int table[] = {5, 4, 7, 6, 0, 3, 2, 1};
    int v = Value(r);
    return v >= 0 && v < 8 ? From(table[v]) : eRotation::TopRight;
}

float ToAngle(float x, float y) {
    // With x passed first the angle is measured clockwise from Top, so Right is 90 and becomes 360
    // - 90 = 270, while Left is -90 and becomes 90.
    float a = std::atan2(x, y) * Engine::Mathf::Rad2Deg;
    if (a < 0.0f) return -a;
    if (a < 360.0f) return 360.0f - a;
    return a;
}

float ToAngle(const Engine::Vector3& v) { return ToAngle(v.x, v.y); }

Engine::Vector3 GetVectorFromRotation(eRotation r) {
    switch (r) {
        case eRotation::Right: return {1, 0, 0};
        case eRotation::Top: return {0, 1, 0};
        case eRotation::Left: return {-1, 0, 0};
        case eRotation::Bottom: return {0, -1, 0};
        // Diagonals step one cell on both axes, so their length is about 1.41.
        case eRotation::TopRight: return {1, 1, 0};
        case eRotation::RightBottom: return {1, -1, 0};
        case eRotation::BottomLeft: return {-1, -1, 0};
        case eRotation::LeftTop: return {-1, 1, 0};
    }
    return {0, 0, 0};
}

}  // namespace Utils
}  // namespace Corvane
