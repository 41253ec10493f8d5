// The touch router on a built board: a press picks the car under the finger, lifting the finger
// anywhere taps what was pressed, and blocks, interface touches and switched-off colliders.
#include <gtest/gtest.h>

#include "support/StubScreens.h"

#include <algorithm>

#include "BoardTesting.h"
#include "engine/Grid/Tilemap.h"
#include "engine/Input/InputSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/Painters/TargetClickable.h"

using BoardTesting::BoardTest;
using Engine::Vector2;

namespace {

constexpr const char* kA = "Car(1, 3, 0)";
constexpr const char* kB = "Car(-4, 1, 0)";

// Fixture with a built board and two cars to touch. Touches are injected into the input system at
// screen points worked out from the world, so they go through the camera, the colliders and the
// router as a player's would.
class TouchRouterTest : public BoardTest {
protected:
    TouchRouterTest() {
        // Has to come first: the lines below use the managers and cars of the built board.
        Build("hint_board.json");
        play->CurrentMoves = 0;  // taps reach the cars, which then stay put (out of moves)
        router = ClickableGameObject::Instance();
        a = Actor<CarBehaviour>(kA);
        b = Actor<CarBehaviour>(kB);
    }

    // Where a car's tap target is on the screen.
    Vector2 On(const CarBehaviour* car) const {
        // Aims at the middle of the collider, so the tests hold no pixel positions and follow the
        // camera. It also works while the collider is switched off.
        Engine::Vector3 p = camera->WorldToScreenPoint(car->clickable->_collider->WorldCenter());
        return {p.x, p.y};
    }
    Vector2 Ground() const {
        // The tests count on this spot having no tap target under it.
        Engine::Vector3 p = camera->WorldToScreenPoint({0, -3, 0});
        return {p.x, p.y};
    }
    void Down(int finger, Vector2 at) {
        input.InjectTouchDown(finger, at);
        // Runs a frame so that the router handles this touch before the next one is injected; a
        // press and its release therefore fall in separate frames.
        Step();
    }
    void Up(int finger, Vector2 at) {
        input.InjectTouchUp(finger, at);
        Step();
    }

    // Bound before the constructor body runs, which is possible because the base class already
    // owns the scene.
    Engine::InputSystem& input = scene.GetSystem<Engine::InputSystem>();
    ClickableGameObject* router = nullptr;
    CarBehaviour* a = nullptr;
    CarBehaviour* b = nullptr;
};

}  // namespace

TEST_F(TouchRouterTest, LiftingTheFingerAnywhereTapsWhatWasPressed) {
    // The tests that follow use these pointers unchecked, so a board file without one of the cars
    // is reported here.
    ASSERT_TRUE(a && b && a->clickable && a->clickable->_collider);
    Down(0, On(a));
    // Presses are stored by finger id. The at() call throws if finger 0 recorded nothing.
    EXPECT_EQ(router->LastClickables.at(0), a->clickable);
    EXPECT_TRUE(Heard("Tap").empty());  // a press is not a tap
    Up(0, On(b));                       // released over car B: car A is tapped
    EXPECT_EQ(Heard("Tap"), std::vector<std::string>{kA});
    EXPECT_TRUE(router->LastClickables.empty());

    heard.clear();
    Down(1, On(b));
    Up(1, Ground());
    EXPECT_EQ(Heard("Tap"), std::vector<std::string>{kB});
}

TEST_F(TouchRouterTest, AReleaseWithoutAPressDoesNothing) {
    input.InjectTouchDown(3, Ground());  // pressed on empty ground
    Step();
    // Sliding onto a car is not a press. The target is chosen where the finger goes down, so the
    // release below has nothing to tap.
    input.InjectTouchMove(3, On(b));
    Step();
    Up(3, On(b));
    EXPECT_TRUE(Heard("Tap").empty());
}

TEST_F(TouchRouterTest, FingersPressAndReleaseTheirOwnTargets) {
    Down(0, On(a));
    Down(1, On(b));
    Up(1, On(b));
    EXPECT_EQ(Heard("Tap"), std::vector<std::string>{kB});
    Up(0, Ground());
    // Taps are reported in the order the fingers lift, B then A, not in the order they pressed.
    EXPECT_EQ(Heard("Tap"), (std::vector<std::string>{kB, kA}));
}

TEST_F(TouchRouterTest, AFingerOnTheInterfaceKeepsEveryTouchOffTheBoard) {
    Vector2 button(5, 5);
    input.SetOverUIQuery([button](Vector2 p) { return p == button; });
    // Both touches are injected before a single step, so the router sees them in the same frame.
    // Finger 1 is squarely on a car, yet it is dropped because finger 0 is on the interface.
    input.InjectTouchDown(0, button);
    input.InjectTouchDown(1, On(a));
    Step();
    EXPECT_TRUE(router->LastClickables.empty());
    input.SetOverUIQuery({});
}

TEST_F(TouchRouterTest, BlockedInputRecordsNothingAndHoldsEarlierPresses) {
    router->IsBlockInput = true;
    Down(0, On(a));
    EXPECT_TRUE(router->LastClickables.empty());
    Up(0, On(a));
    router->IsBlockInput = false;

    // Pressed before the block starts, so the record exists and only the release is lost.
    Down(1, On(b));
    router->IsBlockInput = true;
    Up(1, On(b));  // lost while blocked
    EXPECT_TRUE(Heard("Tap").empty());
    router->IsBlockInput = false;
    // Another finger's press and release must neither tap nor clear what finger 1 left behind.
    Down(2, Ground());
    Up(2, Ground());
    EXPECT_TRUE(Heard("Tap").empty());
    EXPECT_EQ(router->LastClickables.at(1), b->clickable);  // kept until finger 1 ends again
    // Finger 1's next press hits nothing, so its release after the block taps car B.
    Down(1, Ground());
    Up(1, Ground());
    EXPECT_EQ(Heard("Tap"), std::vector<std::string>{kB});
}

TEST_F(TouchRouterTest, ACarWithItsColliderOffCannotBePressed) {
    a->clickable->ToggleCollider(false);
    Down(0, On(a));
    EXPECT_TRUE(router->LastClickables.empty());
    a->clickable->ToggleCollider(true);
    // Uses a second finger because finger 0 was never lifted.
    Down(1, On(a));
    EXPECT_EQ(router->LastClickables.at(1), a->clickable);
}

TEST_F(TouchRouterTest, ATargetThatGoesAwayIsForgotten) {
    Down(0, On(a));
    // The pointer a must not be used after this, which is why the finger is lifted over the ground
    // and not over On(a).
    scene.Destroy(&a->gameObject());
    Step();
    EXPECT_TRUE(router->LastClickables.empty());
    Up(0, Ground());
    EXPECT_TRUE(Heard("Tap").empty());
}

TEST_F(TouchRouterTest, TapsOnVehiclesMoveTheTutorialHandAndResetTheIdleTimer) {
    play->isTutorialCar = true;
    play->isSupportUser = true;
    play->timeNoAction = 5.0f;
    board->ShowTutorialCar();
    // Kept for comparison, since the tap replaces curHandTutorial with another hand.
    Engine::GameObject* firstHand = board->curHandTutorial;
    ASSERT_TRUE(firstHand && firstHand->ActiveSelf());
    // Calls the tap target directly, without the router, to test only what a tap on a vehicle sets
    // off.
    a->clickable->OnInputRelease();
    EXPECT_FALSE(firstHand->ActiveSelf());
    ASSERT_NE(board->curHandTutorial, firstHand);
    EXPECT_TRUE(board->curHandTutorial->ActiveSelf());
    // The idle time drops from 5 to 0 while the counting stays on, so the wait starts afresh.
    EXPECT_EQ(play->timeNoAction, 0.0f);
    EXPECT_TRUE(play->isCountTimeNoAction);
    auto sounds = Heard("Sound");
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "haptic_selection"), sounds.end());
}

TEST_F(BoardTest, PadAndHelicopterTapsHideTheRecommendation) {
    Build("helicopter_pick.json");
    // Every car's move is reported as ended before the recommendation is asked for.
    for (CarBehaviour* car : board->ListCars)
        board->OnEndMove(car, true);
    board->CheckRecommentHelicopter();
    ASSERT_EQ(board->ListHandTutorial.size(), 1u);
    board->Listhelicopters[0]->clickable->OnInputRelease();
    EXPECT_FALSE(board->ListHandTutorial[0]->ActiveSelf());

    // The pad is a tile object of the road grid with a tap target of its own and no actor.
    board->ListHandTutorial[0]->SetActive(true);
    Engine::GameObject* pad = board->TileRoad->GetInstantiatedObject({0, -1, 0});
    ASSERT_NE(pad, nullptr);
    auto* target = pad->GetComponent<TargetClickable>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Behaviour, nullptr);
    Engine::Testing::InstallStubScreens();
    target->OnInputRelease();
    EXPECT_FALSE(board->ListHandTutorial[0]->ActiveSelf());
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const GameEvent& e) {
        return e.event == "ScreenShown" && e.screen == "GUI_PopupBoosterHandler";
    }));
}
