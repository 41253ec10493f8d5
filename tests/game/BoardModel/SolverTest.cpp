// The solver on small boards whose answers can be worked out by hand, and its bounds.
#include <gtest/gtest.h>

#include "game/Board/BoardRules.h"
#include "game/Board/Solver.h"
#include "game/Board/TileMap.h"
#include "support/MapBuilder.h"

namespace {

using Board::SolveOptions;
using Board::SolveResult;
using Board::SolveStep;
using Board::Verdict;
using Corvane::eRotation;
using Engine::Testing::MapBuilder;

constexpr std::uint32_t kCar = 4, kBulldozer = 5, kLight = 7, kPedestrian = 8, kRock = 13,
                        kFirePosition = 16, kFireTruck = 54;

Board::State Built(const MapBuilder& map, int moves) {
    Board::BuildResult built = Board::BuildState(map.Json(), moves);
    EXPECT_TRUE(built.errors.empty()) << (built.errors.empty() ? "" : built.errors.front());
    return *built.state;
}

// A 9 × 5 street along y = 1; cars at x = -4 facing Right queue behind each other.
MapBuilder Street() {
    MapBuilder map(9, 5);
    map.RoadRow(1, -4, 4);
    return map;
}

// Two cars nose to nose on one street: neither can ever leave.
MapBuilder HeadOn() {
    MapBuilder map = Street();
    map.Actor(-3, 1, kCar, eRotation::Right);
    map.Actor(1, 1, kCar, eRotation::Left);
    return map;
}

TEST(Solver, FindsTheFewestMovesAndTheChainsThatBlock) {
    // Three cars in a queue facing Right: the front one first, then the next.
    MapBuilder map = Street();
    map.Actor(-4, 1, kCar, eRotation::Right);
    map.Actor(-2, 1, kCar, eRotation::Right);
    map.Actor(0, 1, kCar, eRotation::Right);
    SolveResult r = Board::Solve(Built(map, 5));
    EXPECT_EQ(r.verdict, Verdict::Winnable);
    EXPECT_TRUE(r.withinBudget);
    EXPECT_EQ(r.par, 3);
    ASSERT_EQ(r.plan.size(), 3u);
    const Board::State start = Built(map, 5);
    EXPECT_EQ(start.Actor(r.plan[0].actor).mapCell, (Board::Cell{0, 1, 0}));
    EXPECT_EQ(r.profile.vehicles, 3);
    EXPECT_EQ(r.profile.freeAtStart, 1);
    EXPECT_EQ(r.profile.chainDepth, 3);
    EXPECT_EQ(r.profile.wrongFirstTaps, 2);
    EXPECT_EQ(r.profile.slack, 2);
    EXPECT_FALSE(r.profile.chainStuck);
}

TEST(Solver, TellsABudgetTooSmallFromABoardThatCannotBeWon) {
    MapBuilder queue = Street();
    queue.Actor(-4, 1, kCar, eRotation::Right);
    queue.Actor(0, 1, kCar, eRotation::Right);
    SolveResult shortBudget = Board::Solve(Built(queue, 1));
    EXPECT_EQ(shortBudget.verdict, Verdict::Winnable);
    EXPECT_FALSE(shortBudget.withinBudget);
    EXPECT_EQ(shortBudget.par, 2);
    EXPECT_EQ(shortBudget.profile.slack, -1);

    SolveResult deadlock = Board::Solve(Built(HeadOn(), 10));
    EXPECT_EQ(deadlock.verdict, Verdict::Unwinnable);
    EXPECT_EQ(deadlock.par, -1);
    EXPECT_TRUE(deadlock.profile.chainStuck);
    EXPECT_EQ(deadlock.profile.freeAtStart, 0);
}

TEST(Solver, LiftsWithPadAndBoosterHelicoptersForNoMove) {
    MapBuilder padded = HeadOn();
    padded.Pad(0, 2);
    SolveResult pad = Board::Solve(Built(padded, 10));
    EXPECT_EQ(pad.verdict, Verdict::Winnable);
    EXPECT_EQ(pad.par, 1);  // one car lifted, the other drives off
    ASSERT_EQ(pad.plan.size(), 2u);
    EXPECT_EQ(pad.plan[0].kind, SolveStep::Kind::PadLift);
    EXPECT_EQ(pad.profile.lifts, 1);

    // With one move left for two free cars, the pad's lift must come first.
    MapBuilder two = Street();
    two.RoadRow(-1, -4, 4);
    two.Actor(-4, 1, kCar, eRotation::Right);
    two.Actor(-4, -1, kCar, eRotation::Right);
    two.Pad(0, 2);
    SolveResult tight = Board::Solve(Built(two, 1));
    EXPECT_TRUE(tight.withinBudget);
    EXPECT_EQ(tight.par, 1);

    SolveOptions noPads;
    noPads.padHelicopters = false;
    EXPECT_EQ(Board::Solve(Built(padded, 10), noPads).verdict, Verdict::Unwinnable);

    SolveOptions booster;
    booster.boosterHelicopters = 2;
    SolveResult boosted = Board::Solve(Built(HeadOn(), 10), booster);
    EXPECT_EQ(boosted.par, 0);  // both lifted
    EXPECT_EQ(boosted.plan.front().kind, SolveStep::Kind::BoosterLift);
}

TEST(Solver, SendsTheBulldozerThroughTheRockFirst) {
    MapBuilder map = Street();
    map.Actor(-4, 1, kBulldozer, eRotation::Right);
    map.Actor(2, 1, kRock, eRotation::Right);
    map.Actor(-1, 1, kCar, eRotation::Bottom);  // stands across the street, blocking nothing
    map.RoadColumn(-1, -2, 0);
    SolveResult r = Board::Solve(Built(map, 5));
    EXPECT_EQ(r.verdict, Verdict::Winnable);
    EXPECT_EQ(r.par, 2);
}

TEST(Solver, WaitsForTheCrossingAndTheGreenLight) {
    // A pedestrian crosses the street the car must take.
    MapBuilder crossing = Street();
    crossing.Actor(-4, 1, kCar, eRotation::Right);
    crossing.RoadColumn(2, -1, 2);
    crossing.Actor(2, -1, kPedestrian, eRotation::Top);
    for (int y = -1; y <= 2; ++y)
        crossing.Arrow(2, y, 6, eRotation::Top, false);
    Board::State start = Built(crossing, 3);
    // Start at a moment when the car, tapped at once, would run the pedestrian over.
    const int car = start.layout->vehicles[0];
    while (start.frame < 600 &&
           Board::Tap(start, car, start.frame).result != Board::TapResult::HitsPedestrian)
        ++start.frame;
    ASSERT_LT(start.frame, 600);
    SolveResult r = Board::Solve(start);
    ASSERT_EQ(r.verdict, Verdict::Winnable);
    EXPECT_EQ(r.par, 1);
    EXPECT_EQ(r.profile.pedestrianRoutes, 1);
    // The plan's tap, replayed at its frame, gets the car past the crossing unharmed.
    const SolveStep& tap = r.plan.front();
    EXPECT_GT(tap.waitFrames, 0);
    EXPECT_EQ(Board::Tap(start, tap.actor, tap.frame).result, Board::TapResult::Leaves);

    // A light on the way: waiting for green saves the fine.
    MapBuilder lit = Street();
    lit.Actor(-4, 1, kCar, eRotation::Right);
    lit.Actor(2, 1, kLight, eRotation::Right);
    lit.Arrow(2, 1, 6, eRotation::Left, false);
    Board::State litStart = Built(lit, 3);
    litStart.frame = 100;  // red for the next three seconds
    ASSERT_FALSE(
        Board::Tap(litStart, litStart.layout->vehicles[0], litStart.frame).redLights.empty());
    SolveResult green = Board::Solve(litStart);
    EXPECT_EQ(green.par, 1);
    EXPECT_EQ(green.profile.redLightTaps, 0);
    EXPECT_GT(green.profile.waitedFrames, 0);
}

TEST(Solver, ARescueNeedsOnlyTheTruckThrough) {
    MapBuilder map = Street();
    map.Actor(-4, 1, kFireTruck, eRotation::Right);
    map.Actor(0, 1, kCar, eRotation::Top);  // across the street, in the truck's way
    map.RoadColumn(0, 2, 2);
    map.Actor(2, 1, kFirePosition, eRotation::Right);
    map.RoadColumn(-2, -2, 0);
    map.Actor(-2, -1, kCar, eRotation::Bottom);  // out of the way: never worth a move
    SolveResult r = Board::Solve(Built(map, 5));
    EXPECT_EQ(r.verdict, Verdict::Winnable);
    EXPECT_EQ(r.par, 2);
    EXPECT_TRUE(r.profile.fireTrap);
}

TEST(Solver, AnswersUnknownWhenTheNodeLimitRunsOut) {
    MapBuilder padded = HeadOn();
    padded.Pad(0, 2);
    SolveOptions tight;
    tight.nodeLimit = 0;
    SolveResult r = Board::Solve(Built(padded, 10), tight);
    EXPECT_EQ(r.verdict, Verdict::Unknown);
    EXPECT_FALSE(r.withinBudget);

    // Taps count too: a queue of two needs more than one.
    MapBuilder queue = Street();
    queue.Actor(-4, 1, kCar, eRotation::Right);
    queue.Actor(0, 1, kCar, eRotation::Right);
    SolveOptions fewTaps;
    fewTaps.tapLimit = 1;
    EXPECT_EQ(Board::Solve(Built(queue, 5), fewTaps).verdict, Verdict::Unknown);
    EXPECT_EQ(Board::Solve(Built(queue, 5)).verdict, Verdict::Winnable);
}

}  // namespace
