// The synthetic 12 × 20 maps the benchmarks build, as Tiled JSON text.
#pragma once

#include <string>

namespace BenchMaps {

constexpr int kWidth = 12;
constexpr int kHeight = 20;

// Road on every cell; 18 cars facing right down the left edge and 12 facing up along the
// bottom row, 30 in all. Started in list order, every one finds a free road out.
std::string Busy();

// 20 vehicles driving at each other in ten columns, 10 pedestrians walking a crossing, 6 lights
// cycling and 2 helicopters on their pads.
std::string Mixed();

// Mixed, plus a bulldozer with two rocks ahead, a container truck, and a fire truck with its
// fire-fighting position and a burning house: every kind of the map format on one board.
std::string EveryKind();

// A width × height street grid (a street on every third row and every fourth column), each
// street one way, with up to `vehicles` cars queued between its crossings and a traffic light
// on every fifth crossing: always winnable, in long blocking chains. `pedestrians` of them walk
// from a pavement onto a street and back. The same from the same seed.
std::string StreetGrid(int width, int height, int vehicles, unsigned seed, int pedestrians = 0);

// The resident memory of this process in megabytes (0 when it cannot be read).
double ResidentMegabytes();

}  // namespace BenchMaps
