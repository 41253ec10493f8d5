// What the solver asks of a board again and again, answered from an index built once per
// layout: the pass test without replaying the clocks (only vehicles and rocks block, and they
// stand still between taps), rocks on a bulldozer's way, and whose routes meet a clock.
#pragma once

#include <unordered_map>
#include <vector>

#include "game/Board/BoardState.h"

namespace Board {

class SolverBoard {
public:
    explicit SolverBoard(const Layout& layout);

    // CanPass, from the index.
    bool Passes(const State& state, int vehicle) const;
    // A bulldozer's route holds a rock still standing.
    bool RockOnRoute(const State& state, int vehicle) const;
    // The rocks a bulldozer drives through, in route order.
    std::vector<int> RocksOnRoute(const State& state, int vehicle) const;
    // The vehicle's route meets a pedestrian's walk or a traffic light: when it is tapped
    // matters.
    bool Timed(int vehicle) const { return timed_[static_cast<size_t>(vehicle)] != 0; }
    bool CrossesWalk(int vehicle) const { return walks_[static_cast<size_t>(vehicle)] != 0; }
    bool MeetsLight(int vehicle) const { return lights_[static_cast<size_t>(vehicle)] != 0; }
    // A fire truck and a fire-fighting position: the truck's arrival wins.
    bool Rescue() const { return rescue_; }

private:
    // The first occupant of route entry i of the vehicle, as the tile lists them, or -1.
    int StandingOn(const State& state, int vehicle, const Cell& cell) const;

    const Layout& layout_;
    // The actors that stand still on each cell, in the order the tile lists them.
    std::unordered_map<Cell, std::vector<int>, Engine::Vector3IntHash> standing_;
    std::vector<char> timed_, walks_, lights_;
    bool rescue_ = false;
};

}  // namespace Board
