// Lays out a map's streets in one of the families. Every family leaves each street that is
// meant to be driven out of the city open at the map's edge; vehicles are only ever placed
// where the model's own route leaves the map, so the shapes may also hold corners, stubs and
// loops that trap a careless route.
#pragma once

#include <random>

#include "game/Generator/MapCanvas.h"
#include "game/Generator/MapRecipe.h"

namespace Generator {

class StreetPlanner {
public:
    StreetPlanner(MapCanvas& canvas, std::mt19937& random) : canvas_(canvas), random_(random) {}

    void Draw(StreetFamily family);

private:
    int Below(int n) { return n > 0 ? static_cast<int>(random_() % static_cast<unsigned>(n)) : 0; }
    // Positions from `from` to below `to`, two or three apart.
    std::vector<int> Spaced(int from, int to);
    void Row(int r, int c0, int c1);  // road cells c0..c1 of row r
    void Column(int c, int r0, int r1);

    void Grid();
    void RingRoad();
    void Avenue();
    void DeadEnds();
    void UTurnLoops();

    MapCanvas& canvas_;
    std::mt19937& random_;
};

}  // namespace Generator
