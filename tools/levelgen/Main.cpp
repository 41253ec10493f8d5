// unjam-levelgen: writes the packaged levels (maps, catalogue rows, tutorial table and the
// tileset) into an assets folder, the same from the same seed.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/App/Application.h"
#include "engine/App/ScratchFolder.h"
#include "tools/levelgen/LevelCatalogue.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/Tileset.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<LevelPlan> plans = LevelCatalogue::Plan();
    CLI::App app{"Generate the packaged levels of Unjam City"};
    std::string out = "assets";
    std::uint32_t seed = 20261223;
    int levels = static_cast<int>(plans.size());
    app.add_option("--out", out, "Assets folder to write Maps/ and configs/ into");
    app.add_option("--seed", seed, "Seed of the generator");
    std::string dataDir;
    app.add_option("--data-dir", dataDir,
                   "Writable folder for the automatic player's record and events (default: a "
                   "temporary folder, removed at the end)");
    app.add_option("--levels", levels, "How many levels of the plan")
        ->check(CLI::Range(1, static_cast<int>(plans.size())));
    CLI11_PARSE(app, argc, argv);
    plans.resize(static_cast<size_t>(levels));
    // Playing the maps saves a record and analytics; never into the player's own folder.
    static const Engine::ScratchFolder scratch("unjam-levelgen");  // outlives the store
    Engine::Application::SetDataDir(dataDir.empty() ? scratch.path() : fs::path(dataDir));

    fs::create_directories(fs::path(out) / "Maps");
    fs::create_directories(fs::path(out) / "configs");
    LevelGenerator generator(seed);
    std::ostringstream catalogue;
    catalogue << LevelCatalogue::Header() << "\n";
    for (const LevelPlan& plan : plans) {
        for (size_t m = 0; m < plan.maps.size(); ++m) {
            const MapSpec& spec = plan.maps[m];
            std::string id = "Level" + std::to_string(plan.level) + "_" + std::to_string(m);
            GeneratedMap map = generator.Generate(id, spec);
            if (map.mapId.empty()) {
                std::cerr << "unjam-levelgen: no winnable map for " << id << "\n";
                return 1;
            }
            std::ofstream(fs::path(out) / "Maps" / (id + "Generate.json")) << map.json << "\n";
            catalogue << LevelCatalogue::Row(plan, spec, map) << "\n";
            std::cout << id << ": " << map.width << "x" << map.height << ", " << map.cars
                      << " vehicles, won in " << map.movesNeeded << " moves and " << map.seconds
                      << " s, budget " << map.moveBudget;
            const MapOutcome& play = map.play;
            if (play.rocksCleared) std::cout << ", " << play.rocksCleared << " rocks cleared";
            if (play.crossings) std::cout << ", " << play.crossings << " over crossings";
            if (play.lightsOnTheWay) std::cout << ", " << play.lightsOnTheWay << " past lights";
            if (play.helicopterLifts) std::cout << ", " << play.helicopterLifts << " lifted";
            if (play.waitedSeconds > 0) std::cout << ", waited " << play.waitedSeconds << " s";
            std::cout << "\n";
        }
    }
    std::ofstream(fs::path(out) / "configs" / "LevelOrder.csv") << catalogue.str();
    std::ofstream(fs::path(out) / "configs" / "TutorialData.csv")
        << LevelCatalogue::TutorialTable(plans);
    if (!WriteTileset((fs::path(out) / "tilesets").string())) {
        std::cerr << "unjam-levelgen: cannot write the tileset\n";
        return 1;
    }
    return 0;
}
