// A tapped car from start to end: free roads, bumps and bounces, leaving the view, moves
// spent, red lights, rocks, the route arrow, the exhaust and the hint tap.
#include <gtest/gtest.h>

#include "support/StubScreens.h"

#include "ActorBoard.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Visual/Outline.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/GUI/GUIManager.h"
#include "game/Cars/Car/CarRenderer.h"
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/Painters/TargetClickable.h"
#include "support/LogCapture.h"

using namespace ActorTesting;

namespace {

// Each test taps through OnClicked and then steps to a known moment, such as the bump, the start
// of backing or the finish, before it compares positions, moves and events. The end of a bounce is
// awaited with Idle and Tappable together, since the car must both stand still and accept a tap
// again.
class CarMoveTest : public ActorBoard {
protected:
    // Judged by the collider, which is off while a car drives away and on again once a bounce is
    // over. A car without a tap target counts as not tappable.
    static bool Tappable(const CarBehaviour& car) {
        return car.clickable && car.clickable->_collider && car.clickable->_collider->Enabled();
    }
    static bool ArrowShown(const CarBehaviour& car) {
        return car.vsArrowPath && car.vsArrowPath->gameObject().ActiveSelf();
    }
    static bool Idle(const CarBehaviour& car) { return car.Movement && !car.Movement->isMove; }
};

}  // namespace

TEST_F(CarMoveTest, FreeRouteFreesItsCellsAtOnceSoTheCarBehindStartsUnblocked) {
    Road({0, 0}, {30, 0});
    CarBehaviour& ahead = Spawn("Car", {4, 0}, eRotation::Right);
    CarBehaviour& behind = Spawn("Car", {2, 0}, eRotation::Right);
    ahead.OnClicked();
    // No frame has been stepped since the tap, so the cells must be given up inside OnClicked
    // itself. That lets the car behind, tapped in the same frame, find its route open.
    EXPECT_FALSE(Occupies(TileAt({4, 0}), ahead));
    EXPECT_FALSE(Occupies(TileAt({5, 0}), ahead));
    behind.OnClicked();
    EXPECT_FALSE(behind.GetIsBlocked());
    EXPECT_TRUE(ArrowShown(ahead));  // until the frame after the start

    Frames(30);  // half a second at 12 cells per second
    // 30 frames of 0.2 cells make 6 cells travelled along the route.
    EXPECT_NEAR(Front(ahead).IndexFloat, 6.0f, 1e-3f);
    EXPECT_FALSE(ArrowShown(ahead));
    EXPECT_FALSE(Tappable(ahead));
    ASSERT_TRUE(RunUntil([&] { return ahead.isFinish && behind.isFinish; }, 5.0f));
    EXPECT_EQ(Count("Bump"), 0);
    EXPECT_EQ(gameplay.CurrentMoves, 8);
    EXPECT_EQ(Count("VehicleLeft"), 2);
}

TEST_F(CarMoveTest, BlockedCarBumpsBacksUpAtSixteenCellsPerSecondAndIsTappableAgain) {
    Road({0, 0}, {9, 0});
    // The other car stands across the street with its front in cell (3, 1), which needs a road
    // tile of its own.
    Road({3, 1}, {3, 1});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    CarBehaviour& other = Spawn("Car", {3, 0}, eRotation::Top);  // two cells ahead, across
    AnchorBehaviour& front = Front(car);
    // The rear anchor is the one standing in the street, so it is the part that gets hit.
    AnchorBehaviour& hit = *Anchors(other)[0];
    const Vector3 hitStart = hit.transform().Position();

    car.OnClicked();
    EXPECT_TRUE(car.GetIsBlocked());
    EXPECT_TRUE(Occupies(TileAt({1, 0}), car)) << "a blocked car keeps its cells";
    ASSERT_TRUE(RunUntil([&] { return Count("Bump") == 1; }, 1.0f));
    // It drove two cells, up to the other car's cell.
    EXPECT_GE(front.transform().Position().x, 3.5f);
    // The front starts at x = 1.5 and drives two cells to 3.5. The upper bound leaves room for the
    // frame in which it arrives, as a frame moves it 0.2.
    EXPECT_LT(front.transform().Position().x, 3.8f);
    EXPECT_TRUE(board->hitParticle->gameObject().ActiveSelf());
    EXPECT_EQ(Count("Sound", "sfx_car_impact"), 1);
    EXPECT_EQ(events.back().actor, other.gameObject().Name());
    Frames(3);  // the jolt: pushed a cell on in 0.05 s
    // Three frames are 0.05 s. The hit anchor moves in the driver's direction, not along its own
    // car.
    EXPECT_NEAR(hit.transform().Position().x, hitStart.x + 1.0f, 1e-3f);
    EXPECT_TRUE(car.vsArrowPath->gameObject().ActiveSelf()) << "a blocked car keeps its arrow";

    // Stopped for 0.3 s from the bump, then backing.
    float stoppedAt = front.IndexFloat;
    // With the three frames above this makes 15, or 0.25 s, still inside the 0.3 s stop. Backing
    // should then begin within the 0.2 s allowed below.
    Frames(12);
    EXPECT_FLOAT_EQ(front.IndexFloat, stoppedAt);
    EXPECT_FALSE(car.Movement->isMoveBackward);
    ASSERT_TRUE(RunUntil([&] { return car.Movement->isMoveBackward; }, 0.2f));
    // Lets backing get under way, so that the next frame measures a full step: 16 / 60, about
    // 0.267 cells.
    Frames(1);
    float before = front.IndexFloat;
    Frames(1);
    EXPECT_NEAR(before - front.IndexFloat, 16.0f * kStep, 1e-4f);
    EXPECT_FALSE(static_cast<CarRenderer*>(car.Renderer)->psSmoke->IsPlaying());

    ASSERT_TRUE(RunUntil([&] { return Idle(car) && Tappable(car); }, 2.0f));
    // Compared exactly: the car must end on its starting point and not a fraction of a step beside
    // it, or repeated bounces would make it drift.
    EXPECT_EQ(front.transform().Position(), Vector3(1.5f, 0.5f, 0));
    EXPECT_TRUE(Occupies(TileAt({0, 0}), car));
    EXPECT_TRUE(Occupies(TileAt({1, 0}), car));
    EXPECT_TRUE(ArrowShown(car));
    // The tap is paid for, but the bump costs nothing more and backing up returns nothing.
    EXPECT_EQ(gameplay.CurrentMoves, 9);
    EXPECT_EQ(Count("MoveSpent"), 1);
    EXPECT_FALSE(car.isFinish);
    EXPECT_FALSE(ClickableGameObject::Instance()->IsBlockInput);
    // Gives the other car's jolt time to finish before its anchor is compared with the start.
    Frames(10);
    EXPECT_NEAR(hit.transform().Position().x, hitStart.x, 1e-3f) << "the jolt is over";
    // Tapped again, it makes the same trip.
    car.OnClicked();
    ASSERT_TRUE(RunUntil([&] { return Count("Bump") == 2; }, 1.0f));
}

TEST_F(CarMoveTest, ExhaustSmokesOnlyWhileDrivingForward) {
    Road({0, 0}, {30, 0});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    Engine::ParticleEmitter* smoke = static_cast<CarRenderer*>(car.Renderer)->psSmoke;
    ASSERT_NE(smoke, nullptr);
    Frames(2);
    EXPECT_FALSE(smoke->IsPlaying());
    car.OnClicked();
    Frames(2);
    EXPECT_TRUE(smoke->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return car.isFinish; }, 5.0f));
    // One more frame lets the exhaust follow the finished state.
    Frames(1);
    EXPECT_FALSE(smoke->IsPlaying());
}

TEST_F(CarMoveTest, LeavingTheViewFinishesOnceBeforeTheRouteEnds) {
    Road({0, 0}, {60, 0});
    AddCamera({5, 0, -10});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    car.OnClicked();
    ASSERT_TRUE(RunUntil([&] { return car.isFinish; }, 3.0f));
    EXPECT_TRUE(car.isCheckFinishMove);
    // The finish came while route entries still lay ahead, so leaving the camera's view caused it
    // and not the end of the road.
    EXPECT_LT(Front(car).IndexTilePath, static_cast<int>(Front(car).ListTilePath.size()) - 1);
    // 400 frames at 0.2 cells are 80 cells, more than the 60 the road is long. A second finish at
    // the route's end would show up in the counts below.
    Frames(400);  // long enough for the route to have ended
    EXPECT_EQ(Count("VehicleLeft"), 1);
    EXPECT_EQ(board->ListCarsFinish.size(), 1u);
    EXPECT_EQ(Count("MapWon"), 1);
    car.OnClicked();  // a vehicle that has left ignores taps
    Frames(2);
    // Still 9, so the tap on the departed car spent nothing.
    EXPECT_EQ(gameplay.CurrentMoves, 9);
}

TEST_F(CarMoveTest, NoMovesLeftOpensThePopupInsteadOfMoving) {
    Road({0, 0}, {9, 0});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    // Put in place before the tap, so the popup it opens has a screen to show.
    Engine::Testing::InstallStubScreens();
    gameplay.CurrentMoves = 0;
    car.OnClicked();
    Frames(10);
    auto* gui = Corvane::GUI::GUIManager::Instance();
    EXPECT_TRUE(gui->IsShowed(Corvane::GUI::GUIName::GUI_OutOfMovePopupHandler));
    EXPECT_TRUE(Idle(car));
    EXPECT_EQ(Front(car).transform().Position(), Vector3(1.5f, 0.5f, 0));
    // A refused tap leaves the car tappable, so it can be tried again once there are moves.
    EXPECT_TRUE(Tappable(car));
}

TEST_F(CarMoveTest, UnlimitedMovesDriveWithoutSpending) {
    Road({0, 0}, {9, 0});
    Road({5, 1}, {5, 1});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    Spawn("Car", {5, 0}, eRotation::Top);
    // A count of -1 stands for unlimited moves and must stay as it is: spending one would make it
    // -2.
    gameplay.CurrentMoves = -1;
    car.OnClicked();
    Frames(2);
    EXPECT_TRUE(car.Movement->isMove);
    EXPECT_FALSE(ClickableGameObject::Instance()->IsBlockInput) << "unlimited moves never block";
    ASSERT_TRUE(RunUntil([&] { return Count("Bump") == 1; }, 1.0f));
    ASSERT_TRUE(RunUntil([&] { return Idle(car) && Tappable(car); }, 2.0f));
    EXPECT_EQ(gameplay.CurrentMoves, -1);
    EXPECT_EQ(Count("MoveSpent"), 0);
}

TEST_F(CarMoveTest, CrossingARedLightCostsOneMoreMoveOnce) {
    Road({0, 0}, {12, 0});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    Spawn<TrafficLightBehaviour>("TrafficLight", {4, 0}, eRotation::Right, ePath::Forward,
                                 [](TrafficLightBehaviour& light) { light.PreStep = 1; });
    car.OnClicked();
    ASSERT_TRUE(RunUntil([&] { return car.isFinish; }, 3.0f));
    // Both anchors pass over the light's cell, yet the crossing is charged once for the whole car.
    EXPECT_EQ(Count("LightCrossed"), 1);
    EXPECT_EQ(Count("Sound", "sfx_trafficlightwarning"), 1);
    EXPECT_EQ(gameplay.CurrentMoves, 8);  // the tap and the light
    EXPECT_EQ(Count("Bump"), 0);
}

// The same drive with PreStep left alone. The front needs 3 cells, or 15 frames, to reach the
// light, which is still green then.
TEST_F(CarMoveTest, GreenLightCostsNothing) {
    Road({0, 0}, {12, 0});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    Spawn<TrafficLightBehaviour>("TrafficLight", {4, 0}, eRotation::Right);
    car.OnClicked();
    ASSERT_TRUE(RunUntil([&] { return car.isFinish; }, 3.0f));
    EXPECT_EQ(Count("LightCrossed"), 0);
    EXPECT_EQ(gameplay.CurrentMoves, 9);
}

TEST_F(CarMoveTest, RockStopsACarWhichBouncesBackLikeFromACar) {
    Engine::Testing::LogCapture log;
    Road({0, 0}, {9, 0});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    auto& rock = Spawn<ObjectCarBehaviour>("Obstacle", {4, 0}, eRotation::Right);
    car.OnClicked();
    ASSERT_TRUE(RunUntil([&] { return Count("Bump") == 1; }, 1.0f));
    EXPECT_TRUE(board->hitParticle->gameObject().ActiveSelf());
    EXPECT_EQ(Count("Sound", "sfx_car_impact"), 0) << "a rock makes no sound";
    // Anchor0 is the rock's single anchor, and Right is the direction the car was driving.
    EXPECT_TRUE(log.Mentions(car.gameObject().Name() + " To " + rock.gameObject().Name() +
                             " At Tile: Anchor0 with Direction: Right"));
    ASSERT_TRUE(RunUntil([&] { return Idle(car) && Tappable(car); }, 2.0f));
    EXPECT_TRUE(Occupies(TileAt({4, 0}), rock));
    // Wherever the bump leaves a car it hits, a rock must be found on its own spot once the bounce
    // is over.
    EXPECT_EQ(Anchors(rock)[0]->transform().Position(), Vector3(4.5f, 0.5f, 0));
    EXPECT_EQ(gameplay.CurrentMoves, 9);
}

TEST_F(CarMoveTest, SingleEntryRouteSlidesOneCellAndEndsTheFrameAfter) {
    Road({0, 0}, {1, 0});  // the road ends under the car's front
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    AnchorBehaviour& front = Front(car);
    // The car already covers both road tiles, so one route entry is left. The rest of the test
    // depends on that, hence the fatal check.
    ASSERT_EQ(front.ListTilePath.size(), 1u);
    car.OnClicked();
    int reachedOne = -1;
    for (int frame = 0; frame < 20 && !car.isFinish; ++frame) {
        Frames(1);
        // The front starts at 1.5, so 2.5 would be a full cell onward.
        EXPECT_LT(front.transform().Position().x, 2.5f) << "at most a cell onward";
        // Records the first frame in which the whole entry has been travelled. The car must not be
        // finished in that same frame.
        if (reachedOne < 0 && front.IndexFloat >= 1.0f) {
            reachedOne = frame;
            EXPECT_FALSE(car.isFinish);
        }
    }
    EXPECT_TRUE(car.isFinish);
    EXPECT_GT(front.transform().Position().x, 2.2f);
    // Frames count from 0, so index 4 is the fifth: 5 × 0.2 = 1.0.
    EXPECT_EQ(reachedOne, 4);  // 5 frames of 0.2 cells; finished on the sixth
}

TEST_F(CarMoveTest, TappingTheHintedCarClearsTheHint) {
    Road({0, 0}, {9, 0});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    auto* renderer = static_cast<CarRenderer*>(car.Renderer);
    auto* outline = renderer->Model->GetComponent<Engine::Outline>();
    ASSERT_NE(outline, nullptr);
    // Sets by hand the state a shown hint leaves behind: outline, glimmer and the flag in the
    // gameplay screen. The tap has to clear all three.
    outline->SetEnabled(true);
    renderer->glimmerEffect->SetActive(true);
    GameplayUIManager::Create(scene).isUseHint = true;
    car.OnClicked();
    Frames(2);
    EXPECT_TRUE(car.isClickByHint);
    EXPECT_FALSE(renderer->glimmerEffect->ActiveSelf());
    EXPECT_FALSE(outline->Enabled());
    EXPECT_FALSE(GameplayUIManager::Create(scene).isUseHint);
}

TEST_F(CarMoveTest, BumpAnimationByHitSideAndAnchor) {
    Road({0, 0}, {9, 0});
    struct Case {
        const char* kind;
        size_t anchor;
        eRotation push;  // the mover's heading
        float outTime;   // seconds to the far point
        std::vector<size_t> moved;
    };
    // The vehicles face Right, so Top and Bottom push across them and Left and Right along them.
    // An end anchor moves by itself, quicker across than along. A hit across a container's middle
    // moves the two outer anchors while the middle stays.
    const Case cases[] = {
        {"Car", 1, eRotation::Top, 0.05f, {1}},              // across, front anchor
        {"Car", 0, eRotation::Right, 0.2f, {0}},             // along, rear anchor
        {"Container", 1, eRotation::Bottom, 0.05f, {0, 2}},  // across the middle
        {"Container", 1, eRotation::Left, 0.0f, {}},         // along the middle: still
    };
    int x = 0;
    // Rows start at x = 0, 2, 4 and 7, because each vehicle takes as many cells as it has anchors.
    // The last container ends in cell 9, the end of the road.
    for (const Case& c : cases) {
        ObjectCarBehaviour& actor = Spawn<ObjectCarBehaviour>(c.kind, {x, 0}, eRotation::Right);
        // Sound only for vehicle kinds, so a new row must name one.
        auto& vehicle = static_cast<CarBehaviour&>(actor);
        auto anchors = Anchors(vehicle);
        std::vector<Vector3> start;
        for (AnchorBehaviour* a : anchors)
            start.push_back(a->transform().Position());
        // Starting the reaction directly leaves out a driving car, so the hit anchor and the push
        // can be chosen freely.
        vehicle.StartCoroutine(vehicle.OnAnchorHit(anchors[c.anchor], c.push));
        // Adding a half rounds to the nearest frame: 0.05 s is 3 frames and 0.2 s is 12, even if
        // the division falls just short.
        Frames(static_cast<int>(c.outTime / kStep + 0.5f));
        Vector3 step = ObjectCarBehaviour::GetVectorFromRotation(c.push);
        for (size_t i = 0; i < anchors.size(); ++i) {
            bool moved = std::find(c.moved.begin(), c.moved.end(), i) != c.moved.end();
            // At the far point a moved anchor is exactly one cell from its start in the push
            // direction, and the others must not have shifted.
            Vector3 expected = moved ? start[i] + step : start[i];
            EXPECT_TRUE(Vector3::Approximately(anchors[i]->transform().Position(), expected, 1e-3f))
                << c.kind << " anchor " << i << " at " << anchors[i]->transform().Position();
        }
        // 32 frames are about 0.53 s, counted on top of the way out.
        Frames(32);  // every bump is over after half a second
        for (size_t i = 0; i < anchors.size(); ++i)
            EXPECT_TRUE(Vector3::Approximately(anchors[i]->transform().Position(), start[i], 1e-3f))
                << c.kind << " anchor " << i << " did not come back";
        x += static_cast<int>(anchors.size());
    }
}
