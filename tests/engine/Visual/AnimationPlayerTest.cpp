// Animation playback: events at their times and in order, clip ends, loops, restarts, speed
// and time scale, and callbacks that change playback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Visual/AnimationPlayer.h"
#include "support/LogCapture.h"

using namespace Engine;
using Engine::Testing::LogCapture;

namespace {

constexpr float kFrame = 1.0f / 60;

class AnimationTest : public ::testing::Test {
protected:
    Scene scene;
    GameObject& chest = scene.CreateGameObject("Chest");
    AnimationPlayer& anim = chest.AddComponent<AnimationPlayer>();
    std::vector<std::string> fired;      // event names in firing order
    std::vector<long long> firedFrames;  // the frame each fired in
    std::vector<float> sampled;

    // A clip whose events record themselves and whose sampler records the times it was given.
    std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop,
                                        std::vector<std::pair<std::string, float>> events) {
        auto clip = std::make_shared<AnimationClip>(
            name, length, loop, [this](GameObject&, float t) { sampled.push_back(t); });
        for (auto& [eventName, time] : events) {
            clip->AddEvent(eventName, time, [this, n = eventName](GameObject&) {
                fired.push_back(n);
                firedFrames.push_back(scene.Clock().frameCount);
            });
        }
        return clip;
    }

    void Frames(int n, float step = kFrame) {
        for (int i = 0; i < n; ++i)
            scene.Step(step);
    }
};

}  // namespace

TEST_F(AnimationTest, EventsFireOnceInTheFrameThatPassesTheirTime) {
    // Added out of order; the two at 0.5 keep the order they were added in.
    anim.AddClip(
        Clip("Open", 1.0f, false, {{"late", 0.91f}, {"b", 0.51f}, {"a", 0.51f}, {"early", 0.26f}}));
    ASSERT_TRUE(anim.Play("Open"));
    Frames(60 + 5);
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "b", "a", "late"}));
    // Time after frame k is k / 60: 0.26 is passed in frame 16, 0.51 in 31, 0.91 in 55.
    EXPECT_EQ(firedFrames, (std::vector<long long>{16, 31, 31, 55}));
}

TEST_F(AnimationTest, NonLoopingClipEndsOnceAndStops) {
    anim.AddClip(Clip("Pop", 0.5f, false, {{"end", 0.5f}, {"after", 7.0f}}));
    anim.Play("Pop");
    EXPECT_TRUE(anim.IsPlaying("Pop"));
    EXPECT_EQ(sampled.front(), 0.0f);  // posed at the start when played
    Frames(29);
    EXPECT_TRUE(fired.empty());
    EXPECT_NEAR(anim.NormalizedTime(), 29.0f / 30, 1e-4f);
    Frames(2);
    // Events past the end fire at the end too, and the last pose is the clip's end.
    EXPECT_EQ(fired, (std::vector<std::string>{"end", "after"}));
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_FALSE(anim.IsPlaying("Pop"));
    EXPECT_EQ(anim.CurrentState(), "Pop");
    EXPECT_EQ(anim.NormalizedTime(), 1.0f);
    EXPECT_EQ(sampled.back(), 0.5f);
    Frames(60);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(AnimationTest, LoopingClipFiresItsEventsEveryPassEvenWithinOneLongFrame) {
    anim.AddClip(Clip("Spin", 0.25f, true, {{"start", 0.0f}, {"tick", 0.1f}}));
    anim.Play("Spin");
    scene.Step(0.7f);  // passes 0 .. 0.25, 0.25 .. 0.5, and 0.5 .. 0.7
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "tick", "start", "tick", "start", "tick"}));
    EXPECT_TRUE(anim.IsPlaying("Spin"));
    EXPECT_NEAR(anim.NormalizedTime(), 2.8f, 1e-4f);
    EXPECT_NEAR(sampled.back(), 0.2f, 1e-4f);  // samplers get the time within the pass
}

TEST_F(AnimationTest, PlayRestartsAndAnUnknownStateLeavesPlaybackAlone) {
    anim.AddClip(Clip("Idle", 1.0f, false, {{"half", 0.5f}}));
    anim.Play("Idle");
    Frames(40);
    ASSERT_EQ(fired.size(), 1u);

    LogCapture log;
    EXPECT_FALSE(anim.Play("Flying"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Flying"));
    EXPECT_TRUE(anim.IsPlaying("Idle"));

    anim.Play("Idle");  // from the start again, events included
    EXPECT_EQ(anim.NormalizedTime(), 0.0f);
    Frames(40);
    EXPECT_EQ(fired.size(), 2u);

    anim.Stop();
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(anim.NormalizedTime(), 0.0f);
}

TEST_F(AnimationTest, CallbackThatPlaysAnotherStateEndsTheOldPass) {
    auto first = Clip("In", 1.0f, false, {{"later", 0.3f}});
    first->AddEvent("switch", 0.2f, [this](GameObject&) { anim.Play("Out"); });
    anim.AddClip(first);
    anim.AddClip(Clip("Out", 1.0f, false, {{"out", 0.01f}}));
    anim.Play("In");
    scene.Step(0.5f);  // "later" would be passed in this step too, but "In" is gone by then
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(anim.IsPlaying("Out"));
    scene.Step(kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"out"}));
}

TEST_F(AnimationTest, SpeedAndTimeScaleDriveTheClock) {
    auto clip = Clip("Pulse", 1.0f, true, {});
    anim.AddClip(clip);
    AnimationPlayer& menu = scene.CreateGameObject("Menu").AddComponent<AnimationPlayer>();
    menu.AddClip(clip);
    menu.unscaledTime = true;
    anim.Play("Pulse");
    menu.Play("Pulse");

    anim.SetSpeed(2.0f);
    Frames(15);
    EXPECT_NEAR(anim.NormalizedTime(), 0.5f, 1e-4f);

    Time::SetTimeScale(0.0f);  // a paused game: only the menu's animation goes on
    Frames(15);
    EXPECT_NEAR(anim.NormalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(menu.NormalizedTime(), 0.5f, 1e-4f);

    LogCapture log;
    anim.SetSpeed(-1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "speed"));
    EXPECT_EQ(anim.Speed(), 2.0f);
}

TEST_F(AnimationTest, ClipLengthsAndPlayOnEnable) {
    anim.AddClip(Clip("SkipButtonIn", 0.4f, false, {}));
    anim.AddClip(Clip("Shared", 2.0f, false, {}), "SkipButtonOut");  // a state named apart
    EXPECT_EQ(anim.GetClipLength("SkipButtonIn"), 0.4f);
    EXPECT_EQ(anim.GetClipLength("SkipButtonOut"), 2.0f);
    EXPECT_FALSE(anim.HasState("Shared"));
    {
        LogCapture log;
        EXPECT_EQ(anim.GetClipLength("Nope"), 0.0f);
        EXPECT_TRUE(log.Has(LogLevel::Error, "Nope"));
    }

    anim.playOnEnable = "SkipButtonIn";
    anim.SetEnabled(false);
    EXPECT_FALSE(anim.IsPlaying());
    anim.SetEnabled(true);
    EXPECT_TRUE(anim.IsPlaying("SkipButtonIn"));
}
