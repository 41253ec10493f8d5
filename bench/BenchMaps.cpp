// Builds the benchmark maps cell by cell in the map format's codes.
#include "bench/BenchMaps.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace BenchMaps {
namespace {

constexpr std::int64_t kPad = 2, kRoad = 3, kCar = 4, kBulldozer = 5, kArrow = 6, kLight = 7,
                       kPedestrian = 8, kRock = 13, kFirePosition = 16, kContainer = 53,
                       kFireTruck = 54, kBurningHouse = 25;
constexpr std::int64_t kFacingRight = 0x80000000LL | 0x20000000LL;   // H + D
constexpr std::int64_t kFacingBottom = 0x80000000LL | 0x40000000LL;  // H + V

struct Layers {
    std::vector<std::int64_t> decorate, road, actors, route;
    Layers() : decorate(Cells(), 0), road(Cells(), kRoad), actors(Cells(), 0), route(Cells(), 0) {}
    static size_t Cells() { return static_cast<size_t>(kWidth * kHeight); }
    static size_t At(int column, int row) { return static_cast<size_t>(row * kWidth + column); }

    std::string Text() const {
        auto layer = [](const char* name, const std::vector<std::int64_t>& data) {
            return nlohmann::json{
                {"name", name}, {"data", data}, {"width", kWidth}, {"height", kHeight}};
        };
        const std::vector<std::int64_t> empty(Cells(), 0);
        nlohmann::json map = {{"width", kWidth},
                              {"height", kHeight},
                              {"tilewidth", 64},
                              {"tileheight", 64},
                              {"layers",
                               {layer("Background", empty), layer("Decorate", decorate),
                                layer("Road", road), layer("Car", actors), layer("Route", route)}}};
        return map.dump();
    }
};

Layers MixedLayers() {
    Layers l;
    for (int column = 0; column < 10; ++column) {
        l.actors[Layers::At(column, kHeight - 1)] = kCar;        // facing up from the bottom
        l.actors[Layers::At(column, 0)] = kCar | kFacingBottom;  // facing down from the top
    }
    for (int row = 0; row < kHeight; ++row)
        l.route[Layers::At(11, row)] = kArrow;  // the crossing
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
    l.road[Layers::At(5, 15)] = 0;
    l.decorate[Layers::At(5, 15)] = kBurningHouse;
    return l.Text();
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

}  // namespace BenchMaps
