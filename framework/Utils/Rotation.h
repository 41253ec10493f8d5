// Facings and step directions on the board grid, and the turns between them.
#pragma once

#include "engine/Math/Vector3.h"

namespace Corvane {

// The four straight directions run counter-clockwise; the diagonals follow.
enum class eRotation : int {
    Right = 0,
    Top = 1,
    Left = 2,
    Bottom = 3,
    TopRight = 4,
    RightBottom = 5,
    BottomLeft = 6,
    LeftTop = 7,
};

const char* RotationName(eRotation r);

namespace Utils {

// A quarter turn of a straight direction.
eRotation GetLeft(eRotation r);
eRotation GetRight(eRotation r);
eRotation GetBackward(eRotation r);
// An eighth turn, from a straight direction to a diagonal and back.
eRotation GetHalfLeft(eRotation r);
eRotation GetHalfRight(eRotation r);
// Heading of (x, y) in degrees: Right 270, Top 360, Left 90, Bottom 180.
float ToAngle(float x, float y);
float ToAngle(const Engine::Vector3& v);
// Unit step of a direction; (0, 0, 0) for a value outside the eight.
Engine::Vector3 GetVectorFromRotation(eRotation r);

}  // namespace Utils
}  // namespace Corvane
