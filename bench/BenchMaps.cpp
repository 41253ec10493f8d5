// Builds the benchmark maps cell by cell in the map format's codes.
#include "bench/BenchMaps.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/App/Application.h"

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

std::string StreetGrid(int width, int height, int vehicles) {
    struct Slot {
        int column, row;
        std::int64_t facing;
    };
    std::vector<Slot> slots;  // a vehicle's code cell and the cell behind or above it
    std::vector<std::int64_t> road(static_cast<size_t>(width * height), 0);
    auto at = [width](int column, int row) { return static_cast<size_t>(row * width + column); };
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            bool street = row % 4 == 0 || column % 4 == 0;
            road[at(column, row)] = street ? kRoad : 0;
            if (row % 4 == 0 && column % 4 == 1 && column + 1 < width)
                slots.push_back({column, row, kFacingRight});
            if (column % 4 == 0 && row % 4 == 2) slots.push_back({column, row, 0});  // up
        }
    }
    if (vehicles > static_cast<int>(slots.size())) return {};
    std::vector<std::int64_t> actors(road.size(), 0);
    for (int i = 0; i < vehicles; ++i) {  // evenly over the whole grid
        const Slot& s = slots[static_cast<size_t>(i) * slots.size() / static_cast<size_t>(vehicles)];
        actors[at(s.column, s.row)] = kCar | s.facing;
    }
    auto layer = [&](const char* name, const std::vector<std::int64_t>& data) {
        return nlohmann::json{{"name", name}, {"data", data}, {"width", width}, {"height", height}};
    };
    const std::vector<std::int64_t> empty(road.size(), 0);
    nlohmann::json map = {{"width", width},
                          {"height", height},
                          {"tilewidth", 64},
                          {"tileheight", 64},
                          {"layers",
                           {layer("Background", empty), layer("Decorate", empty),
                            layer("Road", road), layer("Car", actors), layer("Route", empty)}}};
    return map.dump();
}

void UseBenchDataFolder() {
    static const std::filesystem::path folder = [] {
        if (const char* set = std::getenv("UNJAM_BENCH_DATA_DIR"); set && *set)
            return std::filesystem::path(set);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "unjam-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return std::filesystem::path("unjam-bench-data");
        std::filesystem::path made(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return made;
    }();
    Engine::Application::SetDataDir(folder);
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

}  // namespace BenchMaps
