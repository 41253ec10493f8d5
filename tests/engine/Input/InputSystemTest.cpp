// Touch snapshots: phases per frame, quick taps, several fingers, the over-interface query.
#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "engine/Input/InputSystem.h"

using namespace Engine;

namespace {

// Feeds touch and key events into the input system of a fresh scene and checks the snapshot that
// results. Injected events wait until scene.Step takes them in, so tests inject first, step, then
// read. Reads go through the system itself or through the static Input functions, which answer
// from the same scene's state.
class InputTest : public ::testing::Test {
protected:
    Scene scene;
    InputSystem& input = scene.GetSystem<InputSystem>();

    // Lists phases in the order of the touch list, so one comparison checks both how many touches
    // there are and what state they are in.
    std::vector<TouchPhase> Phases() {
        std::vector<TouchPhase> out;
        for (const Touch& t : input.Touches())
            out.push_back(t.phase);
        return out;
    }
};

using P = TouchPhase;

}  // namespace

TEST_F(InputTest, PressDragReleaseGivesOnePhasePerFrame) {
    input.InjectTouchDown(0, {10, 20});
    scene.Step(1.0f / 60);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Began}));
    scene.Step(1.0f / 60);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Stationary}));
    input.InjectTouchMove(0, {15, 20});
    input.InjectTouchMove(0, {30, 25});
    scene.Step(1.0f / 60);
    ASSERT_EQ(Phases(), (std::vector<P>{P::Moved}));
    EXPECT_EQ(input.Touches()[0].position, Vector2(30, 25));
    // Both moves fall into one frame and merge: the delta runs from the last frame's position (10,
    // 20) to (30, 25), not from the first move.
    EXPECT_EQ(input.Touches()[0].deltaPosition, Vector2(20, 5));
    input.InjectTouchUp(0, {31, 25});
    scene.Step(1.0f / 60);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Ended}));
    scene.Step(1.0f / 60);
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(InputTest, TapWithinOneFrameIsNotLost) {
    input.InjectTouchDown(0, {5, 5});
    input.InjectTouchUp(0, {5, 5});
    input.InjectTouchDown(1, {50, 50});
    scene.Step(1.0f / 60);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Began, P::Began}));
    scene.Step(1.0f / 60);
    // The release was held back for one frame, so the tap shows Began and then Ended, while the
    // second finger simply rests.
    EXPECT_EQ(Phases(), (std::vector<P>{P::Ended, P::Stationary}));
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, StrayEventsAreIgnoredAndCancelEndsATouch) {
    // Neither finger went down before, so these events must not create a touch.
    input.InjectTouchMove(3, {1, 1});
    input.InjectTouchUp(4, {1, 1});
    scene.Step(1.0f / 60);
    EXPECT_TRUE(input.Touches().empty());
    input.InjectTouchDown(2, {1, 1});
    scene.Step(1.0f / 60);
    input.InjectTouchCancel(2);
    scene.Step(1.0f / 60);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Canceled}));
}

TEST_F(InputTest, OverUIQueryUsesTheFingersPosition) {
    input.SetOverUIQuery([](Vector2 p) { return p.y > 100; });
    input.InjectTouchDown(0, {10, 150});
    input.InjectTouchDown(1, {10, 50});
    scene.Step(1.0f / 60);
    EXPECT_TRUE(Input::IsPointerOverUI(0));
    // Finger 1 is at y = 50, below the query's limit of 100; finger 0 is at 150.
    EXPECT_FALSE(Input::IsPointerOverUI(1));
    EXPECT_FALSE(Input::IsPointerOverUI(9));  // no such finger
}

TEST_F(InputTest, KeyPressReadsAsDownForExactlyTheNextFrame) {
    input.InjectKeyDown(KeyCode::Escape);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));  // not before the frame takes it
    scene.Step(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    scene.Step(1.0f / 60);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}
