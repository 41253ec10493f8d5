// The critically damped follower: converges on its target without overshooting, respects the
// speed cap, and stands still when no time passes.
#include <gtest/gtest.h>

#include "TweenTesting.h"
#include "engine/Tween/SmoothFollow.h"

using namespace Engine;
using TweenTesting::kStep;

TEST(SmoothFollowTest, FloatConvergesWithoutOvershootFromEitherSide) {
    for (float target : {10.0f, -10.0f}) {
        float x = 0.0f;
        float velocity = 0.0f;
        float previousGap = std::fabs(target);
        for (int i = 0; i < 60; ++i) {
            x = SmoothDamp(x, target, velocity, 0.1f, kNoSpeedLimit, kStep);
            float gap = std::fabs(target - x);
            ASSERT_LE(gap, previousGap) << "frame " << i;  // always closing in
            ASSERT_GE(x * target, 0.0f);
            ASSERT_LE(std::fabs(x), std::fabs(target)) << "overshot on frame " << i;
            previousGap = gap;
        }
        EXPECT_NEAR(x, target, 1e-3f);
    }
}

TEST(SmoothFollowTest, VectorFollowerTracksAMovingTargetAndSettles) {
    SmoothFollow follow(0.1f);
    Vector3 p;
    Vector3 target{3.0f, -2.0f, 1.0f};
    for (int i = 0; i < 30; ++i) {
        p = follow.Step(p, target, kStep);
        ASSERT_LE(Vector3::Dot(target - p, target), target.SqrMagnitude() + 1e-4f);
        ASSERT_GE(Vector3::Dot(target - p, target), -1e-4f) << "passed the target";
    }
    target = {-1.0f, 0.0f, 0.0f};  // the target jumps; the follower turns smoothly
    for (int i = 0; i < 60; ++i)
        p = follow.Step(p, target, kStep);
    EXPECT_TRUE(Vector3::Approximately(p, target, 1e-3f)) << p;
    EXPECT_LT(follow.Velocity().Magnitude(), 0.05f);
}

TEST(SmoothFollowTest, SpeedCapLimitsHowFastItCloses) {
    Vector3 p;
    Vector3 velocity;
    for (int i = 0; i < 60; ++i)
        p = SmoothDamp(p, Vector3{100.0f, 0.0f, 0.0f}, velocity, 0.1f, 2.0f, kStep);
    EXPECT_GT(p.x, 1.0f);
    EXPECT_LT(p.x, 2.1f);  // at most about 2 units per second
}

TEST(SmoothFollowTest, NoTimeMeansNoMoveAndBadSettingsLog) {
    float velocity = 3.0f;
    EXPECT_EQ(SmoothDamp(1.0f, 5.0f, velocity, 0.1f, kNoSpeedLimit, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
    float still = 0.0f;
    EXPECT_EQ(SmoothDamp(2.0f, 2.0f, still, 0.1f, kNoSpeedLimit, kStep), 2.0f);
    EXPECT_EQ(still, 0.0f);

    Engine::Testing::LogCapture errors;
    float v = 0.0f;
    float x = SmoothDamp(0.0f, 1.0f, v, -1.0f, kNoSpeedLimit, kStep);
    EXPECT_GT(x, 0.9f);  // treated as the tiniest smoothing time: there almost at once
    EXPECT_LE(x, 1.0f);
    EXPECT_EQ(SmoothDamp(0.0f, 1.0f, v, 0.1f, kNoSpeedLimit, -kStep), 0.0f);
    EXPECT_EQ(errors.ErrorCount(), 2u);
}
