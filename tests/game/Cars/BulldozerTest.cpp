// Bulldozers and rocks: a car bouncing from a rock, rocks cleared in route order, a bounce that
// leaves a cleared rock cleared, the price of a red light, and the arrow height.
#include <gtest/gtest.h>

#include "ActorBoard.h"
#include "engine/Core/Log.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Cars/Bulldozer/BulldozerBehaviour.h"
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"
#include "game/Managers/AudioController.h"

using namespace ActorTesting;

namespace {

// The tests judge a run by the event log and by which tiles still list an actor. The log outlives
// a bounce, so counts after a second tap include the first trip.
class BulldozerTest : public ActorBoard {
protected:
    ObjectCarBehaviour& Rock(Vector3Int cell) {
        return Spawn<ObjectCarBehaviour>("Obstacle", cell, eRotation::Right);
    }
    // The listener appends events as they are raised, so this list is in the order of clearing.
    std::vector<std::string> ClearedRocks() const {
        std::vector<std::string> rocks;
        for (const GameEvent& e : events)
            if (e.event == "RockCleared") rocks.push_back(e.actor);
        return rocks;
    }
    // Also true before a car has started, so the tests wait for the bump first and for this
    // afterwards.
    static bool Idle(const CarBehaviour& car) { return car.Movement && !car.Movement->isMove; }
};

}  // namespace

TEST_F(BulldozerTest, CarBouncesFromARockThatFlashesAndStays) {
    Road({0, 0}, {12, 0});
    auto& car = Spawn("Car", {0, 0}, eRotation::Right);
    // The car's rear is in cell 0 and its front in cell 1, so a rock in cell 4 is three cells
    // ahead.
    ObjectCarBehaviour& rock = Rock({4, 0});  // three cells ahead of the car's front
    const Vector3 rockAt = rock.transform().Position();
    std::vector<std::string> errors;
    Engine::Log::SetEnabled(true);
    // Collects error lines only, since the bounce is expected to log exactly one.
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(line);
    });
    car.OnClicked();
    ASSERT_TRUE(RunUntil([&] { return Count("Bump") == 1; }, 2.0f));
    ASSERT_NE(board->hitParticle, nullptr);
    Engine::GameObject& flash = board->hitParticle->gameObject();
    EXPECT_TRUE(flash.ActiveSelf());
    EXPECT_NEAR(flash.transform().Position().x, rockAt.x, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return Idle(car); }, 3.0f));
    // Removed once the bounce is over, because the sink writes into a vector local to this test.
    Engine::Log::SetSink({});
    Engine::Log::SetEnabled(false);
    EXPECT_FALSE(flash.ActiveSelf());
    EXPECT_FALSE(car.isFinish);
    // The car is back on its cells and the rock still holds its own: a bounce changes no
    // occupancy.
    EXPECT_TRUE(Occupies(TileAt({0, 0}), car));
    EXPECT_FALSE(rock.isFinish);
    EXPECT_TRUE(Occupies(TileAt({4, 0}), rock));
    EXPECT_EQ(rock.transform().Position(), rockAt);
    // Ends before the direction's name, which this test leaves open.
    const std::string expected = car.gameObject().Name() + " To " + rock.gameObject().Name() +
                                 " At Tile: " + Front(rock).gameObject().Name() +
                                 " with Direction: ";
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so the result is 0 exactly
    // when the line begins with the expected text.
    EXPECT_EQ(errors[0].rfind(expected, 0), 0u) << errors[0];
    EXPECT_EQ(Count("Sound", SoundName::CarImpact), 0);  // a rock makes no sound
}

TEST_F(BulldozerTest, ClearsRocksInRouteOrderThenLeaves) {
    Road({0, 0}, {12, 0});
    auto& dozer = Spawn<BulldozerBehaviour>("Bulldozer", {0, 0}, eRotation::Right);
    // Spawned far one first, so the order seen is the route's, not the board's.
    ObjectCarBehaviour& far = Rock({8, 0});
    ObjectCarBehaviour& near = Rock({4, 0});
    dozer.OnClicked();
    ASSERT_TRUE(RunUntil([&] { return dozer.isFinish; }, 3.0f));
    // The near rock was spawned second, so a bulldozer that followed spawn order would give the
    // reverse list.
    EXPECT_EQ(ClearedRocks(),
              (std::vector<std::string>{near.gameObject().Name(), far.gameObject().Name()}));
    EXPECT_EQ(Count("Sound", "sfx_destroy_rock"), 2);
    EXPECT_EQ(Count("VehicleLeft"), 1);
    EXPECT_EQ(Count("Bump"), 0);
    // A cleared rock gives up its tile, which leaves the cell free for whoever drives there next.
    EXPECT_FALSE(Occupies(TileAt({4, 0}), near));
    EXPECT_FALSE(Occupies(TileAt({8, 0}), far));
}

TEST_F(BulldozerTest, BouncesFromACarBehindARockAndTheRockStaysCleared) {
    Road({0, 0}, {12, 0});
    auto& dozer = Spawn<BulldozerBehaviour>("Bulldozer", {0, 0}, eRotation::Right);
    ObjectCarBehaviour& rock = Rock({3, 0});
    // Facing Left from cell 6, the car has its front in cell 5. The bulldozer therefore meets the
    // rock in cell 3 first and the car's front after it.
    auto& car = Spawn("Car", {6, 0}, eRotation::Left);
    dozer.OnClicked();
    ASSERT_TRUE(RunUntil([&] { return Count("Bump") == 1; }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return Idle(dozer); }, 3.0f));
    EXPECT_FALSE(dozer.isFinish);
    // Clearing is not undone by the bounce: the rock stays finished, hidden and off its tile
    // although the bulldozer returned to its start.
    EXPECT_TRUE(rock.isFinish);
    EXPECT_FALSE(rock.gameObject().ActiveSelf());
    EXPECT_FALSE(Occupies(TileAt({3, 0}), rock));
    EXPECT_EQ(Count("Sound", "sfx_destroy_rock"), 1);
    for (const GameEvent& e : events)
        if (e.event == "Bump") {
            // A bump event carries the name of the actor that was hit, not of the one driving.
            EXPECT_EQ(e.actor, car.gameObject().Name());
        }

    // Tapped again, only the car is in the way: it bumps it again, with no rock to clear.
    dozer.OnClicked();
    // Two, because the first trip's bump is still in the log. The rock counts below stay at one
    // for the same reason.
    ASSERT_TRUE(RunUntil([&] { return Count("Bump") == 2; }, 2.0f));
    EXPECT_EQ(Count("Sound", "sfx_destroy_rock"), 1);
    EXPECT_EQ(Count("RockCleared"), 1);
}

TEST_F(BulldozerTest, RedLightCostsTwoMovesBeyondTheTap) {
    Road({0, 0}, {12, 0});
    auto& dozer = Spawn<BulldozerBehaviour>("Bulldozer", {0, 0}, eRotation::Right);
    // The light is red with PreStep at 1. It is set through the hook so that it is in place before
    // the light initialises.
    Spawn<TrafficLightBehaviour>("TrafficLight", {3, 0}, eRotation::Right, ePath::Forward,
                                 [](TrafficLightBehaviour& light) { light.PreStep = 1; });
    const int before = gameplay.CurrentMoves;
    dozer.OnClicked();
    ASSERT_TRUE(RunUntil([&] { return dozer.isFinish; }, 3.0f));
    EXPECT_EQ(Count("LightCrossed"), 1);
    // One move for the tap and two for the light, so 10 becomes 7. A plain car pays one for the
    // light.
    EXPECT_EQ(before - gameplay.CurrentMoves, 3);
}

TEST_F(BulldozerTest, ArrowRisesWithTheMapsCarSize) {
    Road({0, 0}, {0, 4});
    int row = 0;
    for (float carSize : {0.6f, 1.4f}) {
        // Set before the spawn, because the arrow's height is checked as soon as the bulldozer is
        // initialised.
        board->Config.CarSize = carSize;
        auto& dozer = Spawn<BulldozerBehaviour>("Bulldozer", {0, row}, eRotation::Right);
        // Two rows on, so the second bulldozer doesn't share cells with the first.
        row += 2;
        ASSERT_NE(dozer.vsArrowPath, nullptr);
        Vector3 arrow = dozer.vsArrowPath->transform().LocalPosition();
        // The size plus the bulldozer's arrow offset: 0.6 gives 0.95 and 1.4 gives 1.75.
        EXPECT_NEAR(arrow.y, carSize + 0.35f, 1e-5f) << carSize;
        EXPECT_NEAR(arrow.z, -0.2f, 1e-5f) << carSize;
    }
}
