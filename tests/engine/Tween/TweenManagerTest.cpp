// The scene's tween player: per-target controls, and tweens dying with destroyed objects.
#include <gtest/gtest.h>

#include "TweenTesting.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"

using namespace Engine;

namespace {

// Follows tweens through the scene's manager: which ones die with a destroyed object, which ones a
// target or an id selects, and what the controls do when no scene is current. Counted hangs the
// same two counters on whichever handle it is given, so the tests can tell a tween that completed
// from one that was only killed. Tint gives them a component whose data a tween can work on
// through lambdas.
struct Tint : Component {
    Color color = Color::White();
};

class TweenManagerTest : public TweenTesting::SceneFixture {
protected:
    int completes = 0;
    int kills = 0;
    // A template so that a Sequence comes back as a Sequence and not as a plain Tween.
    template <class Handle>
    Handle Counted(Handle h) {
        h.OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
        return h;
    }
};

}  // namespace

TEST_F(TweenManagerTest, DestroyedTargetsTweensDieWithoutCompleting) {
    GameObject& victim = scene.CreateGameObject("Victim");
    GameObject& child = scene.CreateGameObject("Child", &victim);
    Tint& tint = child.AddComponent<Tint>();
    Tween move = Counted(Tweens::Move(victim.transform(), {5.0f, 0.0f, 0.0f}, 1.0f));
    // The lambdas hold a reference into the component, and only SetTarget tells the manager so.
    // That link lets the tween die with the child, which goes together with its parent.
    Tween colour = Counted(
        Tweens::To([&] { return tint.color; }, [&](Color c) { tint.color = c; }, Color::Red(), 1.0f)
            .SetTarget(&tint));
    Tween ofObject =
        Counted(Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(&victim));
    // The sequence itself has no target, but a tween inside it works on the child.
    Sequence bump =
        Counted(Tweens::NewSequence().Append(Tweens::Scale(child.transform(), 2.0f, 1.0f)));
    Tween survivor = Tweens::MoveX(transform, 1.0f, 1.0f);

    Frames(10);
    scene.Destroy(&victim);
    EXPECT_TRUE(move.IsActive());  // destroys wait for the end of the frame
    Frames(1);
    for (const Tween& t : {move, colour, ofObject, Tween(bump)})
        EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
    // Move, colour, the object tween and the sequence; the survivor carries no counters.
    EXPECT_EQ(kills, 4);
    EXPECT_TRUE(survivor.IsActive());
    Frames(60);  // nothing touches the freed objects
    EXPECT_EQ(transform.Position().x, 1.0f);
}

TEST_F(TweenManagerTest, StopsTweensByTargetAndIdAndCompletesTheRest) {
    float hud = 0.0f;
    Tween x = Counted(Tweens::MoveX(transform, 10.0f, 1.0f));
    Tween y = Counted(Tweens::MoveY(transform, 10.0f, 1.0f));
    Tween label = Counted(
        Tweens::To([&] { return hud; }, [&](float v) { hud = v; }, 1.0f, 1.0f).SetId("hud"));
    // Without auto-kill a completed tween stays in the manager, which CompleteAll and KillAll
    // below rely on.
    Tween other = Counted(
        Tweens::MoveX(scene.CreateGameObject("Other").transform(), 3.0f, 1.0f).SetAutoKill(false));
    EXPECT_TRUE(Tweens::IsTweening(&transform));
    EXPECT_EQ(Tweens::Manager()->ActiveCount(), 4);
    Frames(30);

    // Killing with completion sets the end value and runs both callbacks, so it adds one to
    // completes and one to kills.
    EXPECT_EQ(Tweens::KillById("hud", true), 1);
    EXPECT_EQ(hud, 1.0f);
    EXPECT_EQ(Tweens::Kill(&transform), 2);  // both moves, left where they are
    EXPECT_NEAR(transform.Position().x, 7.5f, 1e-3f);
    EXPECT_FALSE(Tweens::IsTweening(&transform));
    EXPECT_EQ(Tweens::Kill(&transform), 0);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);

    // Only the other object's tween is left. Together with the label that makes two completions,
    // as the two moves were killed without one.
    EXPECT_EQ(Tweens::CompleteAll(), 1);
    EXPECT_TRUE(other.IsComplete());  // no auto-kill: kept at its end
    EXPECT_EQ(completes, 2);
    // The kept tween still counts as one to kill, which brings kills to four.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(kills, 4);
    for (const Tween& t : {x, y, label, other})
        EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, ControlsWithoutASceneDoNothing) {
    // Remembered because the inner scene takes over as current and does not hand the role back.
    Scene* current = Scene::Current();
    {
        Scene other;  // becomes current, then leaves no current scene behind
    }
    ASSERT_EQ(Scene::Current(), nullptr);
    Engine::Testing::LogCapture errors;
    EXPECT_EQ(Tweens::KillAll(), 0);
    EXPECT_FALSE(Tweens::IsTweening(&transform));
    float v = 0.0f;
    EXPECT_FALSE(Tweens::To([&] { return v; }, [&](float f) { v = f; }, 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::NewSequence().IsActive());
    EXPECT_TRUE(errors.Mentions("no current scene"));
    // Makes the fixture's scene current again before the test ends.
    current->MakeCurrent();
}
