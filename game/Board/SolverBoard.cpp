// The solver's index of a layout: who stands where, and whose routes meet a clock.
#include "game/Board/SolverBoard.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_set>

namespace Board {

// Indexes a layout once so the solver can test many states cheaply. The constructor maps each cell
// to the standing actors on it and marks every vehicle whose route meets a walk or a light. Passes
// and RocksOnRoute then follow a vehicle's front route and ask StandingOn about each cell, with
// the State saying which actors are gone. The layout is held by reference, so it must outlive this
// object.
SolverBoard::SolverBoard(const Layout& layout) : layout_(layout) {
    // The order of these lists fixes the order inside each cell, and StandingOn returns the first
    // match.
    for (const auto* list :
         {&layout.vehicles, &layout.helicopters, &layout.rocks, &layout.firePositions}) {
        for (int id : *list) {
            for (const Cell& cell : layout.Actor(id).anchors)
                standing_[cell].push_back(id);
        }
    }
    // A walking pedestrian is listed on the cells under its anchors, which round to the walk's
    // cells or, on a diagonal, to their neighbours.
    std::unordered_set<Cell, Engine::Vector3IntHash> walk, light;
    // A walk cell (5, 2) adds the nine cells from (4, 1) to (6, 3), so a route that merely runs
    // beside a walk counts as crossing it.
    for (int p : layout.pedestrians) {
        for (const RouteEntry& e : layout.Actor(p).routes.front()) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy)
                    walk.insert({e.cell.x + dx, e.cell.y + dy, 0});
            }
        }
    }
    for (int l : layout.lights)
        light.insert(layout.Actor(l).anchors.front());
    // Sized by all actors, so an actor id indexes these directly; entries of non-vehicles stay 0.
    timed_.assign(layout.actors.size(), 0);
    walks_.assign(layout.actors.size(), 0);
    lights_.assign(layout.actors.size(), 0);
    bool truck = false;
    for (int v : layout.vehicles) {
        const ActorInfo& info = layout.Actor(v);
        truck = truck || info.type == ObjectType::FireTruck;
        for (const RouteEntry& e : info.FrontRoute()) {
            if (walk.count(e.cell)) walks_[static_cast<size_t>(v)] = 1;
            if (light.count(e.cell)) lights_[static_cast<size_t>(v)] = 1;
            if (walk.count(e.cell) || light.count(e.cell)) timed_[static_cast<size_t>(v)] = 1;
        }
    }
    rescue_ = truck && !layout.firePositions.empty();
}

int SolverBoard::StandingOn(const State& state, int vehicle, const Cell& cell) const {
    auto it = standing_.find(cell);
    if (it == standing_.end()) return -1;
    // The vehicle itself is skipped because its own anchors are in the index too.
    for (int id : it->second) {
        if (id != vehicle && !state.IsGone(id)) return id;
    }
    return -1;
}

bool SolverBoard::Passes(const State& state, int vehicle) const {
    const ActorInfo& info = layout_.Actor(vehicle);
    for (const RouteEntry& e : info.FrontRoute()) {
        int id = StandingOn(state, vehicle, e.cell);
        if (id >= 0 && RuleFor(info.type, layout_.Actor(id).type) == KindRule::Block) return false;
    }
    return true;
}

std::vector<int> SolverBoard::RocksOnRoute(const State& state, int vehicle) const {
    std::vector<int> rocks;
    const ActorInfo& info = layout_.Actor(vehicle);
    if (info.type != ObjectType::Bulldozer) return rocks;
    for (const RouteEntry& e : info.FrontRoute()) {
        int id = StandingOn(state, vehicle, e.cell);
        // One rock can be met on several route cells; the search keeps it listed once, at its
        // first meeting.
        if (id >= 0 && layout_.Actor(id).type == ObjectType::Obstacle &&
            std::find(rocks.begin(), rocks.end(), id) == rocks.end())
            rocks.push_back(id);
    }
    return rocks;
}

bool SolverBoard::RockOnRoute(const State& state, int vehicle) const {
    return !RocksOnRoute(state, vehicle).empty();
}

}  // namespace Board
