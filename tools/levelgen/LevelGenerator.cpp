// Street grids, car placement and the greedy solve that proves a map can be cleared.
#include "tools/levelgen/LevelGenerator.h"

#include <nlohmann/json.hpp>

#include "app/BoardSession.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Managers/PuzzleCarManager.h"

namespace {

constexpr std::int64_t kRoad = 3;
constexpr std::int64_t kCar = 4;
constexpr std::int64_t kStraightArrow = 6;
constexpr std::int64_t kUTurnArrow = 10;
constexpr std::int64_t kTurnArrow = 11;
constexpr std::int64_t kH = 0x80000000LL;
constexpr std::int64_t kV = 0x40000000LL;
constexpr std::int64_t kD = 0x20000000LL;
constexpr int kAttempts = 200;
constexpr float kSolveSeconds = 60.0f;

// Facing flags of a car cell (the tile drawn pointing up, rotated).
std::int64_t FacingFlags(int facing) {
    switch (facing) {
        case 0:
            return kH | kD;  // Right
        case 2:
            return kV | kD;  // Left
        case 3:
            return kH | kV;  // Bottom
        default:
            return 0;  // Top
    }
}

// Cell step of a straight facing in file coordinates (rows grow downwards).
void Step(int facing, int& dc, int& dr) {
    dc = facing == 0 ? 1 : (facing == 2 ? -1 : 0);
    dr = facing == 1 ? -1 : (facing == 3 ? 1 : 0);
}

nlohmann::json TileLayer(const char* name, int id, const std::vector<std::int64_t>& data, int w,
                         int h) {
    return {{"data", data},        {"height", h},     {"id", id},   {"name", name}, {"opacity", 1},
            {"type", "tilelayer"}, {"visible", true}, {"width", w}, {"x", 0},       {"y", 0}};
}

}  // namespace

std::string LevelGenerator::Draw(const MapSpec& spec, int& placed) {
    const int w = spec.width, h = spec.height;
    auto at = [w](int c, int r) { return static_cast<size_t>(r * w + c); };
    std::vector<std::int64_t> road(static_cast<size_t>(w * h), 0), cars(road.size(), 0),
        route(road.size(), 0), decorate(road.size(), 0), background(road.size(), 0);
    std::vector<bool> taken(road.size(), false);

    // Streets: every second row and column from the first, plus the edges' neighbours.
    std::vector<int> rows, columns;
    for (int r = 1; r < h - 1; r += 2 + static_cast<int>(random_() % 2))
        rows.push_back(r);
    for (int c = 1; c < w - 1; c += 2 + static_cast<int>(random_() % 2))
        columns.push_back(c);
    for (int r : rows)
        for (int c = 0; c < w; ++c)
            road[at(c, r)] = kRoad;
    for (int c : columns)
        for (int r = 0; r < h; ++r)
            road[at(c, r)] = kRoad;
    // Houses, trees, shops and parks on the blocks between the streets.
    for (size_t i = 0; i < road.size(); ++i) {
        if (road[i] == 0 && random_() % 3 == 0) decorate[i] = 20 + static_cast<int>(random_() % 5);
    }

    placed = 0;
    for (int tries = 0; placed < spec.cars && tries < spec.cars * 40; ++tries) {
        bool horizontal = random_() % 2 == 0 && !rows.empty();
        if (!horizontal && columns.empty()) horizontal = true;
        int facing = horizontal ? (random_() % 2 ? 0 : 2) : (random_() % 2 ? 1 : 3);
        int c = horizontal ? static_cast<int>(random_() % w) : columns[random_() % columns.size()];
        int r = horizontal ? rows[random_() % rows.size()] : static_cast<int>(random_() % h);
        int dc, dr;
        Step(facing, dc, dr);
        int c2 = c + dc, r2 = r + dr;
        if (c2 < 0 || c2 >= w || r2 < 0 || r2 >= h) continue;
        if (road[at(c, r)] != kRoad || road[at(c2, r2)] != kRoad) continue;
        if (taken[at(c, r)] || taken[at(c2, r2)]) continue;
        taken[at(c, r)] = taken[at(c2, r2)] = true;
        cars[at(c, r)] = kCar | FacingFlags(facing);
        int roll = static_cast<int>(random_() % 100);
        if (roll < spec.turnPercent) {
            // A turn (most) or a U-turn; mirrored arrows turn left.
            bool uTurn = roll < spec.turnPercent / 4;
            bool left = random_() % 2 == 0;
            route[at(c, r)] = (uTurn ? kUTurnArrow : kTurnArrow) | (left ? kH : 0);
        } else if (random_() % 2 == 0) {
            route[at(c, r)] = kStraightArrow;
        }
        ++placed;
    }

    nlohmann::json map = {
        {"compressionlevel", -1},
        {"height", h},
        {"infinite", false},
        {"layers",
         {TileLayer("Background", 1, background, w, h), TileLayer("Decorate", 2, decorate, w, h),
          TileLayer("Road", 3, road, w, h), TileLayer("Car", 4, cars, w, h),
          TileLayer("Route", 5, route, w, h)}},
        {"nextlayerid", 6},
        {"nextobjectid", 1},
        {"orientation", "orthogonal"},
        {"renderorder", "right-down"},
        {"tiledversion", "1.10.2"},
        {"tileheight", 32},
        {"tilesets", {{{"firstgid", 1}, {"source", "../tilesets/unjam.tsx"}}}},
        {"tilewidth", 32},
        {"type", "map"},
        {"version", "1.10"},
        {"width", w}};
    return map.dump();
}

int LevelGenerator::Solve(const std::string& json, std::string& error) {
    BoardSession session;
    if (!session.LoadText(json, "Solve", error)) return -1;
    PuzzleCarManager& board = *session.Board();
    int taps = 0;
    while (!board.IsCompletedMap()) {
        CarBehaviour* next = nullptr;
        for (CarBehaviour* car : board.ListCars) {
            if (!board.IsFinished(car) && board.IsCarCanPass(car)) {
                next = car;
                break;
            }
        }
        if (!next) {
            error = "stuck with " +
                    std::to_string(board.ListCars.size() - board.ListCarsFinish.size()) +
                    " cars left";
            return -1;
        }
        next->OnClicked();
        ++taps;
        bool idle =
            session.platform().RunUntil([&] { return board.IsFinished(next); }, kSolveSeconds);
        if (!idle) {
            error = next->gameObject().Name() + " never left";
            return -1;
        }
    }
    return taps;
}

GeneratedMap LevelGenerator::Generate(const std::string& mapId, const MapSpec& spec) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        int placed = 0;
        std::string json = Draw(spec, placed);
        if (placed < spec.cars) continue;
        std::string error;
        int taps = Solve(json, error);
        if (taps < 0) continue;
        GeneratedMap map;
        map.mapId = mapId;
        map.json = json;
        map.width = spec.width;
        map.height = spec.height;
        map.cars = placed;
        map.movesNeeded = taps;
        map.moveBudget = Budget(taps);
        return map;
    }
    return {};
}
