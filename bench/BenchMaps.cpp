// Builds the benchmark maps cell by cell in the map format's codes.
#include "bench/BenchMaps.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

namespace BenchMaps {
namespace {

constexpr std::int64_t kPad = 2, kRoad = 3, kCar = 4, kBulldozer = 5, kArrow = 6, kLight = 7,
                       kPedestrian = 8, kRock = 13, kFirePosition = 16, kContainer = 53,
                       kFireTruck = 54, kBurningHouse = 25;
// The flags sit in the top bits and are OR-ed onto a tile code. A car facing right is 0xA0000004,
// or 2684354564, which does not fit a signed 32-bit integer, so cells are 64-bit throughout. A
// code without flags faces up.
constexpr std::int64_t kFacingRight = 0x80000000LL | 0x20000000LL;   // H + D
constexpr std::int64_t kFacingBottom = 0x80000000LL | 0x40000000LL;  // H + V
constexpr std::int64_t kFacingLeft = 0x40000000LL | 0x20000000LL;    // V + D

// The map file of these layers (the background left empty).
std::string MapText(int width, int height, const std::vector<std::int64_t>& decorate,
                    const std::vector<std::int64_t>& road, const std::vector<std::int64_t>& actors,
                    const std::vector<std::int64_t>& route) {
    auto layer = [width, height](const char* name, const std::vector<std::int64_t>& data) {
        return nlohmann::json{{"name", name}, {"data", data}, {"width", width}, {"height", height}};
    };
    const std::vector<std::int64_t> empty(static_cast<size_t>(width * height), 0);
    nlohmann::json map = {{"width", width},
                          {"height", height},
                          {"tilewidth", 64},
                          {"tileheight", 64},
                          {"layers",
                           {layer("Background", empty), layer("Decorate", decorate),
                            layer("Road", road), layer("Car", actors), layer("Route", route)}}};
    return map.dump();
}

// One 12 × 20 map under construction, its layers stored row by row. At(11, 19) is 19 × 12 + 11 =
// 239, the last of 240 cells. Neither index is checked, so callers must stay inside the grid.
struct Layers {
    std::vector<std::int64_t> decorate, road, actors, route;
    // The parentheses matter: they ask for 240 copies of a value, while braces would make a list
    // of two numbers.
    Layers() : decorate(Cells(), 0), road(Cells(), kRoad), actors(Cells(), 0), route(Cells(), 0) {}
    static size_t Cells() { return static_cast<size_t>(kWidth * kHeight); }
    static size_t At(int column, int row) { return static_cast<size_t>(row * kWidth + column); }

    std::string Text() const { return MapText(kWidth, kHeight, decorate, road, actors, route); }
};

// Columns 0 to 9 hold the cars, column 10 the lights and pads, and column 11 the crossing, so the
// groups never overwrite each other's cells. EveryKind relies on rows 1 to 18 of the first ten
// columns having no actors.
Layers MixedLayers() {
    Layers l;
    for (int column = 0; column < 10; ++column) {
        l.actors[Layers::At(column, kHeight - 1)] = kCar;        // facing up from the bottom
        l.actors[Layers::At(column, 0)] = kCar | kFacingBottom;  // facing down from the top
    }
    for (int row = 0; row < kHeight; ++row)
        l.route[Layers::At(11, row)] = kArrow;  // the crossing
    // Odd rows 1 to 19 give the ten pedestrians, each with a free cell between it and the next.
    for (int row = 1; row < kHeight; row += 2)
        l.actors[Layers::At(11, row)] = kPedestrian;
    for (int row : {2, 5, 8, 11, 14, 17}) {
        l.actors[Layers::At(10, row)] = kLight;
        l.route[Layers::At(10, row)] = kArrow;
    }
    l.road[Layers::At(10, 0)] = kPad;
    l.road[Layers::At(10, kHeight - 1)] = kPad;
    return l;
}

}  // namespace

// The right-facing cars stop at row 17. A car covers the cell above or to the right of its own, so
// the bottom car in column 0 also takes row 18, and another car there would overlap it.
std::string Busy() {
    Layers l;
    for (int row = 0; row < kHeight - 2; ++row)
        l.actors[Layers::At(0, row)] = kCar | kFacingRight;
    for (int column = 0; column < kWidth; ++column)
        l.actors[Layers::At(column, kHeight - 1)] = kCar;
    return l.Text();
}

std::string Mixed() {
    return MixedLayers().Text();
}

std::string EveryKind() {
    Layers l = MixedLayers();
    l.actors[Layers::At(0, 5)] = kBulldozer | kFacingRight;
    l.actors[Layers::At(4, 5)] = kRock;
    l.actors[Layers::At(7, 5)] = kRock;
    l.actors[Layers::At(0, 9)] = kContainer | kFacingRight;
    l.actors[Layers::At(0, 13)] = kFireTruck | kFacingRight;
    l.actors[Layers::At(5, 13)] = kFirePosition;
    // The house stands two rows below the fire position. Its cell loses the road that Layers puts
    // everywhere, so only the decoration remains there.
    l.road[Layers::At(5, 15)] = 0;
    l.decorate[Layers::At(5, 15)] = kBurningHouse;
    return l.Text();
}

// All choices come from one generator in a fixed order: street directions, then pedestrians, then
// cars. An extra or missing draw changes everything after it. Plain remainders are used because
// the standard fixes the output of mt19937 but not that of its distributions, so a seed gives the
// same map with any standard library.
std::string StreetGrid(int width, int height, int vehicles, unsigned seed, int pedestrians) {
    const size_t cells = static_cast<size_t>(width * height);
    std::vector<std::int64_t> road(cells, 0), actors(cells, 0), route(cells, 0), empty(cells, 0);
    auto at = [width](int column, int row) { return static_cast<size_t>(row * width + column); };
    // Streets lie on rows 1, 4, 7 and so on, and on columns 1, 5, 9 and so on.
    auto isRow = [](int row) { return row % 3 == 1; };
    auto isColumn = [](int column) { return column % 4 == 1; };
    std::mt19937 rng(seed);
    std::vector<std::int64_t> rowFacing(static_cast<size_t>(height)),
        columnFacing(static_cast<size_t>(width));
    // A direction is drawn for every row and column, street or not, and indexed directly by
    // position. Cars on one street share it, so they never face each other.
    for (auto& f : rowFacing)
        f = rng() % 2 ? kFacingRight : kFacingLeft;
    for (auto& f : columnFacing)
        f = rng() % 2 ? std::int64_t{0} : kFacingBottom;  // up or down
    int crossings = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (!isRow(row) && !isColumn(column)) continue;
            road[at(column, row)] = kRoad;
            // The count advances only at crossings, because && stops earlier elsewhere. Counting
            // row by row from 0, crossings 2, 7, 12 and so on get a light. On a grid 40 wide, with
            // ten crossings a row, these are columns 9 and 29 of each street row.
            if (isRow(row) && isColumn(column) && crossings++ % 5 == 2) {
                actors[at(column, row)] = kLight;
                route[at(column, row)] = kArrow;
            }
        }
    }
    std::vector<char> taken(cells, 0);
    // A pedestrian on the pavement below a street, walking up onto it and back; no car parks on
    // its walk.
    for (int tries = 0, placed = 0; placed < pedestrians && tries < pedestrians * 50; ++tries) {
        int column = static_cast<int>(rng() % static_cast<unsigned>(width));
        // This picks only street rows: with height 20 there are 19 / 3 = 6 choices, rows 1 to 16.
        // The height must be at least 4, or there would be no choice to take a remainder by.
        int row = 1 + 3 * static_cast<int>(rng() % static_cast<unsigned>((height - 1) / 3));
        if (isColumn(column) || row + 2 >= height || taken[at(column, row)]) continue;
        // Lines apart: equal arrows in a row would run two crossings into one.
        if (route[at(column, row - 1)] || route[at(column, row + 2)]) continue;
        // Both cells of the walk are reserved, the street cell and the pavement cell below it,
        // before any car is placed.
        taken[at(column, row)] = taken[at(column, row + 1)] = 1;
        actors[at(column, row + 1)] = kPedestrian;
        // Its line of arrows, pointing up: the walk is the first two cells.
        for (int r = row - 1; r <= row + 1; ++r)
            route[at(column, r)] = kArrow;
        ++placed;
    }
    // Cars stand between crossings only, so no car blocks a street but its own.
    for (int tries = 0, placed = 0; placed < vehicles && tries < vehicles * 50; ++tries) {
        // A spot that fails a test uses up a try. With 50 tries per car the loop always ends,
        // possibly with fewer cars than asked for.
        int column = static_cast<int>(rng() % static_cast<unsigned>(width));
        int row = static_cast<int>(rng() % static_cast<unsigned>(height));
        bool horizontal = isRow(row) && !isColumn(column);
        if (!horizontal && !(isColumn(column) && !isRow(row))) continue;
        // Whichever way it faces, a car's code covers its cell and the one right of or above it.
        int column2 = horizontal ? column + 1 : column, row2 = horizontal ? row : row - 1;
        // Neither cell of a car may be on a crossing. Between columns 1 and 5 a car can start at
        // column 2 or 3, since 4 would reach into 5. Between rows 1 and 4 only row 3 works,
        // covering row 2 as well.
        if (column2 >= width || row2 < 0 || (horizontal ? isColumn(column2) : isRow(row2)))
            continue;
        if (taken[at(column, row)] || taken[at(column2, row2)]) continue;
        taken[at(column, row)] = taken[at(column2, row2)] = 1;
        actors[at(column, row)] = kCar | (horizontal ? rowFacing[static_cast<size_t>(row)]
                                                     : columnFacing[static_cast<size_t>(column)]);
        ++placed;
    }
    return MapText(width, height, empty, road, actors, route);
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two fields of statm are the total and resident sizes in pages, so both are read to
    // reach the second. For example, 25600 pages of 4096 bytes are 100 megabytes. Where the file
    // does not exist the read fails and the result is 0.
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

}  // namespace BenchMaps
