// The automatic player on small boards drawn for one rule each: it waits for a clear crossing
// where tapping at once would run a pedestrian over, lifts a car out of a head-on jam with the
// pad's helicopter, and clears the fire truck's way before sending it to the fire.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/AutoplayPlayer.h"
#include "app/BoardSession.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"

namespace {

constexpr std::int64_t kH = 0x80000000LL, kV = 0x40000000LL, kD = 0x20000000LL;
constexpr std::int64_t kRight = kH | kD, kLeft = kV | kD, kDown = kH | kV;

struct Placed {
    int column, row;
    std::int64_t car, route;  // Car- and Route-layer values
};

// A Tiled map from rows of '.' (ground), '=' (road), 'H' (helicopter pad) and '#' (the burning
// house on ground), and the actors on it.
std::string Map(const std::vector<std::string>& rows, const std::vector<Placed>& actors) {
    const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    std::vector<std::int64_t> road(static_cast<size_t>(w * h), 0), deco(road), car(road),
        route(road);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            char cell = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            size_t i = static_cast<size_t>(r * w + c);
            road[i] = cell == '=' ? 3 : cell == 'H' ? 2 : 0;
            deco[i] = cell == '#' ? 25 : 0;
        }
    }
    for (const Placed& p : actors) {
        size_t i = static_cast<size_t>(p.row * w + p.column);
        if (p.car) car[i] = p.car;
        if (p.route) route[i] = p.route;
    }
    auto layer = [w, h](const char* name, const std::vector<std::int64_t>& data) {
        return nlohmann::json{{"name", name}, {"data", data}, {"width", w}, {"height", h}};
    };
    nlohmann::json map = {{"width", w},
                          {"height", h},
                          {"layers",
                           {layer("Background", {}), layer("Decorate", deco), layer("Road", road),
                            layer("Car", car), layer("Route", route)}}};
    return map.dump();
}

// A street with a crossing: the car at its left end drives over the walk of a pedestrian who
// crosses from the pavement above to the pavement below.
std::string CrossingMap() {
    const std::int64_t down = 6 | kDown;
    return Map({".........", ".........", "=========", ".........", "........."},
               {{0, 2, 4 | kRight, 0},
                {5, 1, 8 | kDown, down},
                {5, 2, 0, down},
                {5, 3, 0, down},
                {5, 4, 0, down}});
}

class PlayerBoard {
public:
    explicit PlayerBoard(const std::string& json) {
        loaded = session.LoadText(json, "PlayerTest", error);
        session.Gameplay().CurrentMoves = 1000;  // counted, never run out
        listener = GameEvents::Subscribe([this](const GameEvent& event) {
            if (event.event == "PedestrianHit") ++hits;
        });
    }
    ~PlayerBoard() { GameEvents::Unsubscribe(listener); }

    PuzzleCarManager& board() { return *session.Board(); }

    BoardSession session;
    std::string error;
    bool loaded = false;
    int hits = 0;
    int listener = 0;
};

}  // namespace

TEST(AutoplayPlayerTest, WaitsForAClearCrossingWhereTappingAtOnceWouldHitThePedestrian) {
    // Some starting moments are deadly for a player that taps without looking.
    int deadly = -1;
    for (int frames = 0; frames < 600 && deadly < 0; frames += 6) {
        PlayerBoard naive(CrossingMap());
        ASSERT_TRUE(naive.loaded) << naive.error;
        naive.session.platform().RunFrames(frames);
        naive.board().ListCars.at(0)->OnClicked();
        naive.session.platform().RunFrames(120);
        if (naive.hits > 0) deadly = frames;
    }
    ASSERT_GE(deadly, 0) << "the fixture never puts the pedestrian in the car's way";

    PlayerBoard careful(CrossingMap());
    careful.session.platform().RunFrames(deadly);
    AutoplayPlayer player(careful.session);
    MapOutcome outcome = player.PlayMap();
    EXPECT_TRUE(outcome.won) << outcome.error;
    EXPECT_EQ(outcome.pedestrianHits, 0);
    EXPECT_EQ(careful.hits, 0);
    EXPECT_EQ(outcome.crossings, 1);
    EXPECT_EQ(outcome.moves, 1);
    EXPECT_GT(outcome.seconds, 1.0f) << "it waited for the pedestrian to reach the pavement";
}

TEST(AutoplayPlayerTest, UsesThePadsHelicopterOnAHeadOnJam) {
    // Two cars nose to nose: neither can leave until the helicopter lifts one.
    PlayerBoard jam(Map({"H........", ".........", "=========", "........."},
                        {{2, 2, 4 | kRight, 0}, {5, 2, 4 | kLeft, 0}}));
    ASSERT_TRUE(jam.loaded) << jam.error;
    ASSERT_TRUE(jam.board().IsCarStuck());
    AutoplayPlayer player(jam.session);
    MapOutcome outcome = player.PlayMap();
    EXPECT_TRUE(outcome.won) << outcome.error;
    EXPECT_EQ(outcome.helicopterLifts, 1);
    EXPECT_EQ(outcome.moves, 1) << "the lift is free; the other car drives off";
    EXPECT_EQ(outcome.taps, 3);
}

TEST(AutoplayPlayerTest, ClearsTheFireTrucksWayThenSendsItToTheFire) {
    // The truck faces right; a car on the crossing street stands between it and the fire.
    PlayerBoard rescue(Map({"....=....", "....=..#.", "=========", "....=....", "....=...."},
                           {{0, 2, 54 | kRight, 0}, {4, 2, 4 | kDown, 0}, {7, 2, 16 | kRight, 0}}));
    ASSERT_TRUE(rescue.loaded) << rescue.error;
    CarBehaviour* truck = rescue.board().FireTruckBehaviour();
    ASSERT_NE(truck, nullptr);
    ASSERT_FALSE(rescue.board().IsCarCanPass(truck));
    AutoplayPlayer player(rescue.session);
    MapOutcome outcome = player.PlayMap();
    EXPECT_TRUE(outcome.won) << outcome.error;
    EXPECT_TRUE(rescue.board().IsWinByRescueCar);
    EXPECT_EQ(outcome.moves, 2);
    ASSERT_EQ(rescue.board().ListCarsFinish.size(), 2u);
    EXPECT_NE(rescue.board().ListCarsFinish[0], truck) << "the blocking car went first";
    EXPECT_EQ(rescue.board().ListCarsFinish[1], truck);
}
