// unjam-levelgen: writes the packaged car levels (maps and catalogue rows) into an assets folder.
#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/Core/Log.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/Tileset.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFieldOfView = 60.0f;
constexpr float kAspect = 1080.0f / 1920.0f;
constexpr float kMarginCells = 1.2f;

// The level order sheet's columns, in its own order.
const char* const kHeader =
    "Level,MapId,MapURL,DefaultScaleMap,TotalMoveSteps,MoneyPerCar,IsHard,Timer,CameraFoV,"
    "CameraPosX,CameraPosY,CameraPosZ,CameraAngleX,CameraAngleY,CameraAngleZ,CarSize,ArrowSize,"
    "IsRescueCar,TimeRescue,isTutorialCar,isTutorialRescueCar,isSupportUser,AddHintUnlock,"
    "AddHeliUnlock,AddHintAtLevel,AddHeliAtLevel";

const char* Bool(bool b) {
    return b ? "true" : "false";
}

// One catalogue row; the sheet keeps camera positions in tenths.
std::string Row(int level, const GeneratedMap& map) {
    float halfTan = std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    float distance = std::max((map.height * 0.5f + kMarginCells) / halfTan,
                              (map.width * 0.5f + kMarginCells) / (halfTan * kAspect));
    float centreX = static_cast<float>(map.width - 2 * (map.width / 2)) * 0.5f;
    float centreY = static_cast<float>(map.height + 2 - 2 * (map.height / 2)) * 0.5f;
    std::ostringstream row;
    row << level << "," << map.mapId << ",,1," << map.moveBudget << ",10," << Bool(level % 6 == 0)
        << ",60," << kFieldOfView << "," << std::lround(centreX * 10) << ","
        << std::lround(centreY * 10) << "," << -std::lround(distance * 10) << ",0,0,0,1,1,"
        << Bool(false) << ",0," << Bool(level == 1) << "," << Bool(false) << "," << Bool(level <= 3)
        << "," << (level == 3 ? 2 : 0) << "," << (level == 5 ? 1 : 0) << ","
        << (level % 4 == 0 ? 1 : 0) << "," << (level % 8 == 0 ? 1 : 0);
    return row.str();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generate the packaged car levels of Unjam City"};
    std::string out = "assets";
    std::uint32_t seed = 20261223;
    int levels = 24;
    app.add_option("--out", out, "Assets folder to write Maps/ and configs/ into");
    app.add_option("--seed", seed, "Seed of the generator");
    app.add_option("--levels", levels, "How many levels")->check(CLI::Range(1, 200));
    CLI11_PARSE(app, argc, argv);

    fs::create_directories(fs::path(out) / "Maps");
    fs::create_directories(fs::path(out) / "configs");
    LevelGenerator generator(seed);
    std::ostringstream catalogue;
    catalogue << kHeader << "\n";
    for (int level = 1; level <= levels; ++level) {
        int maps = level <= 2 ? 1 : 1 + level % 3;
        int cars = 1 + level;  // level 1 has 2 cars, level 24 has 25
        for (int m = 0; m < maps; ++m) {
            MapSpec spec;
            spec.cars = std::max(2, cars - 3 * (maps - 1 - m));
            spec.width = spec.cars <= 6 ? 7 : (spec.cars <= 14 ? 9 : 11);
            spec.height = spec.width + 4;
            spec.turnPercent = level <= 3 ? 0 : 30;
            std::string id = "Level" + std::to_string(level) + "_" + std::to_string(m);
            GeneratedMap map = generator.Generate(id, spec);
            if (map.mapId.empty()) {
                std::cerr << "unjam-levelgen: no solvable map for " << id << "\n";
                return 1;
            }
            std::ofstream(fs::path(out) / "Maps" / (id + "Generate.json")) << map.json << "\n";
            catalogue << Row(level, map) << "\n";
            std::cout << id << ": " << map.width << "x" << map.height << ", " << map.cars
                      << " cars, solved in " << map.movesNeeded << " moves, budget "
                      << map.moveBudget << "\n";
        }
    }
    std::ofstream(fs::path(out) / "configs" / "LevelOrder.csv") << catalogue.str();
    // The tutorial pages, in the popup's page order: how to tap a car, on the first map.
    std::ofstream(fs::path(out) / "configs" / "TutorialData.csv") << "Level,SubLevel,TutorialType\n"
                                                                     "1,0,TapCar\n";
    if (!WriteTileset((fs::path(out) / "tilesets").string())) {
        std::cerr << "unjam-levelgen: cannot write the tileset\n";
        return 1;
    }
    return 0;
}
