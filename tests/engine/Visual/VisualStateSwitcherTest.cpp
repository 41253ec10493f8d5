// Visual state switches: same-index no-ops unless forced, bad indices, defaults and copies.
#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "support/LogCapture.h"

using namespace Engine;
using Engine::Testing::LogCapture;

namespace {

// A switch with two pictures, "On" and "Off", each state showing one of them.
class SwitcherTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the scene must stand first: root, on, off and vs
    // all draw on it, and vs needs root.
    Scene scene;
    GameObject& root = scene.CreateGameObject("Switch");
    GameObject& on = scene.CreateGameObject("On", &root);
    GameObject& off = scene.CreateGameObject("Off", &root);
    VisualStateSwitcher& vs = root.AddComponent<VisualStateSwitcher>();
    int applied = 0;

    void SetUp() override {
        // Both states share this callback, so applied counts how often a state was really put into
        // force, whichever index was asked for.
        auto count = [this](VisualStateSwitcher&) { ++applied; };
        // The order of the AddState calls sets the indices: this one becomes state 0 and shows
        // "Off", the next becomes state 1 and shows "On".
        vs.AddState({{&on, false}, {&off, true}}, count);
        vs.AddState({{&on, true}, {&off, false}}, count);
    }
};

}  // namespace

TEST_F(SwitcherTest, SameIndexIsANoOpUnlessForced) {
    // Adding states applies none of them; -1 stands for no state yet, which is why the first
    // SetState(1) counts as a change.
    EXPECT_EQ(vs.CurrentState(), -1);
    EXPECT_TRUE(vs.SetState(1));
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    EXPECT_EQ(applied, 1);

    off.SetActive(true);  // something else disturbed the look
    EXPECT_FALSE(vs.SetState(1));
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(off.ActiveSelf());

    // Forcing reapplies the entries and runs the callback again although the index stays 1, and
    // that repairs the disturbed picture.
    EXPECT_TRUE(vs.SetState(1, true));
    EXPECT_EQ(applied, 2);
    EXPECT_FALSE(off.ActiveSelf());

    EXPECT_TRUE(vs.SetState(0));
    EXPECT_EQ(vs.CurrentState(), 0);
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
}

TEST_F(SwitcherTest, OutOfRangeIndexIsLoggedAndChangesNothing) {
    vs.SetState(1);
    // With two states the valid indices are 0 and 1, so -1 and 2 sit right at the edges. Passing
    // true shows that forcing does not get past the range check.
    for (int bad : {-1, 2, 99}) {
        LogCapture log;
        EXPECT_FALSE(vs.SetState(bad, true)) << bad;
        EXPECT_TRUE(log.Has(LogLevel::Error, "out of range")) << bad;
        EXPECT_EQ(vs.CurrentState(), 1);
        EXPECT_TRUE(on.ActiveSelf());
        EXPECT_EQ(applied, 1);
    }
}

TEST(VisualStateSwitcher, DefaultStateAppliesAtAwakeAndCopiesSwitchTheirOwnObjects) {
    Scene scene;
    // The callback sets defaultState before Build returns, and state 0 is then in force without a
    // single Step.
    GameObject& original = scene.Build("Lamp", nullptr, [](GameObject& g) {
        GameObject& red = g.GetScene().CreateGameObject("Red", &g);
        auto& vs = g.AddComponent<VisualStateSwitcher>();
        vs.AddState({{&red, false}});
        // The callback works on the switcher it is handed. Had it captured g, switching the copy
        // would rename the original and the last check would fail.
        vs.AddState({{&red, true}}, [](VisualStateSwitcher& s) { s.gameObject().SetName("Lit"); });
        vs.defaultState = 0;
    });
    EXPECT_EQ(original.GetComponent<VisualStateSwitcher>()->CurrentState(), 0);
    EXPECT_FALSE(original.Find("Red")->ActiveSelf());

    GameObject& copy = scene.Instantiate(original);
    copy.GetComponent<VisualStateSwitcher>()->SetState(1);
    EXPECT_TRUE(copy.Find("Red")->ActiveSelf());
    EXPECT_EQ(copy.Name(), "Lit");
    EXPECT_FALSE(original.Find("Red")->ActiveSelf());
    EXPECT_EQ(original.Name(), "Lamp");
}

TEST(VisualStateSwitcher, EntriesWithoutAnObjectAreDropped) {
    Scene scene;
    auto& vs = scene.CreateGameObject("S").AddComponent<VisualStateSwitcher>();
    LogCapture log;
    // The state itself is still added and takes index 0; what gets dropped is its one entry.
    EXPECT_EQ(vs.AddState({{nullptr, true}}), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "without an object"));
    EXPECT_TRUE(vs.SetState(0));  // nothing left to switch, and nothing crashes
}
