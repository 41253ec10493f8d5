// Writes a plan's catalogue into an assets folder: every generated map (drawn in parallel, each
// from its own seed, so the files are the same whatever the thread count), the level order and
// tutorial table, and the tileset. Hand-made maps of the plan and every row of the old
// catalogue that the generator did not make are kept byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/Generator/MapGenerator.h"
#include "tools/levelgen/LevelPlan.h"

struct BuiltMap {
    int level = 0;
    int map = 0;
    std::string mapId;
    bool handMade = false;
    int easings = 0;                    // steps the recipe was eased by before a map was found
    Generator::GeneratedMap generated;  // generated maps only
};

class CatalogueBuilder {
public:
    CatalogueBuilder(std::filesystem::path out, std::uint32_t seed, int jobs)
        : out_(std::move(out)), seed_(seed), jobs_(jobs) {}

    // False with the reason in error when a map cannot be generated, a hand-made map or its
    // row is missing, or a file cannot be written.
    bool Build(const std::vector<PlannedLevel>& plan, std::string& error);
    const std::vector<BuiltMap>& Maps() const { return maps_; }

private:
    std::filesystem::path out_;
    std::uint32_t seed_;
    int jobs_;
    std::vector<BuiltMap> maps_;
};

// Runs work(i) for i in [0, count) on up to `jobs` threads.
void ParallelFor(int count, int jobs, const std::function<void(int)>& work);
