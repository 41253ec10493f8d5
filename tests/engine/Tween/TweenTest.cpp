// Single tweens stepped through a scene: timing, eases, loops, kill and complete, handles.
#include <gtest/gtest.h>

#include "TweenTesting.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;

namespace {

// Runs one or a few tweens through whole scene steps and compares the tweened values with what the
// ease gives at that frame; 60 frames are one second. The fixture offers a transform and a plain
// float, so the same behaviour can be checked on objects and on values reached through a getter
// and a setter. Callbacks record frame numbers or counts, which shows when something happened as
// well as whether it did. Handles are kept beside them to ask whether a tween is still active
// after it ended, was killed or lost its scene.
class TweenTest : public TweenTesting::SceneFixture {
protected:
    float value = 0.0f;  // a plain tweened number
    Tween ValueTo(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

}  // namespace

// Out-quad at half time is 1 - 0.5 × 0.5 = 0.75, hence 7.5 of 10. Stopping at frame 59 and again
// at 60 shows that the tween ends neither a frame early nor a frame late.
TEST_F(TweenTest, MoveEndsOnTimeWithTheDefaultOutQuadEase) {
    long long completedOn = -1;
    Tween move = Tweens::Move(transform, {10.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] {
        completedOn = Frame();
    });
    Frames(30);
    EXPECT_NEAR(transform.Position().x, 7.5f, 1e-3f);  // out-quad at half time
    Frames(29);
    EXPECT_EQ(completedOn, -1);
    EXPECT_TRUE(move.IsPlaying());
    Frames(1);
    EXPECT_EQ(completedOn, 60);
    EXPECT_EQ(transform.Position(), (Vector3{10.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, StartValueIsCapturedWhenTheDelayEnds) {
    long long startedOn = -1;
    Tweens::MoveX(transform, 10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] {
        startedOn = Frame();
    });
    Frames(20);
    EXPECT_EQ(transform.Position().x, 0.0f);
    transform.SetPosition({4.0f, 0.0f, 0.0f});  // moved during the delay
    // Frame 45 is 0.25 s after the delay ended at frame 30, half of the tween: 4 + 6 × 0.5 = 7.
    Frames(25);
    EXPECT_EQ(startedOn, 30);
    EXPECT_NEAR(transform.Position().x, 7.0f, 1e-3f);  // halfway from 4, not from 0
}

TEST_F(TweenTest, TimeScaleZeroStandsStillUnlessTheTweenRunsOnRealTime) {
    GameObject& other = scene.CreateGameObject("RealTime");
    Tweens::MoveX(transform, 5.0f, 0.5f);
    // True puts this tween on unscaled time, so it finishes while the other one waits for the time
    // scale to come back.
    Tweens::MoveX(other.transform(), 5.0f, 0.5f).SetUpdate(true);
    scene.Clock().timeScale = 0.0f;
    Frames(60);
    EXPECT_EQ(transform.Position().x, 0.0f);
    EXPECT_TRUE(Tweens::IsTweening(&transform));
    EXPECT_EQ(other.transform().Position().x, 5.0f);
    scene.Clock().timeScale = 1.0f;
    // The stopped second has cost the first tween nothing: it still needs its full 30 frames.
    Frames(30);
    EXPECT_EQ(transform.Position().x, 5.0f);
}

TEST_F(TweenTest, LoopTypesShapeTheSecondRound) {
    // At 1.2 s a linear round has covered 2 of 10. Restart shows 2 again, yoyo comes back down to
    // 10 - 2 = 8, and incremental goes on from the first round's end to 10 + 2 = 12.
    struct Case {
        LoopType type;
        float at1_2s;  // 0.2 s into the second round
        float atEnd;
    };
    for (Case c : {Case{LoopType::Restart, 2.0f, 10.0f}, Case{LoopType::Yoyo, 8.0f, 0.0f},
                   Case{LoopType::Incremental, 12.0f, 20.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        value = 0.0f;
        int steps = 0;
        int completes = 0;
        long long completedOn = -1;
        ValueTo(10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] {
                ++completes;
                completedOn = Frame();
            });
        // The cases share one scene, so the completion frame is measured from the start of each
        // case.
        long long begin = Frame();
        Frames(30);
        EXPECT_NEAR(value, 5.0f, 1e-3f);
        Frames(42);
        EXPECT_NEAR(value, c.at1_2s, 1e-3f);
        Frames(48);
        EXPECT_NEAR(value, c.atEnd, 1e-4f);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(completedOn - begin, 120);
    }
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndWithoutLeavesValues) {
    struct Case {
        bool byTarget;  // Tweens::Kill(target) rather than the handle
        bool complete;
        float expectedX;
    };
    // Both ways of killing, through the handle and through the target, have to act alike. Thirty
    // frames of out-quad leave x at 7.5, and only completion moves it on to 10.
    for (Case c : {Case{false, false, 7.5f}, Case{false, true, 10.0f}, Case{true, false, 7.5f},
                   Case{true, true, 10.0f}}) {
        SCOPED_TRACE(testing::Message() << "byTarget " << c.byTarget << " complete " << c.complete);
        transform.SetPosition(Vector3::Zero());
        int completes = 0;
        int kills = 0;
        Tween move =
            Tweens::MoveX(transform, 10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] {
                ++kills;
            });
        Frames(30);
        if (c.byTarget) {
            EXPECT_EQ(Tweens::Kill(&transform, c.complete), 1);
        } else {
            move.Kill(c.complete);
        }
        EXPECT_NEAR(transform.Position().x, c.expectedX, 1e-3f);
        EXPECT_EQ(completes, c.complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(move.IsActive());
        // Long enough for the rest of the move, so a tween that was still running would change x
        // here.
        Frames(30);
        EXPECT_NEAR(transform.Position().x, c.expectedX, 1e-3f);
    }
}

// An endless loop has no last round to jump to, so Complete shows the end value of a forward
// round. For this yoyo that is 10, although it was on its way back to 0.
TEST_F(TweenTest, CompletingAnEndlessLoopShowsTheEndValues) {
    int completes = 0;
    Tween pulse =
        ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completes;
        });
    Frames(90);  // halfway back down
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_TRUE(std::isinf(pulse.Duration()));
    pulse.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(pulse.IsActive());
}

// The relative move reads its 1 as an offset, so it ends at 2 + 1 = 3. From swaps the ends of the
// scale tween: it starts at the given 0 and plays back to the scale the object had before, 1.
TEST_F(TweenTest, RelativeAddsToTheStartAndFromPlaysTowardsTheCurrentValue) {
    transform.SetLocalPosition({2.0f, 0.0f, 0.0f});
    Tweens::LocalMove(transform, {1.0f, 0.0f, 0.0f}, 0.5f).SetRelative();
    Tweens::Scale(transform, 0.0f, 0.5f).From();
    EXPECT_EQ(transform.LocalScale(), Vector3::Zero());  // From applies its value at once
    Frames(30);
    EXPECT_EQ(transform.LocalPosition(), (Vector3{3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(transform.LocalScale(), Vector3::One());
}

// From 350 to 10 degrees the short way is 20 degrees through 0, so halfway is the identity; the
// long way would pass through 180. As an orientation 360 degrees equals none at all, so only a
// relative tween that keeps the angle as given can be at 180 halfway.
TEST_F(TweenTest, RotationsTurnTheShortWayOrSpinAsGivenWhenRelative) {
    transform.SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    Tweens::LocalRotate(transform, Vector3{0.0f, 0.0f, 10.0f}, 1.0f).SetEase(Ease::Linear);
    GameObject& spinner = scene.CreateGameObject("Spinner");
    Tweens::Rotate(spinner.transform(), Vector3{0.0f, 0.0f, 360.0f}, 1.0f)
        .SetRelative()
        .SetEase(Ease::Linear);
    Frames(30);
    EXPECT_LT(Quaternion::Angle(transform.LocalRotation(), Quaternion::Identity()), 0.1f);
    EXPECT_LT(Quaternion::Angle(spinner.transform().Rotation(), Quaternion::Euler(0, 0, 180)),
              0.1f);
    Frames(30);
    EXPECT_LT(Quaternion::Angle(transform.LocalRotation(), Quaternion::Euler(0, 0, 10)), 0.01f);
    EXPECT_LT(Quaternion::Angle(spinner.transform().Rotation(), Quaternion::Identity()), 0.01f);
}

TEST_F(TweenTest, IntegerColourAndFadeTweens) {
    int coins = 0;
    Tweens::To([&] { return coins; }, [&](int v) { coins = v; }, 10, 0.4f).SetEase(Ease::Linear);
    Color tint = Color::White();
    Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color::Red(), 0.5f)
        .SetEase(Ease::Linear);
    Color label{0.2f, 0.4f, 0.6f, 1.0f};
    Tweens::Fade([&] { return label; }, [&](Color c) { label = c; }, 0.0f, 0.5f);
    // Frame 12 is 0.2 s, half of the coin tween. The summed steps may land slightly under one
    // half, where cutting off the fraction would give 4 instead of 5.
    Frames(12);
    EXPECT_EQ(coins, 5);
    Frames(3);
    EXPECT_NEAR(tint.g, 0.5f, 1e-3f);
    // White and red share a full red channel, so it must not drift while green and blue fall.
    EXPECT_EQ(tint.r, 1.0f);
    Frames(15);
    EXPECT_EQ(coins, 10);
    EXPECT_EQ(tint, Color::Red());
    // Fade changes the alpha alone; the other three channels keep their exact values.
    EXPECT_EQ(label, (Color{0.2f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(TweenTest, PauseRestartAndProgress) {
    // Auto-kill is off because the test still asks and restarts the tween after its end.
    Tween move =
        Tweens::MoveX(transform, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2).SetAutoKill(false);
    EXPECT_EQ(move.Duration(), 2.0f);
    // Passing false leaves the loops out: one round instead of both. The percentages follow the
    // same rule, so 0.5 s is 0.25 of the whole and 0.5 of the round.
    EXPECT_EQ(move.Duration(false), 1.0f);
    Frames(30);
    EXPECT_NEAR(move.Elapsed(), 0.5f, 1e-4f);
    EXPECT_NEAR(move.ElapsedPercentage(), 0.25f, 1e-4f);
    EXPECT_NEAR(move.ElapsedPercentage(false), 0.5f, 1e-4f);
    move.Pause();
    Frames(30);
    EXPECT_NEAR(transform.Position().x, 5.0f, 1e-3f);
    EXPECT_FALSE(move.IsPlaying());
    move.Play();
    // With the 30 frames before the pause this makes 120 played frames, the two rounds; the paused
    // ones do not count.
    Frames(90);
    EXPECT_EQ(transform.Position().x, 10.0f);
    EXPECT_TRUE(move.IsActive());  // no auto-kill: kept at the end
    EXPECT_TRUE(move.IsComplete());
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(move.CompletedLoops(), 2);
    move.Restart();
    // Restart writes the start value at once, before another frame is stepped.
    EXPECT_EQ(transform.Position().x, 0.0f);
    Frames(30);
    EXPECT_NEAR(transform.Position().x, 5.0f, 1e-3f);
}

TEST_F(TweenTest, HandlesAreSafeAfterTheTweenDies) {
    Tween empty;
    // A handle without a tween accepts the calls and keeps returning something to chain on.
    empty.SetEase(Ease::InQuad).SetDelay(1.0f).Pause().Restart().Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0.0f);

    Tween move = Tweens::MoveX(transform, 1.0f, 0.1f);
    // Copies refer to the same tween, so this one turns inactive when the tween ends after its 6
    // frames.
    Tween copy = move;
    Frames(6);
    EXPECT_FALSE(copy.IsActive());
    // A dead tween cannot be brought back: x stays at its end value through the next frames.
    copy.Restart().Play().SetLoops(3);
    copy.Complete();
    Frames(6);
    EXPECT_EQ(transform.Position().x, 1.0f);

    Tween orphan;
    {
        // The orphan belongs to this scene, which became current on creation. Its handle outlives
        // the scene, and asking or killing afterwards has to cope with the player being gone.
        Scene other;
        GameObject& g = other.CreateGameObject("Gone");
        orphan = Tweens::Move(g.transform(), Vector3::One(), 1.0f);
        other.Step(TweenTesting::kStep);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
}

// The y tween was made first and has taken its sixth step of 0.1 when the x tween completes in the
// same pass and kills it, which leaves y at 0.6. The tween made in that callback gets no step from
// the pass that is under way.
TEST_F(TweenTest, CallbacksMayCreateAndKillTweensMidFrame) {
    Tween other = Tweens::MoveY(transform, 6.0f, 1.0f).SetEase(Ease::Linear);
    Tween spawned;
    Tweens::MoveX(transform, 1.0f, 0.1f).OnComplete([&] {
        other.Kill();
        spawned = Tweens::MoveZ(transform, 3.0f, 0.1f);
    });
    // Declared before it is assigned because the callback captures it by reference; by the first
    // step it holds the tween.
    Tween self;
    self = ValueTo(1.0f, 1.0f).OnUpdate([&] { self.Kill(); });
    Frames(6);
    EXPECT_FALSE(other.IsActive());
    EXPECT_NEAR(transform.Position().y, 0.6f, 1e-3f);  // left where the kill found it
    EXPECT_TRUE(spawned.IsActive());
    EXPECT_EQ(transform.Position().z, 0.0f);  // a tween made during the pass starts next frame
    EXPECT_FALSE(self.IsActive());
    EXPECT_GT(value, 0.0f);
    EXPECT_LT(value, 0.1f);  // moved exactly once
    Frames(6);
    EXPECT_EQ(transform.Position().z, 3.0f);
}

TEST_F(TweenTest, BadSettingsLogAndFallBack) {
    Engine::Testing::LogCapture errors;
    Tween instant = Tweens::MoveX(transform, 4.0f, -1.0f);
    EXPECT_TRUE(errors.Mentions("duration"));
    Tween none = Tweens::To(
        std::function<float()>(), [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(errors.Mentions("getter"));
    // A loop count of -3 falls back to a single round, so the duration is 1 and not endless as
    // with -1.
    Tween loops = Tweens::MoveY(transform, 1.0f, 1.0f).SetLoops(-3).SetDelay(-2.0f);
    EXPECT_EQ(loops.Duration(), 1.0f);
    Frames(1);
    EXPECT_EQ(transform.Position().x, 4.0f);  // no duration: done on the first frame
    EXPECT_FALSE(instant.IsActive());
    size_t before = errors.ErrorCount();
    loops.SetDelay(1.0f).SetRelative().From();
    // Delay, relative and From each shape the start of a tween, so each is refused and logged once
    // it has begun. The tween itself plays on.
    EXPECT_EQ(errors.ErrorCount(), before + 3);
    EXPECT_TRUE(errors.Mentions("already started"));
    EXPECT_TRUE(loops.IsPlaying());
}

TEST_F(TweenTest, RoutinesCanWaitForATween) {
    struct Host : Component {};
    Host& host = object.AddComponent<Host>();
    long long resumedOn = -1;
    Tween move = Tweens::MoveX(transform, 1.0f, 0.25f);
    // Kept in a variable because the coroutine reaches its captures through the lambda object,
    // which therefore has to live until the routine is done.
    auto wait = [&]() -> Routine {
        co_await move.WaitForCompletion();
        resumedOn = Frame();
    };
    host.StartCoroutine(wait());
    Frames(20);
    EXPECT_EQ(resumedOn, 16);  // the tween ends in frame 15's tween pass, after the routines
}
