// The other kinds as far as they are built: the bulldozer through rocks, the traffic light's
// phases, the fire truck's stop, and the helicopter's wait for a car.
#include <gtest/gtest.h>

#include "ActorBoard.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Visual/AnimationPlayer.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Cars/Bulldozer/BulldozerBehaviour.h"
#include "game/Cars/FireTruck/FireTruckBehavior.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/Cars/Helicopter/HelicopterRenderer.h"
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"
#include "game/Cars/TrafficLight/TrafficLightRenderer.h"
#include "game/Painters/TargetClickable.h"

using namespace ActorTesting;

namespace {

// Plays the special kinds on a test board. A test lays road cells, spawns its actors and then
// steps frames, with taps sent through OnClicked; the traffic lights need no tap, as PreStep and
// elapsed time alone decide their phase. Results are read from the actors' own fields, from the
// occupancy of the tiles and from the counted sounds and events. The order of taps and frames
// matters: the tap starts a route or a wait, and the frames carry it on.
class KindsTest : public ActorBoard {
protected:
    // PreStep is handed over in the spawn callback, so the light already has it when its first
    // phase is chosen; the tests read that phase straight after this call.
    TrafficLightBehaviour& Light(Vector3Int cell, int preStep) {
        return Spawn<TrafficLightBehaviour>(
            "TrafficLight", cell, eRotation::Right, ePath::Forward,
            [preStep](TrafficLightBehaviour& light) { light.PreStep = preStep; });
    }
};

}  // namespace

TEST_F(KindsTest, BulldozerClearsEveryRockOnItsWayAndLeaves) {
    Road({0, 0}, {12, 0});
    auto& dozer = Spawn<BulldozerBehaviour>("Bulldozer", {0, 0}, eRotation::Right);
    auto& near = Spawn<ObjectCarBehaviour>("Obstacle", {3, 0}, eRotation::Right);
    auto& far = Spawn<ObjectCarBehaviour>("Obstacle", {7, 0}, eRotation::Right);
    dozer.OnClicked();
    // Rocks ahead do not count as a block for this kind, although two of them stand on the route.
    EXPECT_FALSE(dozer.GetIsBlocked());
    ASSERT_TRUE(RunUntil([&] { return dozer.isFinish; }, 3.0f));
    EXPECT_EQ(Count("Sound", "sfx_destroy_rock"), 2);
    EXPECT_EQ(Count("RockCleared"), 2);
    for (ObjectCarBehaviour* rock : {&near, &far}) {
        EXPECT_TRUE(rock->isFinish);
        EXPECT_FALSE(rock->gameObject().ActiveSelf());
    }
    // A cleared rock also gives its cell back; otherwise later vehicles would find the tile taken.
    EXPECT_FALSE(TileAt({3, 0})->IsOcuppy);
    EXPECT_EQ(Count("Bump"), 0);
}

TEST_F(KindsTest, TrafficLightStartsInThePhaseOfItsPreStep) {
    Road({0, 0}, {4, 0});
    // Indexed by PreStep. Even values start green and odd ones red, so 2 and 3 show that the two
    // phases repeat.
    const bool redAtStart[] = {false, true, false, true};
    for (int preStep = 0; preStep < 4; ++preStep) {
        // One cell per light, so that the occupancy read next belongs to this light alone.
        TrafficLightBehaviour& light = Light({preStep, 0}, preStep);
        EXPECT_EQ(TileAt({preStep, 0})->IsOcuppy, redAtStart[preStep]) << preStep;
        auto* renderer = static_cast<TrafficLightRenderer*>(light.Renderer);
        ASSERT_NE(renderer->vsState, nullptr);
        // Visual state 1 is red and 0 is green, and it must agree with the tile: a red light
        // occupies its cell, a green one leaves it free.
        EXPECT_EQ(renderer->vsState->CurrentState(), redAtStart[preStep] ? 1 : 0) << preStep;
    }
}

TEST_F(KindsTest, TrafficLightSwitchesAfterOneSecondThenEveryFourAndAHalf) {
    Road({0, 0}, {0, 0});
    TrafficLightBehaviour& light = Light({0, 0}, 0);
    TileBehaviour& tile = *TileAt({0, 0});
    auto* renderer = static_cast<TrafficLightRenderer*>(light.Renderer);
    struct Check {
        int frames;  // from the end of the initialisation
        bool red;
    };
    // Frame boundaries fall 1/60 s around each switch; check well inside each phase.
    const Check checks[] = {{55, false},  {65, true},   {320, true},
                            {335, false}, {595, false}, {605, true}};
    // At 60 frames a second the switches fall at frame 60 (1 s), 330 (60 + 270) and 600 (330 +
    // 270). The checks sit 5 to 10 frames to either side of them.
    int done = 0;
    for (const Check& c : checks) {
        // The checks count from the start, so only the difference is stepped: 55 frames, then 10,
        // then 255 and so on.
        Frames(c.frames - done);
        done = c.frames;
        EXPECT_EQ(tile.IsOcuppy, c.red) << "frame " << c.frames;
        EXPECT_EQ(renderer->vsState->CurrentState(), c.red ? 1 : 0) << "frame " << c.frames;
    }
    EXPECT_EQ(Count("Sound", "sfx_trafficswitch"), 1);  // one turn to green while playing
}

TEST_F(KindsTest, FireTruckStopsOnTheFireFightingPositionWithItsArrowDown) {
    Road({0, 0}, {12, 0});
    auto& truck = Spawn<FireTruckBehavior>("FireTruck", {0, 0}, eRotation::Right);
    Spawn<ObjectCarBehaviour>("PosFireFighting", {5, 0}, eRotation::Right);
    // Switched on by hand so that the tap has a running timer to stop.
    gameplay.isCountTime = true;
    truck.OnClicked();
    EXPECT_FALSE(gameplay.isCountTime) << "a free route stops the rescue timer at the tap";
    Frames(1);
    EXPECT_FALSE(truck.vsArrowPath->gameObject().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return truck.isFinish; }, 2.0f));
    // The front anchor's path starts at (1, 0) with index 0, so the position on (5, 0) is entry 4.
    EXPECT_EQ(Front(truck).IndexTilePath, 4);  // the position's entry on its path
    // The centre of cell 5 is x = 5.5; the truck may halt up to a quarter of a cell from it.
    EXPECT_NEAR(Front(truck).transform().Position().x, 5.5f, 0.25f);
    EXPECT_EQ(Count("VehicleLeft"), 1);
    EXPECT_EQ(gameplay.CurrentMoves, 9);
}

TEST_F(KindsTest, HelicopterTakesTheNextCarTappedInsteadOfLettingItDrive) {
    Road({0, 0}, {9, 0});
    // A single cell away from the car's row, so the helicopter is not on the car's route.
    Road({0, 3}, {0, 3});
    auto& heli = Spawn<HelicopterBehaviour>("Helicopter", {0, 3}, eRotation::Right);
    auto& car = Spawn("Car", {2, 0}, eRotation::Right);
    // The helicopter stands at its cell plus 0.99 on both axes, not on the cell's centre at plus
    // 0.5.
    EXPECT_EQ(heli.transform().Position(), Vector3(0.99f, 3.99f, 0));
    heli.OnClicked();
    auto* renderer = static_cast<HelicopterRenderer*>(heli.Renderer);
    ASSERT_NE(renderer->animModel, nullptr);
    EXPECT_EQ(renderer->animModel->CurrentState(), "Helicopter_Flying");
    EXPECT_EQ(Count("Sound", "sfx_helicopter_ready"), 1);
    car.OnClicked();
    Frames(2);
    EXPECT_EQ(heli.Target, &car);
    EXPECT_FALSE(car.Movement->isMove);
    // With a target taken, the helicopter's collider is off, so it no longer receives taps.
    EXPECT_FALSE(heli.clickable->_collider->Enabled());
    // Still the full 10: up to here neither tap has spent a move.
    EXPECT_EQ(gameplay.CurrentMoves, 10);
}

TEST_F(KindsTest, SecondHelicopterTapCancelsTheWait) {
    Road({0, 3}, {0, 3});
    auto& heli = Spawn<HelicopterBehaviour>("Helicopter", {0, 3}, eRotation::Right);
    heli.OnClicked();
    Frames(30);
    // Height is negative z, towards the camera, so rising makes z smaller.
    EXPECT_LT(heli.transform().Position().z, -1.0f) << "it rises while waiting";
    heli.OnClicked();
    // Time for the way down; the height and the idle animation are checked only after it.
    Frames(40);
    auto* renderer = static_cast<HelicopterRenderer*>(heli.Renderer);
    EXPECT_EQ(renderer->animModel->CurrentState(), "Helicopter_Idle");
    EXPECT_NEAR(heli.transform().Position().z, 0.0f, 1e-4f);
    // The board must drop the wait too, not just the helicopter.
    EXPECT_FALSE(board->OnWaitForClickBehaviourInput);
}
