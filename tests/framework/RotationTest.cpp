// Direction utilities: quarter, half and backward turns, headings and steps.
#include <gtest/gtest.h>

#include "framework/Utils/Rotation.h"

using namespace Corvane;
using namespace Corvane::Utils;
using R = eRotation;

TEST(RotationTest, TurnTablesForEveryDirection) {
    struct Row {
        R r, halfLeft, halfRight, backward;
    };
    // Each row holds the 45-degree neighbours on both sides and the opposite direction. The rows
    // agree with each other: Top's half left is LeftTop, and LeftTop's half right is Top again.
    const Row rows[] = {
        {R::Right, R::TopRight, R::RightBottom, R::Left},
        {R::Top, R::LeftTop, R::TopRight, R::Bottom},
        {R::Left, R::BottomLeft, R::LeftTop, R::Right},
        {R::Bottom, R::RightBottom, R::BottomLeft, R::Top},
        {R::TopRight, R::Top, R::Right, R::BottomLeft},
        {R::RightBottom, R::Right, R::Bottom, R::LeftTop},
        {R::BottomLeft, R::Bottom, R::Left, R::TopRight},
        {R::LeftTop, R::Left, R::Top, R::RightBottom},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(RotationName(row.r));
        EXPECT_EQ(GetHalfLeft(row.r), row.halfLeft);
        EXPECT_EQ(GetHalfRight(row.r), row.halfRight);
        EXPECT_EQ(GetBackward(row.r), row.backward);
    }
    // A quarter turn equals two half turns: from Right through TopRight to Top.
    EXPECT_EQ(GetLeft(R::Right), R::Top);
    EXPECT_EQ(GetLeft(R::Bottom), R::Right);
    EXPECT_EQ(GetRight(R::Right), R::Bottom);
    // Values beyond the eight.
    R nine = static_cast<R>(9);
    EXPECT_EQ(GetHalfLeft(nine), R::LeftTop);
    EXPECT_EQ(GetHalfRight(nine), R::TopRight);
    EXPECT_EQ(GetBackward(nine), R::Bottom);  // (9 + 2) mod 4 = 3
    // A value without a direction gives no step at all, so a mover would stay in place.
    EXPECT_EQ(GetVectorFromRotation(nine), Engine::Vector3(0, 0, 0));
}

TEST(RotationTest, HeadingsAndSteps) {
    // Angles grow counter-clockwise from straight up: Left is 90, Bottom 180, Right 270. Straight
    // up itself comes out as 360, which matters to code that compares with 0.
    EXPECT_FLOAT_EQ(ToAngle(GetVectorFromRotation(R::Right)), 270.0f);
    EXPECT_FLOAT_EQ(ToAngle(GetVectorFromRotation(R::Top)), 360.0f);  // not 0
    EXPECT_FLOAT_EQ(ToAngle(GetVectorFromRotation(R::Left)), 90.0f);
    EXPECT_FLOAT_EQ(ToAngle(GetVectorFromRotation(R::Bottom)), 180.0f);
    // Diagonal steps move a full cell on both axes and aren't scaled to length 1.
    EXPECT_EQ(GetVectorFromRotation(R::LeftTop), Engine::Vector3(-1, 1, 0));
}
