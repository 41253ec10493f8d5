// Sequences: layout (append, join, intervals, callbacks), timing, loops, kill and complete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTesting.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;

namespace {

// Lays out sequences on the fixture's one transform, steps the scene at 60 frames per second and
// compares positions and callback times with values worked out from the timeline. Callbacks made
// by Mark write their name and the current frame into a shared trace, so one comparison covers
// both the order and the timing. The linear helpers keep the arithmetic simple: a tween's share of
// its time is its share of the way. Tests that use the library's default ease expect out-quad
// values instead.
class SequenceTest : public TweenTesting::SceneFixture {
protected:
    std::vector<std::string> trace;
    // The frame is read when the callback runs, not when Mark is called. The name is captured by
    // copy because the argument is usually a temporary that is gone by then.
    std::function<void()> Mark(const std::string& what) {
        return [this, what] { trace.push_back(what + "@" + std::to_string(Frame())); };
    }
    Tween LinearX(float end, float duration) {
        return Tweens::MoveX(transform, end, duration).SetEase(Ease::Linear);
    }
    Tween LinearY(float end, float duration) {
        return Tweens::MoveY(transform, end, duration).SetEase(Ease::Linear);
    }
};

}  // namespace

TEST_F(SequenceTest, JoinAndIntervalEndAtTheSummedTime) {
    // The timeline is x from 0 to 0.5 s with the scale joined at 0, the interval up to 0.75 s,
    // then y up to 1.25 s. The joined tween is shorter than the move and adds nothing to the
    // length; 1.25 s is 75 frames.
    Sequence s = Tweens::NewSequence()
                     .Append(LinearX(5.0f, 0.5f))
                     .Join(Tweens::Scale(transform, 2.0f, 0.25f))
                     .AppendInterval(0.25f)
                     .Append(LinearY(3.0f, 0.5f));
    s.OnComplete(Mark("complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    Frames(15);
    EXPECT_EQ(transform.LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));  // ran with the first move
    EXPECT_NEAR(transform.Position().x, 2.5f, 1e-3f);
    // Frame 44 is 0.733 s, just short of the 0.75 s at which the y move begins.
    Frames(29);
    EXPECT_EQ(transform.Position(), (Vector3{5.0f, 0.0f, 0.0f}));  // in the interval
    Frames(30);
    EXPECT_TRUE(trace.empty());
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"complete@75"}));
    EXPECT_EQ(transform.Position(), (Vector3{5.0f, 3.0f, 0.0f}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PunchScaleWithATintThenBack) {
    Color colour = Color::White();
    auto get = [&] { return colour; };
    auto set = [&](Color c) { colour = c; };
    Tweens::NewSequence()
        .Append(Tweens::Scale(transform, 1.3f, 0.5f).SetEase(Ease::OutQuad))
        .Join(Tweens::To(get, set, Color::Red(), 0.5f))
        .Append(Tweens::Scale(transform, 1.0f, 0.5f).SetEase(Ease::OutQuad))
        .Join(Tweens::To(get, set, Color::White(), 0.5f))
        .OnComplete(Mark("complete"));
    Frames(15);
    // A quarter second is half of the first tween, where out-quad gives 0.75: 1 + 0.3 × 0.75 =
    // 1.225.
    EXPECT_NEAR(transform.LocalScale().x, 1.225f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(transform.LocalScale().x, 1.3f, 1e-4f);
    EXPECT_NEAR(colour.g, 0.0f, 1e-4f);  // red (the way back has only just begun)
    EXPECT_EQ(colour.r, 1.0f);
    Frames(30);
    EXPECT_EQ(transform.LocalScale(), Vector3::One());
    EXPECT_EQ(colour, Color::White());
    EXPECT_EQ(trace, (std::vector<std::string>{"complete@60"}));
}

// The second move has to read its start when its turn comes. Had it been read at creation, z would
// start from 0 and stand at -1.5 halfway; read after the first move, it stays at -3 while x and y
// reach the middle, 2.5 and 4, at frame 120.
TEST_F(SequenceTest, LaterTweensStartFromWhereEarlierOnesLeftOff) {
    transform.SetPosition({1.0f, 2.0f, 0.0f});
    Tweens::NewSequence()
        .Append(Tweens::MoveZ(transform, -3.0f, 1.0f).SetEase(Ease::InOutQuad))
        .Append(Tweens::Move(transform, {4.0f, 6.0f, -3.0f}, 2.0f).SetEase(Ease::InOutQuad));
    Frames(60);
    EXPECT_TRUE(Vector3::Approximately(transform.Position(), {1.0f, 2.0f, -3.0f}));
    Frames(60);
    EXPECT_TRUE(Vector3::Approximately(transform.Position(), {2.5f, 4.0f, -3.0f}, 1e-3f))
        << transform.Position();
    Frames(60);
    EXPECT_EQ(transform.Position(), (Vector3{4.0f, 6.0f, -3.0f}));
}

// Before the shift, a sits at 0 s, c at 0.25 s and b at 0.5 s; the prepended half second moves
// them to frames 30, 45 and 60. The order follows the timeline, not the order of the calls, and a
// callback at the very end still runs before OnComplete.
TEST_F(SequenceTest, CallbacksRunWhenThePlayheadCrossesThem) {
    Tweens::NewSequence()
        .AppendCallback(Mark("a"))
        .Append(LinearX(1.0f, 0.5f))
        .AppendCallback(Mark("b"))
        .InsertCallback(0.25f, Mark("c"))
        .PrependInterval(0.5f)  // everything moves half a second later
        .OnComplete(Mark("complete"));
    Frames(60);
    EXPECT_EQ(trace, (std::vector<std::string>{"a@30", "c@45", "b@60", "complete@60"}));
    EXPECT_EQ(transform.Position().x, 1.0f);
}

TEST_F(SequenceTest, YoyoLoopsComeBackInReverseOrder) {
    Sequence s = Tweens::NewSequence()
                     .Append(LinearX(4.0f, 1.0f))
                     .Append(LinearY(2.0f, 1.0f))
                     .SetLoops(2, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(s.Duration(), 4.0f);
    Frames(120);
    EXPECT_TRUE(Vector3::Approximately(transform.Position(), {4.0f, 2.0f, 0.0f}));
    // The way back undoes the y move first: half a second into it y is 1, and one second later y
    // is done and x is halfway, at 2.
    Frames(30);
    EXPECT_TRUE(Vector3::Approximately(transform.Position(), {4.0f, 1.0f, 0.0f}, 1e-3f));
    Frames(60);
    EXPECT_TRUE(Vector3::Approximately(transform.Position(), {2.0f, 0.0f, 0.0f}, 1e-3f));
    Frames(30);
    EXPECT_EQ(transform.Position(), Vector3::Zero());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartWithTheirCallbacks) {
    int rounds = 0;
    Tweens::NewSequence()
        .Append(LinearX(4.0f, 1.0f))
        .Append(LinearY(2.0f, 1.0f))
        .InsertCallback(0.5f, Mark("half"))
        .SetLoops(2)
        .OnStepComplete([&] { ++rounds; });
    // One frame before the end of the two-second round, so y has had 59 of its 60 steps.
    Frames(119);
    EXPECT_NEAR(transform.Position().y, 2.0f * 59.0f / 60.0f, 1e-3f);
    EXPECT_EQ(rounds, 0);
    Frames(2);  // over the round boundary: back to the start values, then on again
    EXPECT_EQ(rounds, 1);
    EXPECT_NEAR(transform.Position().x, 4.0f / 60.0f, 1e-3f);
    EXPECT_EQ(transform.Position().y, 0.0f);
    Frames(119);
    // The inserted callback runs once in each round: 0.5 s is frame 30, and frame 120 + 30 in the
    // second round.
    EXPECT_EQ(trace, (std::vector<std::string>{"half@30", "half@150"}));
    // The last round counts as a step too, not only the one followed by another.
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(transform.Position(), (Vector3{4.0f, 2.0f, 0.0f}));
}

TEST_F(SequenceTest, KillWithCompletionJumpsEveryTweenToItsEnd) {
    // Both passes share one scene and its frame count goes on, so the expected trace is built from
    // Frame() rather than from fixed numbers.
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        transform.SetPosition(Vector3::Zero());
        trace.clear();
        Tween first = Tweens::MoveX(transform, 4.0f, 1.0f);
        Sequence s = Tweens::NewSequence()
                         .Append(first)
                         .Append(Tweens::MoveY(transform, 2.0f, 1.0f))
                         .AppendCallback(Mark("end-callback"));
        s.OnComplete(Mark("complete"));
        Frames(30);
        s.Kill(complete);
        // Thirty frames are half of the first move, where the default out-quad gives 0.75 × 4 = 3.
        // With completion the y move, which has not begun, goes to its end as well.
        Vector3 expected = complete ? Vector3{4.0f, 2.0f, 0.0f} : Vector3{3.0f, 0.0f, 0.0f};
        EXPECT_TRUE(Vector3::Approximately(transform.Position(), expected, 1e-3f));
        std::vector<std::string> expectedTrace;
        // Completing passes over the rest of the timeline, so the callback at its end runs before
        // OnComplete, both within the Kill call.
        if (complete)
            expectedTrace = {"end-callback@" + std::to_string(Frame()),
                             "complete@" + std::to_string(Frame())};
        EXPECT_EQ(trace, expectedTrace);
        EXPECT_FALSE(s.IsActive());
        EXPECT_FALSE(first.IsActive());
        // Enough frames for the rest of the first move, so a tween that survived the kill would
        // show here.
        Frames(60);
        EXPECT_TRUE(Vector3::Approximately(transform.Position(), expected, 1e-3f));
    }
}

TEST_F(SequenceTest, NestedTweensMoveOnlyWithTheirSequence) {
    Engine::Testing::LogCapture errors;
    Tween inner = LinearX(4.0f, 1.0f);
    Sequence s = Tweens::NewSequence().Append(inner);
    s.Pause();
    Frames(30);
    EXPECT_EQ(transform.Position().x, 0.0f);
    // Playing a nested tween by itself is refused with an error; the position halfway below shows
    // that it started only with s.Play().
    inner.Play();
    EXPECT_TRUE(errors.Mentions("inside a sequence"));
    EXPECT_EQ(Tweens::Kill(&transform), 0);  // left to the sequence
    EXPECT_TRUE(inner.IsActive());
    s.Play();
    Frames(30);
    EXPECT_NEAR(transform.Position().x, 2.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(transform.Position().x, 4.0f);
    EXPECT_FALSE(inner.IsActive());
}

// The outer ease bends the time of the whole timeline, not the values of the tweens. At frame 60
// half the time has passed, in-quad makes that 0.25, and 0.25 × 2 s = 0.5 s is where the inner x
// move ends and y begins. The total length stays 2 s.
TEST_F(SequenceTest, SequencesNestAndTheirOwnEaseReshapesTheTimeline) {
    Sequence inner = Tweens::NewSequence().Append(LinearX(1.0f, 0.5f)).Append(LinearY(1.0f, 0.5f));
    Sequence outer = Tweens::NewSequence()
                         .Append(inner)
                         .Append(Tweens::MoveZ(transform, 1.0f, 1.0f).SetEase(Ease::Linear))
                         .SetEase(Ease::InQuad);
    outer.OnComplete(Mark("complete"));
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    Frames(60);  // half the time, a quarter of the timeline under in-quad
    EXPECT_NEAR(transform.Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(transform.Position().y, 0.0f, 1e-4f);
    Frames(60);
    EXPECT_EQ(transform.Position(), Vector3::One());
    EXPECT_EQ(trace, (std::vector<std::string>{"complete@120"}));
}

TEST_F(SequenceTest, LayoutMistakesAreRefusedWithAnError) {
    Engine::Testing::LogCapture errors;
    Tween running = LinearY(1.0f, 1.0f);
    // One frame is enough to start the tween, and a started tween can no longer be taken into a
    // sequence.
    Frames(1);
    Sequence s = Tweens::NewSequence();
    s.Append(running);
    EXPECT_TRUE(errors.Mentions("already running"));
    s.Append(Tween());
    EXPECT_TRUE(errors.Mentions("no tween"));
    s.Append(s);
    EXPECT_TRUE(errors.Mentions("itself"));
    Tween shared = LinearX(1.0f, 1.0f);
    s.Append(shared);
    // The first sequence keeps the shared tween; the refused Append leaves its layout alone, so s
    // still lasts 1 s.
    Tweens::NewSequence().Append(shared);
    EXPECT_TRUE(errors.Mentions("already in a sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

    // This frame starts s and with it closes its layout.
    Frames(1);
    s.AppendInterval(1.0f);
    EXPECT_TRUE(errors.Mentions("already started"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // s began one frame after the lone y tween, so its 60th frame is the test's 61st: 1 + 1 + 59.
    Frames(59);
    EXPECT_EQ(transform.Position(), (Vector3{1.0f, 1.0f, 0.0f}));  // both tweens still ran
}
