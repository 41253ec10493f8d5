// The board model alone: building a state from a map, what taps do, and the end tests.
#include <gtest/gtest.h>

#include <thread>

#include "game/Board/BoardRules.h"
#include "game/Board/TileMap.h"
#include "support/MapBuilder.h"

namespace {

using Board::ObjectType;
using Board::TapResult;
using Corvane::eRotation;
using Engine::Testing::MapBuilder;

// The cell codes that the tests hand to MapBuilder::Actor to place each kind on the map.
constexpr std::uint32_t kCar = 4, kBulldozer = 5, kLight = 7, kPedestrian = 8, kRock = 13,
                        kFirePosition = 16, kContainer = 53, kFireTruck = 54;

// A 9 × 5 map with one street along y = 1 from x = -4 to 4.
MapBuilder Street() {
    // With a width of 9 the columns run from x = -4 to 4, so the street reaches both edges and a
    // car can drive off at either end.
    MapBuilder map(9, 5);
    map.RoadRow(1, -4, 4);
    return map;
}

// Builds a map that is expected to be valid, showing the first error if it is not, and returns its
// own copy of the state. The default of 20 moves is more than any test here spends.
Board::State Built(const MapBuilder& map, int moves = 20) {
    Board::BuildResult built = Board::BuildState(map.Json(), moves);
    EXPECT_TRUE(built.errors.empty()) << (built.errors.empty() ? "" : built.errors.front());
    return *built.state;
}

TEST(BoardModelBuild, ActorsStandWhereTheBoardPutsThemAndRoutesFollowTheRoad) {
    MapBuilder map(9, 9);
    map.RoadRow(1, -4, 4);
    map.RoadColumn(2, -3, 5);  // a side road up and down at x = 2
    map.Actor(-4, 1, kCar, eRotation::Right);
    map.Arrow(-4, 1, 11, eRotation::Right, true);  // turn left
    map.Actor(4, 1, kContainer, eRotation::Left);
    Board::State state = Built(map);
    const Board::Layout& layout = *state.layout;
    ASSERT_EQ(layout.vehicles.size(), 2u);
    const Board::ActorInfo& car = layout.Actor(layout.vehicles[0]);
    EXPECT_EQ(car.name, "Car(-4, 1, 0)");
    EXPECT_EQ(car.path, Board::ePath::TurnLeft);
    // A car has two anchors: its map cell, then the cell ahead of it. Its front therefore starts
    // one cell further on, which is where the step counts in the tap tests begin.
    EXPECT_EQ(car.anchors, (std::vector<Board::Cell>{{-4, 1, 0}, {-3, 1, 0}}));
    // The front anchor drives to x = 2 and turns up the side road to its end.
    std::vector<Board::Cell> cells;
    for (const Board::RouteEntry& e : car.FrontRoute())
        cells.push_back(e.cell);
    EXPECT_EQ(cells.back(), (Board::Cell{2, 5, 0}));
    // The route includes the starting cell: six cells from x = -3 to 2 along the street, then four
    // from y = 2 to 5 up the side road.
    EXPECT_EQ(cells.size(), 10u);
    // A container facing Left covers its cell and the two to its right, front first.
    const Board::ActorInfo& container = layout.Actor(layout.vehicles[1]);
    EXPECT_EQ(container.anchors, (std::vector<Board::Cell>{{6, 1, 0}, {5, 1, 0}, {4, 1, 0}}));
}

TEST(BoardModelBuild, NamesTheReasonsAMapCannotBeBuilt) {
    EXPECT_FALSE(Board::BuildState("{").state);
    // The lacking layers are all reported in one go, not just the first. Road itself is fine, with
    // 2 cells for a 2 x 1 map.
    EXPECT_EQ(Board::BuildState(R"({"width": 2, "height": 1, "layers": [
        {"name": "Road", "data": [3, 3]}]})")
                  .errors,
              (std::vector<std::string>{"it has no \"Decorate\" layer", "it has no \"Car\" layer",
                                        "it has no \"Route\" layer"}));
}

// Whole messages are compared here, so a change of wording in the reader has to be made in this
// table too.
TEST(BoardModelReader, RejectsSizesTheBoardCannotHold) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The size limit has to be tested before the cells are counted: 2 x 2147483647 does not fit a
    // 32-bit int, and that case expects the message about the size, not the one about the cells.
    const Case cases[] = {
        {R"({"width": 3, "height": 2, "layers": [{"name": "Road", "data": [3, 3, 3, 3, 3]}]})",
         "layers[0] (\"Road\") has 5 cells; a 3 x 2 map needs 6"},
        {R"({"width": 257, "height": 1, "layers": []})",
         "the map is 257 x 1; width and height must be 1 to 256"},
        {R"({"width": 2, "height": 2147483647, "layers": [{"name": "Road", "data": [3]}]})",
         "the map is 2 x 2147483647; width and height must be 1 to 256"},
        {R"({"width": 0, "height": 4, "layers": []})",
         "the map is 0 x 4; width and height must be 1 to 256"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Board::TileMap::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // 256 is still allowed. A map without layers parses; it is BuildState that asks for them.
    EXPECT_TRUE(Board::TileMap::Parse(R"({"width": 256, "height": 256, "layers": []})", error));
}

TEST(BoardModelTap, ACarBumpsIntoTheCarAheadUntilThatOneHasLeft) {
    MapBuilder map = Street();
    map.Actor(-4, 1, kCar, eRotation::Right);
    map.Actor(2, 1, kCar, eRotation::Right);
    Board::State state = Built(map, 5);
    int rear = state.layout->vehicles[0], front = state.layout->vehicles[1];
    // Tap only works out what would happen and leaves the state as it is. Nothing changes until
    // Apply turns the outcome into a new state, so the checks up to that call still see the
    // opening position.
    Board::TapOutcome bump = Board::Tap(state, rear, 0);
    EXPECT_EQ(bump.result, TapResult::Bumps);
    EXPECT_EQ(bump.blocker, front);
    EXPECT_EQ(bump.step, 5);  // the front anchor starts at x = -3; the other car's rear is x = 2
    EXPECT_EQ(bump.movesSpent, 1);
    EXPECT_GT(bump.endFrame, 20);
    EXPECT_FALSE(Board::CanPass(state, rear));
    // The hint picks the car that can get away now, not the blocked one behind it.
    EXPECT_EQ(Board::HintChoice(state), front);

    state = Board::Apply(state, bump);
    // A bump costs a move like any other tap: 5 - 1 = 4.
    EXPECT_EQ(state.movesLeft, 4);
    // Taps are timed in frames. Passing the state's own frame starts this tap where the applied
    // one left off.
    Board::TapOutcome leave = Board::Tap(state, front, state.frame);
    EXPECT_EQ(leave.result, TapResult::Leaves);
    state = Board::Apply(state, leave);
    EXPECT_FALSE(Board::IsWon(state));
    state = Board::Apply(state, Board::Tap(state, rear, state.frame));
    EXPECT_TRUE(Board::IsWon(state));
    EXPECT_TRUE(Board::IsStuck(state));  // nothing left that could pass
    // One bump and two departures.
    EXPECT_EQ(state.movesSpent, 3);
}

TEST(BoardModelTap, RocksStopCarsAndFallToBulldozers) {
    // The same map is played with both vehicles, so the kind alone decides the result.
    for (std::uint32_t vehicle : {kCar, kBulldozer}) {
        MapBuilder map = Street();
        map.Actor(-4, 1, vehicle, eRotation::Right);
        map.Actor(0, 1, kRock, eRotation::Top);
        Board::State state = Built(map);
        int mover = state.layout->vehicles[0], rock = state.layout->rocks[0];
        Board::TapOutcome tap = Board::Tap(state, mover, 0);
        if (vehicle == kCar) {
            EXPECT_EQ(tap.result, TapResult::Bumps);
            EXPECT_EQ(tap.blocker, rock);
        } else {
            EXPECT_EQ(tap.result, TapResult::Leaves);
            // The outcome only lists the rock; it is gone once the outcome has been applied.
            EXPECT_EQ(tap.rocksCleared, std::vector<int>{rock});
            EXPECT_TRUE(Board::Apply(state, tap).IsGone(rock));
        }
    }
}

TEST(BoardModelTap, AFireTruckStopsAtItsPositionAndWinsTheMap) {
    MapBuilder map = Street();
    map.Actor(-4, 1, kFireTruck, eRotation::Right);
    map.Actor(-4, 3, kCar, eRotation::Right);  // off the road: it never leaves
    map.Actor(2, 1, kFirePosition, eRotation::Right);
    Board::State state = Built(map);
    // Looked up by name because the map has two vehicles, and the test should not depend on their
    // order.
    Board::TapOutcome tap = Board::Tap(state, state.layout->Find("FireTruck(-4, 1, 0)"), 0);
    EXPECT_EQ(tap.result, TapResult::Rescues);
    // Five steps, the distance from x = -3 to the position at x = 2.
    EXPECT_EQ(tap.step, 5);
    // Won although the car placed off the road is still there: a rescue does not wait for the
    // other vehicles.
    EXPECT_TRUE(Board::IsWon(Board::Apply(state, tap)));
}

TEST(BoardModelTap, RedLightsCostMovesAndBulldozersPayTwice) {
    for (std::uint32_t vehicle : {kCar, kBulldozer}) {
        MapBuilder map = Street();
        map.Actor(-4, 1, vehicle, eRotation::Right);
        map.Actor(1, 1, kLight, eRotation::Top);
        Board::State state = Built(map, 10);
        int light = state.layout->lights[0];
        // The colour is worked out from the frame passed in, not stored in the state, so one state
        // can be asked about several moments: green at 0, red at 100, green again at 400.
        EXPECT_FALSE(Board::IsLightRed(state, light, 0));
        EXPECT_TRUE(Board::IsLightRed(state, light, 100));
        EXPECT_FALSE(Board::IsLightRed(state, light, 400));
        Board::TapOutcome green = Board::Tap(state, state.layout->vehicles[0], 0);
        EXPECT_TRUE(green.redLights.empty());
        EXPECT_EQ(green.movesSpent, 1);
        // Both taps start from the same untouched state and differ only in their frame, so the
        // light accounts for the whole difference.
        Board::TapOutcome red = Board::Tap(state, state.layout->vehicles[0], 100);
        EXPECT_EQ(red.result, TapResult::Leaves);
        EXPECT_EQ(red.redLights, std::vector<int>{light});
        // The tap costs 1. Running the red light adds 1 for a car (2 in all) and 2 for a bulldozer
        // (3 in all).
        EXPECT_EQ(red.movesSpent, vehicle == kCar ? 2 : 3);
    }
}

TEST(BoardModelTap, APedestrianOnTheRouteIsRunOverAndTheAttemptIsLost) {
    MapBuilder map = Street();
    map.Actor(-4, 1, kCar, eRotation::Right);
    map.Actor(0, 1, kPedestrian, eRotation::Top);  // no arrows: it paces its own cell
    Board::State state = Built(map);
    int pedestrian = state.layout->pedestrians[0];
    EXPECT_EQ(Board::PedestrianCells(state, pedestrian, 0),
              std::vector<Board::Cell>{(Board::Cell{0, 1, 0})});
    Board::TapOutcome tap = Board::Tap(state, state.layout->vehicles[0], 0);
    EXPECT_EQ(tap.result, TapResult::HitsPedestrian);
    EXPECT_EQ(tap.pedestrian, pedestrian);
    // The front starts at x = -3 and meets the pedestrian at x = 0, three steps on.
    EXPECT_EQ(tap.step, 3);
    Board::State after = Board::Apply(state, tap);
    EXPECT_TRUE(Board::IsLost(after));
    // A lost attempt takes no more taps: the same car is now ignored.
    EXPECT_EQ(Board::Tap(after, state.layout->vehicles[0], after.frame).result, TapResult::Ignored);
}

TEST(BoardModelTap, AHelicopterLiftsACarWithoutAMove) {
    MapBuilder map = Street();
    // The pad brings the helicopter that is read from the layout below.
    map.Pad(0, 3);
    map.Actor(-4, 1, kCar, eRotation::Right);
    map.Actor(2, 1, kCar, eRotation::Left);  // head on: neither can pass
    Board::State state = Built(map, 3);
    // Stuck means that no vehicle can pass, not that the moves have run out: 3 are left here.
    EXPECT_TRUE(Board::IsStuck(state));
    int helicopter = state.layout->helicopters[0];
    Board::TapOutcome lift = Board::Lift(state, helicopter, state.layout->vehicles[1], 0);
    EXPECT_EQ(lift.result, TapResult::Lifted);
    state = Board::Apply(state, lift);
    EXPECT_EQ(state.movesLeft, 3);
    EXPECT_TRUE(state.IsGone(helicopter));
    // With the oncoming car lifted away, the first one has a free street again.
    EXPECT_FALSE(Board::IsStuck(state));
    // The booster's helicopter takes the other car; the pad's is gone already.
    EXPECT_EQ(Board::Lift(state, helicopter, state.layout->vehicles[0], 0).result,
              TapResult::Ignored);
    // kBooster takes the place of a helicopter's id, so this lift works even though the pad's
    // helicopter has been used up.
    state = Board::Apply(state, Board::Lift(state, Board::kBooster, state.layout->vehicles[0], 0));
    EXPECT_TRUE(Board::IsWon(state));
}

TEST(BoardModelState, StatesAreIndependentCopies) {
    MapBuilder map = Street();
    map.Actor(-4, 1, kCar, eRotation::Right);
    Board::State a = Built(map);
    // The tap sends the car off the map, but only in the state that Apply returns; the one passed
    // in keeps its car.
    Board::State b = Board::Apply(a, Board::Tap(a, a.layout->vehicles[0], 0));
    EXPECT_FALSE(a.IsGone(a.layout->vehicles[0]));
    EXPECT_TRUE(b.IsGone(b.layout->vehicles[0]));
    // Compares the layouts themselves, not their contents: both states point to the same one.
    EXPECT_EQ(a.layout, b.layout);
}

// Boards share nothing but their layout, which no one writes: many can be built and played
// at once, each with the answer it gets alone.
TEST(BoardModelState, ManyBoardsPlayAtOnceOnSeveralThreads) {
    // Plays one whole game from nothing but the gap, sharing no variable with other calls, so its
    // result depends on the gap alone.
    auto play = [](int gap) {
        MapBuilder map = Street();
        map.Actor(-4, 1, kCar, eRotation::Right);
        // Gaps of 2 to 7 put the bulldozer at x = -2 to 3: clear of the car, which covers x = -4
        // and -3, and short of the rock at x = 4.
        map.Actor(-4 + gap, 1, kBulldozer, eRotation::Right);
        map.Actor(4, 1, kRock, eRotation::Top);
        Board::State state = Built(map);
        std::vector<int> results;
        // Several rounds, because a vehicle that is blocked in one may have a free road in the
        // next. Vehicles that have already left are tapped again, and those results are compared
        // as well.
        for (int round = 0; round < 3; ++round) {
            // The state is replaced inside this loop. The list stays valid because Apply hands the
            // same layout on to the new state.
            for (int id : state.layout->vehicles) {
                Board::TapOutcome tap = Board::Tap(state, id, state.frame);
                results.push_back(static_cast<int>(tap.result));
                state = Board::Apply(state, tap);
            }
        }
        return results;
    };
    std::vector<std::vector<int>> alone;
    for (int gap = 2; gap <= 7; ++gap)
        alone.push_back(play(gap));
    // Given its full size before any thread starts, so each thread writes only its own element and
    // the vector never has to move.
    std::vector<std::vector<int>> together(alone.size());
    std::vector<std::thread> threads;
    // The index is captured by copy, since the loop goes on changing it while the threads run.
    // Index 0 stands for gap 2, as in the list played alone.
    for (size_t i = 0; i < alone.size(); ++i)
        threads.emplace_back([&, i] { together[i] = play(static_cast<int>(i) + 2); });
    // All threads must finish before the results are compared, and destroying a thread that was
    // not joined would end the program.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(together, alone);
}

}  // namespace
