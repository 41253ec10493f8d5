// Element animations: each kind along its curve, plays and loops in both step modes, forced
// ends, the counting texts, and their wiring to a GUI's show and hide.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/Core/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "framework/GUI/GUIAnimPresets.h"
#include "framework/GUI/GUIAnimation.h"
#include "framework/GUI/GUIBase.h"
#include "framework/GUI/ScreenHandler.h"
#include "support/LogCapture.h"

using namespace Corvane::GUI;
using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Length of one step in seconds. The curve set in SetUp lasts 0.5 s, so one play of it takes about
// 30 steps.
constexpr float kFrame = 1.0f / 60;

// Compares component by component, so a failure names the axis. The tolerance leaves room for
// float error in interpolated poses; tests that expect a value to be put back unchanged use
// EXPECT_EQ instead.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// An element at a known pose under a scaled parent, with a text and an animation on it.
class GUIAnimationTest : public ::testing::Test {
protected:
    // Builds the same start for each test: local position (10, 20, 0), local scale (1, 2, 1) and a
    // linear curve from 0 to 1 over 0.5 s. The uneven scale shows up any code that treats the axes
    // alike, and the expected numbers further down are worked out from these values.
    void SetUp() override {
        GameObject& parent = scene.CreateGameObject("Parent");
        // The parent's scale makes local and world positions differ, which the world-position case
        // needs: without it, writing the world target straight into the local position would pass
        // too.
        parent.transform().SetLocalScale({2, 2, 1});
        element = &scene.CreateGameObject("Element", &parent);
        element->AddComponent<Engine::RectTransform>();
        element->transform().SetLocalPosition({10, 20, 0});
        element->transform().SetLocalScale({1, 2, 1});
        text = &element->AddComponent<Engine::Text>();
        anim = &element->AddComponent<GUIAnimation>();
        anim->textBox = text;
        anim->animCurve = AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
        // Both listeners write into one list, so a test can check the order of the notifications
        // as well as their number. Tests that loop over modes clear the list at the start of each
        // round.
        anim->AnimationBeginEvent.Add([this] { events.push_back("Begin"); });
        anim->AnimationEndEvent.Add([this] { events.push_back("End"); });
        // Runs one frame before the test body, so that plays start on components that have already
        // been through a step.
        scene.Step(kFrame);
    }

    // Steps whole frames until the summed time reaches the request, so it may run slightly longer
    // but not shorter, apart from float rounding. Tests therefore pick times well away from a
    // play's end: 0.25 s and then 0.3 s for a 0.5 s play, and not exactly 0.5 s.
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            scene.Step(kFrame);
    }
    Engine::Transform& T() { return element->transform(); }

    // The scene owns the objects; the raw pointers below point into it and hold good only as long
    // as their objects exist.
    Engine::Scene scene;
    GameObject* element = nullptr;
    Engine::Text* text = nullptr;
    GUIAnimation* anim = nullptr;
    std::vector<std::string> events;
};

// The pose the curve's end value (1) gives each kind, from position (10, 20, 0), scale (1, 2, 1).
struct KindCase {
    const char* name;
    // Sets the kind and the values that kind needs. The curve and the remaining fields stay as the
    // fixture left them.
    std::function<void(GUIAnimation&)> setUp;
    // Checks the pose after a play that keeps its end. It gets the transform and not the
    // animation, so it judges the result on the element itself.
    std::function<void(const Engine::Transform&)> expectEnd;
};

class AnimationKind : public GUIAnimationTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(AnimationKind, EndsOnTheCurveEndAndKeepsItOrReturns) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "isResetPos" : "keep");
        // The pose is set again in each round because the first one leaves the element at the
        // animation's end. Without this the second round would start there, and its expected start
        // values would be wrong.
        T().SetLocalPosition({10, 20, 0});
        T().SetLocalRotation(Engine::Quaternion::Identity());
        T().SetLocalScale({1, 2, 1});
        GetParam().setUp(*anim);
        anim->isResetPos = reset;
        anim->PlayGUIAnimation();
        RunFor(0.25f);
        EXPECT_TRUE(anim->IsPlaying());
        RunFor(0.3f);
        EXPECT_FALSE(anim->IsPlaying());
        if (reset) {
            // Exact equality is meant here: the stored pose has to be put back, not computed again
            // from the curve. The rotation is compared with a tolerance because its Euler angles
            // are derived from a quaternion.
            EXPECT_EQ(T().LocalPosition(), Vector3(10, 20, 0));
            ExpectNear(T().LocalEulerAngles(), {0, 0, 0});
            EXPECT_EQ(T().LocalScale(), Vector3(1, 2, 1));
        } else {
            // With isResetPos off, the pose left behind belongs to the curve's last value, 1, so a
            // move has covered its full distance and a rotation its full angle.
            GetParam().expectEnd(T());
            // The end is where the next play starts from.
            EXPECT_EQ(anim->OriginalPosition(), T().LocalPosition());
            EXPECT_EQ(anim->OriginalScale(), T().LocalScale());
        }
    }
}

// One row per kind. The row's name becomes part of the test name, so it has to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnimationKind,
    ::testing::Values(KindCase{"MoveHorizontal",
                               [](GUIAnimation& a) {
                                   a.animType = GUIAnimType::MoveHorizontal;
                                   a.moveDistance = 300;
                               },
                               [](const Engine::Transform& pose) {
                                   // The distance is added to the start: 10 + 300 x 1 = 310, with
                                   // y left alone.
                                   ExpectNear(pose.LocalPosition(), {310, 20, 0});
                               }},
                      KindCase{"MoveVertical",
                               [](GUIAnimation& a) {
                                   a.animType = GUIAnimType::MoveVertical;
                                   a.moveDistance = -50;
                               },
                               [](const Engine::Transform& pose) {
                                   // A negative distance moves down: 20 - 50 x 1 = -30.
                                   ExpectNear(pose.LocalPosition(), {10, -30, 0});
                               }},
                      KindCase{"MoveToLocalPos",
                               [](GUIAnimation& a) {
                                   a.animType = GUIAnimType::MoveToLocalPos;
                                   a.moveTo = {-40, 60, 0};
                               },
                               [](const Engine::Transform& pose) {
                                   // The target is absolute, not an offset: the element ends on
                                   // moveTo itself, whatever its start was.
                                   ExpectNear(pose.LocalPosition(), {-40, 60, 0});
                               }},
                      // The parent doubles x and y: the element still ends on the world point.
                      KindCase{"MoveToWorldPos",
                               [](GUIAnimation& a) {
                                   a.animType = GUIAnimType::MoveToWorldPos;
                                   a.moveTo = {100, 100, 0};
                               },
                               [](const Engine::Transform& pose) {
                                   // Compares the world position. Under the parent's scale of 2,
                                   // world (100, 100) is local (50, 50), so an animation that took
                                   // moveTo as a local point would end on world (200, 200) and
                                   // fail.
                                   ExpectNear(pose.Position(), {100, 100, 0});
                               }},
                      KindCase{"RotateZ",
                               [](GUIAnimation& a) {
                                   a.animType = GUIAnimType::RotateZ;
                                   a.rotAngle = 45;
                               },
                               [](const Engine::Transform& pose) {
                                   ExpectNear(pose.LocalEulerAngles(), {0, 0, 45});
                               }},
                      KindCase{"RotateX",
                               [](GUIAnimation& a) {
                                   a.animType = GUIAnimType::RotateX;
                                   a.rotAngle = 30;
                               },
                               [](const Engine::Transform& pose) {
                                   ExpectNear(pose.LocalEulerAngles(), {30, 0, 0});
                               }},
                      // scale x zoomScale x (1 + c)
                      KindCase{"Zoom",
                               [](GUIAnimation& a) {
                                   a.animType = GUIAnimType::Zoom;
                                   a.zoomScale = 1.5f;
                               },
                               [](const Engine::Transform& pose) {
                                   // With c = 1 at the curve's end the factor is 1.5 x 2 = 3, so
                                   // the scale (1, 2, 1) becomes (3, 6, 3). z is scaled as well.
                                   ExpectNear(pose.LocalScale(), {3, 6, 3});
                               }}),
    [](const auto& row) { return std::string(row.param.name); });

// Plays the curve from its end to its start, so the element jumps to 10 + 100 = 110 when the play
// begins and slides back to 10.
TEST_F(GUIAnimationTest, ReverseRunsTheCurveBackwards) {
    anim->animType = GUIAnimType::MoveHorizontal;
    anim->moveDistance = 100;
    // Turned off so that the final position comes from the curve's start value, 0. With the reset
    // on, the last check would pass even if the reversed curve ended elsewhere.
    anim->isResetPos = false;
    anim->PlayGUIAnimation({true});  // isReverseAnim
    EXPECT_TRUE(anim->isReverseAnim);
    ExpectNear(T().LocalPosition(), {110, 20, 0});  // starts at the curve's end value
    RunFor(0.25f);
    // About halfway the curve gives 0.5, so x is near 60. The loose bound only proves that the
    // element is moving back.
    EXPECT_LT(T().LocalPosition().x, 100);
    RunFor(0.3f);
    EXPECT_EQ(T().LocalPosition(), Vector3(10, 20, 0));
}

// The list is read by position: reverse, reset, step mode. The three fields end up as true, false,
// true, a mix that would expose two swapped neighbours.
TEST_F(GUIAnimationTest, ParameterFlagsApplyInOrderAndOnlyWhenBoolean) {
    anim->PlayGUIAnimation({true, false, true});
    EXPECT_TRUE(anim->isReverseAnim);
    EXPECT_FALSE(anim->isResetPos);
    EXPECT_TRUE(anim->isPlayCoroutine);
    // None of these holds a bool: a string, an int and an empty any. The int 1 is not converted to
    // true, and the flags from the previous call stay as they were.
    anim->PlayGUIAnimation({std::string("yes"), 1, std::any()});
    EXPECT_TRUE(anim->isReverseAnim);
    EXPECT_FALSE(anim->isResetPos);
    EXPECT_TRUE(anim->isPlayCoroutine);
}

// ScrollInt shows from + c x (to - from) rounded, halves going to the even neighbour.
struct ScrollCase {
    int from, to;
    // The curve value c. It may lie far outside 0 to 1, which the last row uses to go beyond the
    // range of int.
    float value;
    const char* shown;
};

class ScrollIntRounding : public GUIAnimationTest,
                          public ::testing::WithParamInterface<ScrollCase> {};

// Checks the text three times: right after the start, at about 0.5 s, and after the 1 s curve has
// run out. The first two must show the rounded curve value, the last one the target.
TEST_P(ScrollIntRounding, HalfwayValuesGoToTheEvenNeighbour) {
    for (bool stepMode : {false, true}) {
        SCOPED_TRACE(stepMode ? "step mode" : "per frame");
        anim->animType = GUIAnimType::ScrollInt;
        anim->fromInt = GetParam().from;
        anim->toInt = GetParam().to;
        anim->animCurve = AnimationCurve::Constant(0.0f, 1.0f, GetParam().value);
        anim->isPlayCoroutine = stepMode;
        anim->PlayGUIAnimation();
        EXPECT_EQ(text->text, GetParam().shown);
        RunFor(0.5f);
        EXPECT_EQ(text->text, GetParam().shown);
        RunFor(0.6f);
        // The constant curve never reaches 1, so this text cannot come from the curve: in the
        // first row it changes from "2" to "3" at the end.
        EXPECT_EQ(text->text, std::to_string(GetParam().to));  // ends on toInt
    }
}

// The ties cover both directions: 1.5 goes up to 2, 2.5 down to 2, 3.5 up to 4, and -3 + 0.5 x 3 =
// -1.5 goes to -2. The fifth row is no tie: 10 + 0.26 x 10 = 12.6 shows 13. The last would be 1e14
// and is held at the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(Values, ScrollIntRounding,
                         ::testing::Values(ScrollCase{0, 3, 0.5f, "2"},  // 1.5
                                           ScrollCase{0, 5, 0.5f, "2"},  // 2.5
                                           ScrollCase{0, 7, 0.5f, "4"},  // 3.5
                                           ScrollCase{-3, 0, 0.5f, "-2"},
                                           ScrollCase{10, 20, 0.26f, "13"},
                                           ScrollCase{0, 100, 1e12f, "2147483647"}),
                         [](const auto& row) { return "Row" + std::to_string(row.index); });

// The constant 0.5 gives 1 + 0.5 x 3 = 2.5 during the play. The final texts come from the end
// values instead: toFloat after a forward play, fromFloat after a reversed one. Whole numbers are
// shown without decimals.
TEST_F(GUIAnimationTest, ScrollFloatCountsAndReverseEndsOnFrom) {
    anim->animType = GUIAnimType::ScrollFloat;
    anim->fromFloat = 1.0f;
    anim->toFloat = 4.0f;
    anim->animCurve = AnimationCurve::Constant(0.0f, 0.5f, 0.5f);
    anim->PlayGUIAnimation();
    EXPECT_EQ(text->text, "2.5");
    RunFor(0.6f);
    EXPECT_EQ(text->text, "4");
    anim->PlayGUIAnimation({true});
    RunFor(0.6f);
    EXPECT_EQ(text->text, "1");
}

// Three plays of 0.5 s need about 1.5 s. The checks at about 1.2 s and 1.7 s fall on either side
// of that, with room for a few extra frames between plays. Both step modes have to give the same
// result.
TEST_F(GUIAnimationTest, SeveralPlaysRunBeginAndEndOncePerPlay) {
    for (bool stepMode : {false, true}) {
        SCOPED_TRACE(stepMode ? "step mode" : "per frame");
        events.clear();
        anim->animType = GUIAnimType::MoveHorizontal;
        anim->moveDistance = 100;
        anim->playType = GUIAnimPlayType::Several;
        anim->loopCount = 3;
        anim->isPlayCoroutine = stepMode;
        anim->PlayGUIAnimation();
        // The count right after the start still includes the play that is running.
        EXPECT_EQ(anim->PlaysLeft(), 3);
        RunFor(1.2f);
        EXPECT_TRUE(anim->IsPlaying());  // two and a half plays in
        RunFor(0.5f);
        EXPECT_FALSE(anim->IsPlaying());
        EXPECT_EQ(events,
                  (std::vector<std::string>{"Begin", "End", "Begin", "End", "Begin", "End"}));
        // isResetPos keeps its default here, and the expected position is the rest pose: three
        // moves of 100 must not add up.
        EXPECT_EQ(T().LocalPosition(), Vector3(10, 20, 0));
        // Another second passes to show that nothing starts again once the plays are used up:
        // three plays with two notifications each stay at 6.
        RunFor(1.0f);
        EXPECT_EQ(events.size(), 6u);
    }
}

// A loop can only be stopped from outside, so the test forces the end and checks that this sends
// one End, stops the play and sets the end pose.
TEST_F(GUIAnimationTest, ALoopNeverEndsByItselfAndForcingItSetsItsEnd) {
    for (bool stepMode : {false, true}) {
        SCOPED_TRACE(stepMode ? "step mode" : "per frame");
        events.clear();
        anim->animType = GUIAnimType::MoveVertical;
        anim->moveDistance = 40;
        anim->playType = GUIAnimPlayType::Loop;
        anim->isResetPos = false;
        anim->isPlayCoroutine = stepMode;
        // The round before leaves the element at its forced end, (10, 60, 0), so the start is set
        // again for the second mode.
        T().SetLocalPosition({10, 20, 0});
        anim->PlayGUIAnimation();
        RunFor(10.1f);
        EXPECT_TRUE(anim->IsPlaying());
        // About 20 plays fit into 10.1 s, which would give some 40 notifications. The bound of 30
        // allows for frames lost between plays in either mode.
        EXPECT_GE(events.size(), 30u);
        events.clear();
        anim->ForceEndAnim();
        EXPECT_FALSE(anim->IsPlaying());
        EXPECT_EQ(events, std::vector<std::string>{"End"});
        // 20 + 40 = 60, although the loop has run many times with isResetPos off. The plays of one
        // loop therefore start from the same pose and do not add up.
        ExpectNear(T().LocalPosition(), {10, 60, 0});  // the curve's end value
        anim->ForceEndAnim();                          // idle: nothing
        EXPECT_EQ(events.size(), 1u);
    }
}

// A blink hides the element by setting its scale to zero and shows it by giving the rest scale
// back. With a linear 1 s curve and a share of 0.4, the element is visible for roughly the first
// 0.4 s of a play.
TEST_F(GUIAnimationTest, BlinkShowsForItsShareOfEachPlayAndEndsShown) {
    anim->animType = GUIAnimType::Blink;
    anim->showingPercent = 0.4f;
    anim->playType = GUIAnimPlayType::Loop;
    anim->animCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    anim->PlayGUIAnimation();
    EXPECT_EQ(T().LocalScale(), Vector3(1, 2, 1));
    RunFor(0.5f);
    // The curve is at about 0.5 here, past the share of 0.4, so the element is hidden.
    EXPECT_EQ(T().LocalScale(), Vector3(0, 0, 0));
    // Brings the total to about 1.1 s, or 0.1 s into the second play, where the element is visible
    // again.
    RunFor(0.6f);  // into the second play
    EXPECT_EQ(T().LocalScale(), Vector3(1, 2, 1));
    anim->ForceEndAnim();
    EXPECT_EQ(T().LocalScale(), Vector3(1, 2, 1));

    // Reversed, the curve starts at 1, above the share of 0.4, so the play begins in the hidden
    // part. Forcing the end right away then shows that the end does not depend on where the curve
    // was.
    anim->PlayGUIAnimation({true});  // reversed: hidden first
    EXPECT_EQ(T().LocalScale(), Vector3(0, 0, 0));
    anim->ForceEndAnim();
    EXPECT_EQ(T().LocalScale(), Vector3(1, 2, 1));  // a blink always ends shown
}

// Tries two settings that cannot play: no kind, and a curve with a single key, which has no
// length. Neither may send Begin, since no End would follow it.
TEST_F(GUIAnimationTest, NothingPlaysWithoutAKindOrTwoKeys) {
    anim->animType = GUIAnimType::None;
    anim->PlayGUIAnimation();
    anim->animType = GUIAnimType::MoveHorizontal;
    anim->moveDistance = 100;
    // The single key has the value 1, so if it were applied the element would be at x = 110 and
    // the last check would catch it.
    anim->animCurve = AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}});
    anim->PlayGUIAnimation();
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_TRUE(events.empty());
    RunFor(0.2f);
    EXPECT_EQ(T().LocalPosition(), Vector3(10, 20, 0));
}

// With a time scale of 0 the scene still steps its frames, but no scaled time passes. The play has
// to hold its position and then finish its remaining 0.4 s once the clock runs again.
TEST_F(GUIAnimationTest, NothingAdvancesWhileTheClockIsStopped) {
    anim->animType = GUIAnimType::MoveHorizontal;
    anim->moveDistance = 100;
    anim->PlayGUIAnimation();
    RunFor(0.1f);
    const Vector3 at = T().LocalPosition();
    scene.Clock().timeScale = 0.0f;
    RunFor(1.0f);
    EXPECT_EQ(T().LocalPosition(), at);
    scene.Clock().timeScale = 1.0f;
    RunFor(0.5f);
    EXPECT_FALSE(anim->IsPlaying());
}

// A second play must not take the enlarged scale of the running one as its rest scale. Otherwise
// each repeated show would leave the element a little larger.
TEST_F(GUIAnimationTest, PlayingAgainMidPlayStartsFromTheRestPose) {
    GUIAnimation& pulse = GUIAnimPresets::Pulse(*element, 0.5f, 1.0f);
    pulse.PlayGUIAnimation();
    RunFor(0.5f);
    // Makes sure the scale really is away from rest when the second play starts; without that the
    // next checks would prove nothing.
    EXPECT_GT(T().LocalScale().x, 1.3f);
    pulse.PlayGUIAnimation();  // a second show while the first still runs
    EXPECT_EQ(pulse.OriginalScale(), Vector3(1, 2, 1));
    pulse.ForceEndAnim();
    EXPECT_EQ(T().LocalScale(), Vector3(1, 2, 1));
}

// A missing text must neither crash nor block the play: it runs its length, ends normally and
// leaves a log line.
TEST_F(GUIAnimationTest, ACountWithoutATextIsLoggedAndHarmless) {
    // Created before the play so that it is already listening when the message is written.
    Engine::Testing::LogCapture log;
    anim->animType = GUIAnimType::ScrollInt;
    anim->textBox = nullptr;
    anim->PlayGUIAnimation();
    RunFor(0.6f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_TRUE(log.Mentions("without a textBox"));
}

// Checks two presets by their timing: a count from 0 to 250 over 0.8 s, and a pop-in that waits
// 0.2 s before it grows.
TEST_F(GUIAnimationTest, PresetsCountUpAndPopIn) {
    GameObject& label = scene.CreateGameObject("Coins", element);
    Engine::Text& coins = label.AddComponent<Engine::Text>();
    GUIAnimation& count = GUIAnimPresets::CountUp(label, coins, 0, 250, 0.8f);
    count.PlayGUIAnimation();
    EXPECT_EQ(coins.text, "0");
    RunFor(0.4f);
    const int halfway = std::stoi(coins.text);
    // At half the time a linear count would be near 125. A higher number shows the fast start and
    // slow finish, and the upper bound shows it has not finished yet.
    EXPECT_GT(halfway, 125);  // slows towards the end
    EXPECT_LT(halfway, 250);
    RunFor(0.5f);
    EXPECT_EQ(coins.text, "250");

    GameObject& star = scene.CreateGameObject("Star", element);
    GUIAnimation& pop = GUIAnimPresets::PopIn(star, 0.2f);
    pop.PlayGUIAnimation();
    // The star is hidden from the moment of the play, not from the end of its delay, so it does
    // not flash at full size while it waits.
    EXPECT_EQ(star.transform().LocalScale(), Vector3(0, 0, 0));
    RunFor(0.15f);
    ExpectNear(star.transform().LocalScale(), {0, 0, 0}, 1e-5f);  // still waiting its turn
    RunFor(0.5f);
    EXPECT_EQ(star.transform().LocalScale(), Vector3(1, 1, 1));
}

// Clones an element whose animation is running. The copy has to be idle, point at its own text,
// and not report to the listeners of the original.
TEST_F(GUIAnimationTest, ACloneCountsIntoItsOwnTextAndStartsIdle) {
    anim->animType = GUIAnimType::ScrollInt;
    anim->toInt = 9;
    anim->PlayGUIAnimation();
    GameObject& copy = scene.Instantiate(*element);
    auto* cloned = copy.GetComponent<GUIAnimation>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_FALSE(cloned->IsPlaying());
    EXPECT_EQ(cloned->textBox, copy.GetComponent<Engine::Text>());
    cloned->PlayGUIAnimation();
    RunFor(0.6f);
    EXPECT_EQ(cloned->textBox->text, "9");
    // Both animations finish in this time, and the listeners write to the same list. Four entries
    // instead of two would mean that the copy had taken them over.
    EXPECT_EQ(events, (std::vector<std::string>{"Begin", "End"}));  // the original's only
}

// A GUI whose view holds a looping pulse (autoPlay), a count (autoPlay) and an idle move.
class GUIWithAnimationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The view is built by this function when the handler needs it, so the animations do not
        // exist until the first show.
        Engine::Prefabs::Register("Test/AnimatedView", [](GameObject& root) {
            Engine::Scene& world = root.GetScene();
            root.AddComponent<Engine::Canvas>();
            root.AddComponent<GUIBase>();
            GameObject& play = world.CreateGameObject("Play", &root);
            play.AddComponent<Engine::RectTransform>();
            GUIAnimPresets::Pulse(play);
            GameObject& coins = world.CreateGameObject("Coins", &root);
            GUIAnimPresets::CountUp(coins, coins.AddComponent<Engine::Text>(), 0, 40);
            // This animation could play, having a kind and a two-key curve, but nothing asks it to
            // start with the show. It is the counterpart to the two presets.
            GameObject& idle = world.CreateGameObject("Idle", &root);
            auto& move = idle.AddComponent<GUIAnimation>();
            move.animType = GUIAnimType::MoveHorizontal;
            move.moveDistance = 10;
            move.animCurve = AnimationCurve::Linear(0, 0, 1, 1);
        });
        handler = &scene.CreateGameObject("Handlers").AddComponent<ScreenHandler>();
        handler->guiPrefabObj = "Test/AnimatedView";
    }
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            scene.Step(kFrame);
    }
    // Usable only after a show has built the view, and only for names in it: neither the view nor
    // the lookup is checked before it is dereferenced.
    GUIAnimation& Anim(const char* name) {
        return *handler->GuiObject()->Find(name)->GetComponent<GUIAnimation>();
    }

    Engine::Scene scene;
    ScreenHandler* handler = nullptr;
};

// Goes through show, wait and hide twice on the same handler, first without a transition and then
// with the popup zoom. The second round reuses the handler, so it also covers a repeated show in
// which the count has to play again.
TEST_F(GUIWithAnimationsTest, AutoPlayStartsWithTheShowAndTheHideForcesTheEnd) {
    for (GUIAnimationType type : {GUIAnimationType::None, GUIAnimationType::Scripting}) {
        SCOPED_TRACE(type == GUIAnimationType::None ? "no transition" : "popup zoom");
        if (type == GUIAnimationType::Scripting) GUIAnimPresets::PopupZoom(*handler);
        ASSERT_TRUE(handler->Show());
        EXPECT_TRUE(Anim("Play").IsPlaying());
        EXPECT_TRUE(Anim("Coins").IsPlaying());
        EXPECT_FALSE(Anim("Idle").IsPlaying());
        RunFor(3.3f);
        EXPECT_TRUE(Anim("Play").IsPlaying());  // a loop runs as long as the GUI shows
        EXPECT_FALSE(Anim("Coins").IsPlaying());
        EXPECT_EQ(handler->Status(), GUIStatus::Showed);

        RunFor(0.25f);  // mid-pulse
        // Confirms that the pulse is away from its rest scale when the hide comes, so the later
        // check for scale one shows a real return.
        EXPECT_NE(handler->GuiObject()->Find("Play")->transform().LocalScale(), Vector3::One());
        handler->Hide();
        // Leaves time for a transition to finish; the end of the loop is checked once the status
        // is Hidden.
        RunFor(0.3f);
        EXPECT_EQ(handler->Status(), GUIStatus::Hidden);
        EXPECT_FALSE(Anim("Play").IsPlaying());
        EXPECT_EQ(handler->GuiObject()->Find("Play")->transform().LocalScale(), Vector3::One());
        EXPECT_EQ(handler->GuiObject()->Find("Coins")->GetComponent<Engine::Text>()->text, "40");
    }
}

}  // namespace
