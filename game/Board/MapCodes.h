// What the cell codes of a map mean to the board: the actor a Car-layer code makes, the facing
// and arrow a cell's mirror flags give, and the walk count of a pedestrian's crossing. The
// scene's board and the model's builder read maps with these.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "game/Board/BoardTypes.h"
#include "game/Board/TileMap.h"

namespace Board {

constexpr std::uint32_t kPadCode = 2;
constexpr std::uint32_t kRoadCode = 3;
constexpr std::uint32_t kStraightArrow = 6;
constexpr std::uint32_t kUTurnArrow = 10;
constexpr std::uint32_t kTurnArrow = 11;
constexpr int kMaxWalk = 10;

// The Decorate-layer codes the board's decoration list places (the map template builds one
// decoration for each); isFire marks the burning house of rescue maps.
struct DecorationCode {
    int tileID;
    bool isFire;
};
constexpr DecorationCode kDecorationCodes[] = {
    {20, false}, {21, false}, {22, false}, {23, false}, {24, false}, {25, true},
};

// How the board places the actor of a Car-layer code.
enum class Placement {
    TwoCells,      // car, bulldozer, fire truck, fire-fighting position
    ContainerTwo,  // container truck: one cell longer, so one unit further back
    Rock,          // its own cell, shifted back like a car
    OwnCell,       // pedestrian
    TrafficLight,  // own cell; facing comes from the route layer
};

struct CarCode {
    ObjectType type;
    Placement placement;
    const char* tag;  // the board's diagnostic line
    int anchors;      // cells the actor stands on
};
std::optional<CarCode> CarCodeOf(std::uint32_t code);
// Cells the actor's object is put back when it faces Left or Bottom: its length less one for
// vehicles, so it covers the same cells whichever way it faces; rocks and fire-fighting
// positions go back like a car.
int BackCells(Placement placement);

// The facing of an actor cell: Top unless one of the three rotations.
eRotation FacingOf(const CellValue& value);
// The arrow of a route cell.
ArrowParseData ArrowOf(const CellValue& value);
// The cell of entry index of a width × height layer: centred, rows from the top.
Cell GridPos(int index, int width, int height);

using ArrowCache = std::unordered_map<Cell, ArrowParseData, Engine::Vector3IntHash>;

// The walk count from cell along scan: the equal arrows that follow, at most ten, and the
// pedestrian they belong to (onCell, or one covering a cell of the line, found by
// pedestrianAt). Returns the count; sets found when it has a pedestrian.
template <class Actor, class PedestrianAt>
int WalkCount(const ArrowCache& arrows, const Cell& cell, eRotation scan, Actor* onCell,
              PedestrianAt&& pedestrianAt, Actor*& found) {
    found = onCell;
    auto own = arrows.find(cell);
    for (int n = 1; n <= kMaxWalk; ++n) {
        auto it = arrows.find(StepCell(cell, scan, n));
        if (it == arrows.end() || own == arrows.end() || !(it->second == own->second)) return n - 1;
        if (Actor* there = pedestrianAt(it->first)) found = there;
    }
    return kMaxWalk;
}

}  // namespace Board
