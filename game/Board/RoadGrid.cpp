// Route building: straight on until a side road of four cells opens on the turning side, turn,
// and after a U-turn's first turn run along the side road as far as the road beside it reaches.
#include "game/Board/RoadGrid.h"

namespace Board {

namespace {

// Routes end where the road ends; this only guards against a malformed grid.
constexpr size_t kMaxRouteCells = 4096;
constexpr int kTurnRun = 4;  // road cells a side road needs ahead for a turn into it

// The next cell in a straight direction when the n cells ahead are walkable road.
bool NextRoad(const RoadGrid& road, const Cell& from, eRotation dir, int cells, Cell& next) {
    if (static_cast<int>(dir) < 0 || static_cast<int>(dir) > 3) return false;
    for (int k = 1; k <= cells; ++k) {
        if (!road.IsWalkable(StepCell(from, dir, k))) return false;
    }
    next = StepCell(from, dir, 1);
    return true;
}

}  // namespace

std::vector<RouteEntry> BuildRoute(const RoadGrid& road, const Cell& start, eRotation facing,
                                   ePath path, bool front) {
    std::vector<RouteEntry> route{{start, facing}};
    if (static_cast<int>(facing) < 0 || static_cast<int>(facing) > 3) return route;
    int turns = TurnCount(path);
    int wait = front ? 0 : 1;
    bool turnsLeft = path == ePath::TurnLeft || path == ePath::TurnUShapeLeft;
    Cell c = start;
    eRotation dir = facing;
    while (route.size() < kMaxRouteCells) {
        Cell next;
        if (wait <= 0 && turns > 0) {
            eRotation t = turnsLeft ? Corvane::Utils::GetLeft(dir) : Corvane::Utils::GetRight(dir);
            if (NextRoad(road, c, t, kTurnRun, next)) {
                route.back().rotation = t;
                route.push_back({next, t});
                c = next;
                // How far the road beside the cell before the turn runs along the new direction.
                const Cell& r = route[route.size() >= 3 ? route.size() - 3 : 0].cell;
                wait = 1;
                for (int k = 0; k <= kTurnRun; ++k) {
                    if (!road.HasTile(StepCell(r, t, k))) {
                        wait = k;
                        break;
                    }
                }
                --turns;
                dir = t;
                continue;
            }
        }
        if (!NextRoad(road, c, dir, 1, next)) break;
        route.back().rotation = dir;
        route.push_back({next, dir});
        c = next;
        --wait;
    }
    return route;
}

}  // namespace Board
