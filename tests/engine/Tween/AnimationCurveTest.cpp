// Value curves: Hermite segments scaled by their length, clamping at the ends, key bookkeeping.
#include <gtest/gtest.h>

#include <limits>

#include "TweenTesting.h"
#include "engine/Tween/AnimationCurve.h"

using namespace Engine;

// Builds small curves and compares Evaluate with values worked out by hand. Between two keys the
// result comes from a cubic that mixes both values and the tangents facing the segment; outside
// the keys the nearest end value holds. Other tests cover the ordering that evaluation depends on:
// keys sorted by time, no two at the same time, and none at NaN.
TEST(AnimationCurveTest, HermiteSegmentsUseTangentsScaledByTheirLength) {
    // A two-second hump: with tangents multiplied by dt the middle rises to 0.5; without that
    // scaling it would reach only 0.25.
    AnimationCurve hump({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, -1.0f, 0.0f}});
    // At s = 0.5 both end values are zero, leaving the tangents: 0.125·2·1 + (−0.125)·2·(−1) =
    // 0.5.
    EXPECT_NEAR(hump.Evaluate(1.0f), 0.5f, 1e-6f);
    // s = 0.25: h10·dt·m0 + h11·dt·m1 = 0.140625·2·1 + (−0.046875)·2·(−1)
    EXPECT_NEAR(hump.Evaluate(0.5f), 0.375f, 1e-6f);

    AnimationCurve easeInOut = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // 3s² − 2s³ at 0.25 is 0.1875 − 0.03125.
    EXPECT_NEAR(easeInOut.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep
    EXPECT_NEAR(easeInOut.Evaluate(0.5f), 0.5f, 1e-6f);

    AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    for (float t : {1.0f, 1.5f, 2.2f, 3.0f})
        EXPECT_NEAR(line.Evaluate(t), 2.0f + 2.0f * (t - 1.0f), 1e-5f) << t;
}

TEST(AnimationCurveTest, ClampsOutsideItsKeysAndHandlesFewKeys) {
    AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    EXPECT_EQ(line.Evaluate(-5.0f), 2.0f);
    EXPECT_EQ(line.Evaluate(10.0f), 6.0f);
    // NaN compares false with every key time, so it needs a defined answer: the first key's value.
    EXPECT_EQ(line.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2.0f);
    // Length is the time span from first to last key, 3 − 1, not the end time.
    EXPECT_EQ(line.Length(), 2.0f);

    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.Length(), 0.0f);

    AnimationCurve single({{4.0f, 7.0f, 3.0f, 3.0f}});
    EXPECT_EQ(single.Evaluate(0.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(9.0f), 7.0f);
    EXPECT_EQ(single.Length(), 0.0f);

    AnimationCurve flat = AnimationCurve::Constant(0.0f, 2.0f, 0.4f);
    EXPECT_NEAR(flat.Evaluate(1.3f), 0.4f, 1e-6f);
}

TEST(AnimationCurveTest, KeysStaySortedAndAStepTangentHoldsTheValue) {
    AnimationCurve curve;
    // AddKey returns the index where the key landed: 0.0 goes in front of 2.0, then 1.0 between
    // them.
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);  // a key already sits there
    ASSERT_EQ(curve.Count(), 3);
    EXPECT_EQ(curve.Keys()[1].value, 10.0f);
    EXPECT_EQ(curve.Length(), 2.0f);

    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve stepped({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    // An infinite tangent put through the cubic would not give a finite value, so the segment
    // holds 1 until the next key.
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, UnsortedKeysAreSortedAndBadTimesDropped) {
    // Must exist before the curve, whose constructor logs the dropped key.
    Engine::Testing::LogCapture errors;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationCurve curve(
        {{1.0f, 1.0f, 0.0f, 0.0f}, {nan, 9.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
    ASSERT_EQ(curve.Count(), 2);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(errors.ErrorCount(), 1u);
    EXPECT_EQ(curve.AddKey(nan, 1.0f), -1);
    EXPECT_EQ(errors.ErrorCount(), 2u);
}
