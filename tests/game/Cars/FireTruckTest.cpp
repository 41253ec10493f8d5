// The fire truck's rescue: the stop on a fire-fighting position, the aim at the burning house,
// the win that puts the fire out, and the truck that is blocked instead.
#include <gtest/gtest.h>

#include "ActorBoard.h"
#include "engine/Core/Log.h"
#include "engine/Math/Quaternion.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Cars/Decorate/DecorateBehaviour.h"
#include "game/Cars/Decorate/DecorateRendererBurning.h"
#include "game/Cars/FireTruck/FireTruckBehavior.h"
#include "game/Cars/FireTruck/FireTruckRenderer.h"

using namespace ActorTesting;

namespace {

// Drives a fire truck on a test board and checks both the drive and the rescue that follows it. A
// tap starts the drive. When the truck reaches a fire-fighting position it finishes, its renderer
// turns the water fountain to the house, the jet starts, the fire goes from Burning through
// PuttingOut to Out, and the win is reported last. Other cases start the rescue directly on the
// renderer, without a drive, or show that a blocked truck and an ordinary car start none. The
// helpers build the house and read its fire state, so the tests compare states over simulated
// frames.
class FireTruckTest : public ActorBoard {
protected:
    // The burning house template with its fire visual, centred on a world point.
    DecorateRendererBurning& House(Vector3 at) {
        Engine::GameObject* house = Engine::Prefabs::Instantiate(
            scene, "Prefabs/Decorations/BurningHouse", board->RootGameplay);
        // EXPECT rather than ASSERT, because a googletest ASSERT returns void and this helper
        // returns a reference.
        EXPECT_NE(house, nullptr);
        house->transform().SetPosition(at);
        Engine::GameObject* visual = house->Find("Burning");
        EXPECT_NE(visual, nullptr);
        auto* burning = visual->GetComponent<DecorateRendererBurning>();
        // Added only when the template's visual lacks the component, so there is one fire state to
        // watch in either case.
        if (!burning) burning = &visual->AddComponent<DecorateRendererBurning>();
        Frames(1);  // Start shows the fire
        return *burning;
    }
    static int Shown(const DecorateRendererBurning& burning) {
        // With no state switcher the result is -1 rather than a null dereference, so the failing
        // comparison prints a number.
        return burning.state ? burning.state->CurrentState() : -1;
    }
    static FireTruckRenderer& RendererOf(FireTruckBehavior& truck) {
        // The cast is unchecked, so it holds only for a truck whose Renderer really is a
        // FireTruckRenderer.
        return *static_cast<FireTruckRenderer*>(truck.Renderer);
    }
};

}  // namespace

// Counterclockwise is positive: heading up is 90 degrees and a house to the left lies at 180, so
// the result is 180 - 90 = 90; a house to the right gives 0 - 90 = -90.
TEST(FireTruckAngle, SignedAngleFromTheHeadingToTheHouse) {
    struct Case {
        Vector3 toHouse, heading;
        float degrees;
    };
    const Vector3 top{0, 1, 0};
    // The edge cases are a house straight behind, which must give +180 and not -180, and a zero
    // vector on either side, which has no direction and must give 0.
    for (const Case& c : {Case{{-3, 0, 0}, top, 90.0f}, Case{{3, 0, 0}, top, -90.0f},
                          Case{{0, 5, 0}, top, 0.0f}, Case{{0, -2, 0}, top, 180.0f},
                          Case{{1, 0, 0}, {1, 0, 0}, 0.0f}, Case{{0, 1, 0}, {1, 0, 0}, 90.0f},
                          Case{{0, 0, 0}, top, 0.0f}, Case{{1, 1, 0}, {0, 0, 0}, 0.0f}}) {
        EXPECT_NEAR(FireTruckRenderer::SignedAngle(c.toHouse, c.heading), c.degrees, 1e-3f)
            << c.toHouse << " from " << c.heading;
    }
}

TEST_F(FireTruckTest, ReachingThePositionAimsSpraysPutsTheFireOutAndWins) {
    Road({0, 0}, {0, 10});
    auto& truck = Spawn<FireTruckBehavior>("FireTruck", {0, 0}, eRotation::Top);
    Spawn<ObjectCarBehaviour>("PosFireFighting", {0, 5}, eRotation::Top);
    // Far off to the left, so the house stays straight left of wherever the model stops.
    Vector3 onPosition = board->TileRoad->CellToWorld({0, 5}) + Vector3(0.5f, 0.5f);
    // A stop 0.25 off the cell centre turns the bearing by only 0.25 / 2000 rad, about 0.007
    // degrees, far inside the 0.5 degree tolerance below. With the house 3 units away the same
    // error would be nearly 5 degrees.
    DecorateRendererBurning& burning = House(onPosition + Vector3(-2000.0f, 0, 0));
    EXPECT_EQ(Shown(burning), DecorateRendererBurning::Burning);
    FireTruckRenderer& renderer = RendererOf(truck);
    ASSERT_NE(renderer.waterFountain, nullptr);
    ASSERT_NE(renderer.particleWater, nullptr);
    // Taken before the tap, while the fountain still has its resting yaw. The house lies at +90
    // from the heading, and the expected yaw is the resting one minus that angle. Comparing
    // rotations instead of yaw numbers keeps a wrap at 360 from mattering.
    Engine::Quaternion aimed = Engine::Quaternion::Euler(
        0, renderer.waterFountain->transform().LocalEulerAngles().y - 90.0f, 0);
    EXPECT_FALSE(renderer.particleWater->ActiveInHierarchy());

    // Switched on by hand, so that finding it off right after the tap proves the tap itself
    // stopped the clock, before a frame has run.
    gameplay.isCountTime = true;
    truck.OnClicked();
    EXPECT_FALSE(gameplay.isCountTime);
    Frames(1);
    EXPECT_FALSE(truck.vsArrowPath->gameObject().ActiveSelf()) << "hidden from the start";
    ASSERT_TRUE(RunUntil([&] { return truck.isFinish; }, 2.0f));
    EXPECT_NEAR(Front(truck).transform().Position().y, onPosition.y, 0.25f);
    // The rescue flag is already set on arrival, while the MapWon event has to wait for the fire
    // to go out.
    EXPECT_TRUE(board->IsWinByRescueCar);
    EXPECT_EQ(gameplay.CurrentMoves, 9) << "one tap, one move";

    Frames(static_cast<int>(0.6f / kStep));  // the 0.5 s turn, then the jet
    EXPECT_LT(Engine::Quaternion::Angle(renderer.waterFountain->transform().LocalRotation(), aimed),
              0.5f);
    EXPECT_TRUE(renderer.particleWater->ActiveInHierarchy());
    EXPECT_EQ(Shown(burning), DecorateRendererBurning::Burning);
    // The stages are awaited in order, each with its own limit, and the win count is checked
    // between them. A win reported before the fire is out fails here even if the final state is
    // right.
    ASSERT_TRUE(
        RunUntil([&] { return Shown(burning) == DecorateRendererBurning::PuttingOut; }, 1.0f));
    EXPECT_EQ(Count("MapWon"), 0);
    ASSERT_TRUE(RunUntil([&] { return Shown(burning) == DecorateRendererBurning::Out; }, 1.6f));
    EXPECT_EQ(Count("MapWon"), 0);
    ASSERT_TRUE(RunUntil([&] { return Count("MapWon") == 1; }, 0.6f));
    EXPECT_EQ(Count("MapLost"), 0);
}

// Calls the renderer's reach handler twice with no frame between, so the second call arrives
// before the first rescue has advanced. Two rescues running side by side would show up as a second
// MapWon.
TEST_F(FireTruckTest, ASecondReachInTheSameFrameEndsTheMapOnce) {
    Road({0, 0}, {0, 4});
    auto& truck = Spawn<FireTruckBehavior>("FireTruck", {0, 0}, eRotation::Top);
    DecorateRendererBurning& burning = House({-3, 1, 0});
    RendererOf(truck).OnUpdateModelFireTruck();
    RendererOf(truck).OnUpdateModelFireTruck();
    // Four seconds outlast the limits of the full rescue above: 0.6 + 1.0 + 1.6 + 0.6 = 3.8 s.
    Frames(static_cast<int>(4.0f / kStep));
    EXPECT_EQ(Shown(burning), DecorateRendererBurning::Out);
    EXPECT_EQ(Count("MapWon"), 1);
}

// The car stands across the road at cell 4, so this tap must leave on what a successful one turns
// off: the clock and the arrow. The truck then has to come back to within 0.05 of its start.
TEST_F(FireTruckTest, BlockedByACarItKeepsItsArrowBouncesBackAndTheTimerRuns) {
    Road({0, 0}, {0, 10});
    auto& truck = Spawn<FireTruckBehavior>("FireTruck", {0, 0}, eRotation::Top);
    Spawn("Car", {0, 4}, eRotation::Right);
    DecorateRendererBurning& burning = House({-3, 7, 0});
    Vector3 start = Front(truck).transform().Position();
    gameplay.isCountTime = true;
    truck.OnClicked();
    EXPECT_TRUE(gameplay.isCountTime);
    Frames(1);
    EXPECT_TRUE(truck.vsArrowPath->gameObject().ActiveSelf());
    Frames(static_cast<int>(4.0f / kStep));
    EXPECT_FALSE(truck.isFinish);
    EXPECT_NEAR(Vector3::Distance(Front(truck).transform().Position(), start), 0.0f, 0.05f);
    EXPECT_TRUE(gameplay.isCountTime);
    EXPECT_FALSE(board->IsWinByRescueCar);
    EXPECT_EQ(Shown(burning), DecorateRendererBurning::Burning);
    EXPECT_EQ(Count("MapWon"), 0);
}

// The position stops fire trucks only: the car passes cell 4 and is beyond x = 8 when it finishes.
// The extra 3 s give a rescue started by mistake time to change the fire.
TEST_F(FireTruckTest, ACarDrivesOverAFireFightingPositionAndLeavesWithoutARescue) {
    Road({0, 0}, {12, 0});
    auto& car = Spawn("Car", {0, 0}, eRotation::Right);
    Spawn<ObjectCarBehaviour>("PosFireFighting", {4, 0}, eRotation::Right);
    DecorateRendererBurning& burning = House({4, 3, 0});
    car.OnClicked();
    ASSERT_TRUE(RunUntil([&] { return car.isFinish; }, 3.0f));
    EXPECT_GT(Front(car).transform().Position().x, 8.0f) << "not stopped on the position";
    Frames(static_cast<int>(3.0f / kStep));
    EXPECT_FALSE(board->IsWinByRescueCar);
    EXPECT_EQ(Shown(burning), DecorateRendererBurning::Burning);
}

// Without a target or a heading there is nothing to aim by, so the fountain keeps its yaw, yet the
// map must still be won. The pass without a house has to run first, because the house made in the
// second stays on the board.
TEST_F(FireTruckTest, WithoutAHouseOrASecondAnchorTheTruckStillWins) {
    for (bool hasHouse : {false, true}) {
        SCOPED_TRACE(hasHouse ? "one anchor" : "no house");
        Road({0, 0}, {0, 4});
        auto& truck = Spawn<FireTruckBehavior>("FireTruck", {0, 0}, eRotation::Top);
        if (hasHouse) {
            House({-3, 1, 0});
            truck.Movement->ListAnchors.resize(1);
        }
        float before = RendererOf(truck).waterFountain->transform().LocalEulerAngles().y;
        // The first pass ends with a won map, so the status goes back to Play and the events are
        // cleared; the count of 1 below then belongs to this pass alone.
        gameplay.Status = GameStatus::Play;
        events.clear();
        RendererOf(truck).OnUpdateModelFireTruck();
        Frames(static_cast<int>(4.0f / kStep));
        EXPECT_NEAR(RendererOf(truck).waterFountain->transform().LocalEulerAngles().y, before,
                    1e-3f);
        EXPECT_EQ(Count("MapWon"), 1);
    }
}
