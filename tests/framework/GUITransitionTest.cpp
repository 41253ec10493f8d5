// Show and hide transitions of a GUI: scripted moves, turns and zooms of the canvas's top
// elements, animation clips, and the rules that call a transition off.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/Visual/AnimationPlayer.h"
#include "framework/GUI/GUIAnimPresets.h"
#include "framework/GUI/GUIBase.h"
#include "framework/GUI/ScreenHandler.h"
#include "support/LogCapture.h"

using namespace Corvane::GUI;
using Engine::AnimationCurve;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Writes down its notifications and where the panel stood when the hide ended.
class TransitionView : public GUIBase {
    UNJAM_COMPONENT(TransitionView)
public:
    // Kept in order and compared as a whole list, so a repeated or unexpected notification fails a
    // test just as a lacking one does.
    std::vector<std::string> calls;
    Vector3 panelAtEndHidding;
    bool activeAtEndHidding = false;

    void OnEndShowing() override { calls.push_back("EndShowing"); }
    // Takes its readings inside the notification because a look at the view afterwards could not
    // tell whether the layout was restored before or after the view was disabled. The lookup needs
    // a child named "Panel", which BuildView provides.
    void OnEndHidding() override {
        calls.push_back("EndHidding");
        const GameObject* panel = gameObject().Find("Panel");
        panelAtEndHidding = panel->transform().LocalPosition();
        activeAtEndHidding = gameObject().ActiveInHierarchy();
    }
};

// Two top elements with distinct poses, one object that is no interface element, and an
// animation player for clip transitions.
void BuildView(GameObject& root) {
    // Title gets a turn of 30 degrees and a scale of 2 so that a transition which replaced the
    // built pose instead of combining with it would show: a quarter turn must give 120 degrees,
    // not 90, and a zoom of 0.6 must give 1.2, not 0.6.
    Engine::Scene& scene = root.GetScene();
    root.AddComponent<Engine::Canvas>();
    auto& view = root.AddComponent<TransitionView>();
    view.animController = &root.AddComponent<Engine::AnimationPlayer>();
    GameObject& panel = scene.CreateGameObject("Panel", &root);
    panel.AddComponent<Engine::RectTransform>();
    panel.transform().SetLocalPosition({0, 40, 0});
    GameObject& title = scene.CreateGameObject("Title", &root);
    title.AddComponent<Engine::RectTransform>();
    title.transform().SetLocalPosition({100, -200, 0});
    title.transform().SetLocalEulerAngles({0, 0, 30});
    title.transform().SetLocalScale({2, 2, 1});
    // Has no RectTransform, which is what keeps it out of the moves; the slide test expects it to
    // stay at (5, 5, 5).
    scene.CreateGameObject("Helper", &root).transform().SetLocalPosition({5, 5, 5});
}

struct Pose {
    Vector3 position;
    Engine::Quaternion rotation;
    Vector3 scale;
};

class GUITransitionTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    // The screen size is static state shared by the whole test program, so it is set on the way in
    // and again on the way out; otherwise a window size chosen by one slide case would carry over
    // into the next test.
    GUITransitionTest() { Engine::Screen::SetSize(1080, 1920); }
    ~GUITransitionTest() override { Engine::Screen::SetSize(1080, 1920); }

    // Leaves the curves and the kinds of transition to each test and does not build the GUI, so a
    // test can still change the settings or the screen size before Init or Show.
    void SetUp() override {
        Engine::Prefabs::Register("Test/TransitionView", BuildView);
        handler = &scene.CreateGameObject("Handlers").AddComponent<ScreenHandler>();
        handler->guiPrefabObj = "Test/TransitionView";
        handler->guiAnimType = GUIAnimationType::Scripting;
    }

    // Advances in whole frames, and the summed float time can cost one frame more than expected:
    // 0.25 s is 15 frames, or 16 if rounding leaves t just below the limit. Tests therefore check
    // well before or well after a transition's end, not right on it.
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            scene.Step(kFrame);
    }
    // Valid once Init or Show has built the GUI; the result is dereferenced without a check. It
    // still works after a hide, since the view is disabled and not destroyed.
    TransitionView& View() { return *handler->GetGUI<TransitionView>(); }
    GameObject& Element(const char* name) { return *handler->GuiObject()->Find(name); }
    // Copies the values, so a snapshot taken before a transition stays unchanged while the
    // elements move. The order is fixed: element 0 in a failure message is Panel, element 1 is
    // Title.
    std::vector<Pose> TopPoses() {
        std::vector<Pose> poses;
        for (const char* name : {"Panel", "Title"}) {
            const Engine::Transform& t = Element(name).transform();
            poses.push_back({t.LocalPosition(), t.LocalRotation(), t.LocalScale()});
        }
        return poses;
    }
    static void ExpectSame(const std::vector<Pose>& a, const std::vector<Pose>& b) {
        // Stops here on a mismatch, so the loop cannot index past the end of b.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            // Compared exactly, without a tolerance: the end of a transition has to put back the
            // built values themselves, not a sum that lands close to them.
            EXPECT_EQ(a[i].position, b[i].position) << "element " << i;
            // Quaternions are normalised on every set: equal up to rounding.
            EXPECT_LT(Engine::Quaternion::Angle(a[i].rotation, b[i].rotation), 1e-3f)
                << "element " << i;
            EXPECT_EQ(a[i].scale, b[i].scale) << "element " << i;
        }
    }

    Engine::Scene scene;
    ScreenHandler* handler = nullptr;
};

struct SlideCase {
    int width, height;
    float screenWidth;  // one screen, in canvas units
};

class SlideAtWindowSize : public GUITransitionTest,
                          public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideAtWindowSize, MoveHorizontalSlidesInFromOneScreenWidthAndEndsAtTheBuiltLayout) {
    Engine::Screen::SetSize(GetParam().width, GetParam().height);
    handler->showAnim = GUIAnimShowHide::MoveHorizontal;
    // Falls from 1 to 0 in half a second. The value is multiplied by the screen width and added to
    // the built x, so at width 1080 Title starts at 100 + 1080 = 1180 and ends at 100.
    handler->showCurve = AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f);
    ASSERT_TRUE(handler->Init());
    const std::vector<Pose> built = TopPoses();

    ASSERT_TRUE(handler->Show());
    EXPECT_EQ(handler->Status(), GUIStatus::Showing);
    const float w = GetParam().screenWidth;
    // No frame has run since Show, so the first pose must be applied by Show itself; otherwise the
    // built layout would be visible before the slide.
    EXPECT_EQ(Element("Panel").transform().LocalPosition(), Vector3(w, 40, 0));
    EXPECT_EQ(Element("Title").transform().LocalPosition(), Vector3(100 + w, -200, 0));
    EXPECT_EQ(Element("Helper").transform().LocalPosition(), Vector3(5, 5, 5));  // not a target

    RunFor(0.25f);
    // Half of the 0.5 s has passed, so the offset is near 0.5 * w, or 540 of 1080. The band from
    // 0.3 to 0.7 leaves room for a frame more or less.
    const float halfway = Element("Panel").transform().LocalPosition().x;
    EXPECT_GT(halfway, 0.3f * w);
    EXPECT_LT(halfway, 0.7f * w);
    EXPECT_EQ(handler->Status(), GUIStatus::Showing);

    RunFor(0.3f);
    EXPECT_EQ(handler->Status(), GUIStatus::Showed);
    ExpectSame(TopPoses(), built);
    EXPECT_EQ(View().calls, std::vector<std::string>{"EndShowing"});
}

// The widths fit a canvas that is always 1920 units high: 540 * 1920 / 960 = 1080, and 2160 * 1920
// / 1920 = 2160. The last row would fail if the canvas were fitted to the width or the slide used
// a constant 1080.
INSTANTIATE_TEST_SUITE_P(Windows, SlideAtWindowSize,
                         ::testing::Values(SlideCase{1080, 1920, 1080.0f},
                                           SlideCase{540, 960, 1080.0f},  // half-size window
                                           SlideCase{2160, 1920, 2160.0f}),
                         [](const auto& row) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // suffixes, hence names such as "540x960".
                             return std::to_string(row.param.width) + "x" +
                                    std::to_string(row.param.height);
                         });

TEST_F(GUITransitionTest, HideEndsInTheBuiltLayoutJustBeforeTheViewIsDisabled) {
    handler->showAnim = GUIAnimShowHide::Direct;
    handler->hideAnim = GUIAnimShowHide::MoveVertical;
    handler->hideCurve = AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f);  // up and away
    // Init is not called here: Show builds the GUI itself when needed.
    ASSERT_TRUE(handler->Show());
    EXPECT_EQ(handler->Status(), GUIStatus::Showed);  // Direct: at once
    const std::vector<Pose> built = TopPoses();

    handler->Hide();
    RunFor(0.15f);
    EXPECT_EQ(handler->Status(), GUIStatus::Hiding);
    // At half of 0.3 s the offset is about 0.5 * 1920 = 960, which puts Panel near y = 1000, well
    // above the bound of 616.
    EXPECT_GT(Element("Panel").transform().LocalPosition().y, 40 + 0.3f * 1920);

    RunFor(0.25f);
    EXPECT_EQ(handler->Status(), GUIStatus::Hidden);
    EXPECT_EQ(View().panelAtEndHidding, Vector3(0, 40, 0));
    EXPECT_TRUE(View().activeAtEndHidding);
    EXPECT_FALSE(handler->GuiObject()->ActiveSelf());
    ExpectSame(TopPoses(), built);
}

// The first pose of each kind, and the built layout at the end.
struct KindCase {
    GUIAnimShowHide kind;
    AnimationCurve curve;
    // Called between Show and the first frame, with a function per row because each kind changes a
    // different part of the pose.
    std::function<void(GameObject& panel, GameObject& title)> expectFirstPose;
};

class TransitionKind : public GUITransitionTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TransitionKind, StartsOnTheCurveAndEndsExactlyBuilt) {
    handler->showAnim = GetParam().kind;
    handler->showCurve = GetParam().curve;
    ASSERT_TRUE(handler->Init());
    const std::vector<Pose> built = TopPoses();
    ASSERT_TRUE(handler->Show());
    GetParam().expectFirstPose(Element("Panel"), Element("Title"));
    // Outlasts the 0.4 s curves in the table by about twelve frames.
    RunFor(0.6f);
    EXPECT_EQ(handler->Status(), GUIStatus::Showed);
    ExpectSame(TopPoses(), built);
}

Vector3 Euler(GameObject& g) {
    return g.transform().LocalEulerAngles();
}
// Angles are read back from a quaternion and scales are products, so both carry rounding errors
// that an exact comparison would reject.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TransitionKind,
    ::testing::Values(
        KindCase{GUIAnimShowHide::MoveVertical, AnimationCurve::Linear(0, -1, 0.4f, 0),
                 [](GameObject& panel, GameObject&) {
                     // A curve value of -1 is one screen height downwards: 40 - 1920 = -1880.
                     EXPECT_EQ(panel.transform().LocalPosition(), Vector3(0, 40 - 1920, 0));
                 }},
        KindCase{GUIAnimShowHide::RotateZ, AnimationCurve::Linear(0, 1, 0.4f, 0),
                 [](GameObject& panel, GameObject& title) {
                     // A curve value of 1 stands for 90 degrees, so the 0.5 in the RotateX row
                     // gives 45.
                     ExpectNear(Euler(panel), {0, 0, 90});
                     ExpectNear(Euler(title), {0, 0, 120});  // added to its own turn
                 }},
        KindCase{GUIAnimShowHide::RotateX, AnimationCurve::Linear(0, 0.5f, 0.4f, 0),
                 [](GameObject& panel, GameObject&) {
                     ExpectNear(Euler(panel), {45, 0, 0});
                 }},
        KindCase{GUIAnimShowHide::Zoom, GUIAnimPresets::PopInCurve(),
                 [](GameObject& panel, GameObject& title) {
                     // The first curve value, 0.6, multiplies the built scale on all three axes, z
                     // included: Title's (2, 2, 1) becomes (1.2, 1.2, 0.6).
                     ExpectNear(panel.transform().LocalScale(), {0.6f, 0.6f, 0.6f});
                     ExpectNear(title.transform().LocalScale(), {1.2f, 1.2f, 0.6f});
                 }},
        // Direct needs no curve and ends at once.
        KindCase{GUIAnimShowHide::Direct, AnimationCurve(), [](GameObject& panel, GameObject&) {
                     EXPECT_EQ(panel.transform().LocalPosition(), Vector3(0, 40, 0));
                 }}));

TEST_F(GUITransitionTest, ACurveWithOneKeyLeavesTheGUIShowingOrHiding) {
    Engine::Testing::LogCapture log;
    handler->showAnim = GUIAnimShowHide::Zoom;
    handler->showCurve = AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}});
    handler->hideAnim = GUIAnimShowHide::MoveHorizontal;  // no keys at all
    ASSERT_TRUE(handler->Show());
    RunFor(1.0f);
    EXPECT_EQ(handler->Status(), GUIStatus::Showing);
    EXPECT_TRUE(View().calls.empty());  // no end notification
    EXPECT_TRUE(log.Mentions("show curve needs at least two keys"));

    // Hide is accepted although the show never finished. The status moves on to Hiding, but with
    // no usable curve nothing ends the hide, so the view stays active.
    handler->Hide();
    RunFor(1.0f);
    EXPECT_EQ(handler->Status(), GUIStatus::Hiding);
    EXPECT_TRUE(View().calls.empty());
    EXPECT_TRUE(handler->GuiObject()->ActiveSelf());
    EXPECT_TRUE(log.Mentions("hide curve needs at least two keys"));
}

TEST_F(GUITransitionTest, TopElementsAddedAfterTheBuildCallTheMoveOff) {
    handler->showAnim = GUIAnimShowHide::MoveHorizontal;
    handler->showCurve = AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f);
    ASSERT_TRUE(handler->Init());
    // Added between Init and Show, so the top elements no longer match those present at the build.
    // It needs the RectTransform to count; without one it would be passed over like Helper.
    GameObject& late = scene.CreateGameObject("Late", handler->GuiObject());
    late.AddComponent<Engine::RectTransform>();

    ASSERT_TRUE(handler->Show());
    // The transition ends at once and the sequence goes on to its end.
    EXPECT_EQ(handler->Status(), GUIStatus::Showed);
    EXPECT_EQ(Element("Panel").transform().LocalPosition(), Vector3(0, 40, 0));
    EXPECT_EQ(View().calls, std::vector<std::string>{"EndShowing"});
}

TEST_F(GUITransitionTest, AnimationClipsPlayByTheirNamesAndLastTheirLength) {
    std::vector<std::string> sampled;
    auto clip = [&sampled](const char* name, float length) {
        // The callback holds a reference to the local list while the handler keeps the clip, so no
        // frame may run after this test's body returns.
        return std::make_shared<Engine::AnimationClip>(
            name, length, false, [&sampled, name](GameObject&, float) { sampled.push_back(name); });
    };
    handler->guiAnimType = GUIAnimationType::AnimationClip;
    handler->showAnimClip = clip("pop", 0.5f);
    handler->hideAnimClip = clip("fold", 0.25f);
    ASSERT_TRUE(handler->Show());
    Engine::AnimationPlayer& player = *View().animController;
    // The player knows the clip by the handler's field name, not by the clip's own name "pop".
    EXPECT_TRUE(player.IsPlaying("showAnimClip"));
    RunFor(0.45f);
    EXPECT_EQ(handler->Status(), GUIStatus::Showing);
    RunFor(0.1f);
    EXPECT_EQ(handler->Status(), GUIStatus::Showed);

    handler->Hide();
    EXPECT_TRUE(player.IsPlaying("hideAnimClip"));
    RunFor(0.2f);
    EXPECT_EQ(handler->Status(), GUIStatus::Hiding);
    RunFor(0.1f);
    EXPECT_EQ(handler->Status(), GUIStatus::Hidden);
    EXPECT_EQ(sampled.front(), "pop");
    EXPECT_EQ(sampled.back(), "fold");

    // Without a clip for the direction the transition ends at once.
    handler->showAnimClip = nullptr;
    ASSERT_TRUE(handler->Show());
    EXPECT_EQ(handler->Status(), GUIStatus::Showed);
}

TEST_F(GUITransitionTest, HidingMidSlideTurnsBackAndStillEndsBuilt) {
    GUIAnimPresets::SlideIn(*handler);
    ASSERT_TRUE(handler->Init());
    // Taken before any movement. If a reversed move started from wherever the elements stood at
    // that moment, part of the interrupted offset would remain and the last comparison would fail.
    const std::vector<Pose> built = TopPoses();
    ASSERT_TRUE(handler->Show());
    RunFor(0.1f);
    handler->Hide();
    RunFor(0.1f);
    EXPECT_EQ(handler->Status(), GUIStatus::Hiding);
    ASSERT_TRUE(handler->Show());
    RunFor(0.5f);
    EXPECT_EQ(handler->Status(), GUIStatus::Showed);
    ExpectSame(TopPoses(), built);
}

}  // namespace
