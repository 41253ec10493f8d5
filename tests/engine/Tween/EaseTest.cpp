// Named eases: the standard formulas at sample points, their end points, and name lookup.
#include <gtest/gtest.h>

#include "TweenTesting.h"
#include "engine/Tween/Ease.h"

using namespace Engine;

namespace {

// Checks the ease functions from two sides: a table of sample points for the shape of the curves,
// and loops over the enum for what has to hold whatever the ease. The table pins values between
// the end points, while the loops check that a curve starts at 0, ends at 1 and has a name that
// leads back to it. No scene or tween takes part; the calls go straight to EaseFunction.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the textbook formulas.
const EaseCase kCases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},  // the 1.70158 × 1.525 overshoot
    {Ease::InOutBack, 0.75f, 1.0996818f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.8f, 0.94f},
    {Ease::OutBounce, 0.95f, 0.98453125f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f},
};

// The loops below cast 0 to kEaseCount - 1 to Ease, so InOutElastic has to stay the last
// enumerator and the values have to run from 0 without gaps. An ease added after it would be left
// out of both loops.
constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

}  // namespace

TEST(EaseTest, MatchesStandardFormulas) {
    for (const EaseCase& c : kCases) {
        EXPECT_NEAR(EaseFunction::Evaluate(c.ease, c.t), c.expected, 2e-6f)
            << EaseFunction::Name(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndClampsOutside) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseFunction::Name(ease)));
        EXPECT_NEAR(EaseFunction::Evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseFunction::Evaluate(ease, 1.0f), 1.0f, 1e-6f);
        // Times outside 0 to 1 give the end values: without the clamp, in-quad would return 0.25
        // at -0.5 and 2.25 at 1.5.
        EXPECT_NEAR(EaseFunction::Evaluate(ease, -0.5f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseFunction::Evaluate(ease, 1.5f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, NamesRoundTripAndAcceptDataFileSpellings) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFunction::FromName(EaseFunction::Name(ease)), ease);
    }
    // Letter case and the separators - and _ make no difference to the lookup.
    EXPECT_EQ(EaseFunction::FromName("out-quad"), Ease::OutQuad);
    EXPECT_EQ(EaseFunction::FromName("in_out_back"), Ease::InOutBack);
    EXPECT_EQ(EaseFunction::FromName("LINEAR"), Ease::Linear);
}

TEST(EaseTest, UnknownNameLogsAndGivesOutQuad) {
    Engine::Testing::LogCapture errors;
    EXPECT_EQ(EaseFunction::FromName("wobble"), Ease::OutQuad);
    EXPECT_EQ(EaseFunction::FromName(""), Ease::OutQuad);
    EXPECT_TRUE(errors.Mentions("wobble"));
    // The empty name is reported as well, hence two errors.
    EXPECT_EQ(errors.ErrorCount(), 2u);
}
