// The packaged levels: every catalogue row has its map, every map can be cleared on the real
// board within its move budget with slack to spare, and the set grows from 2 cars to 25.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "support/Fixtures.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

std::filesystem::path Assets() {
    return Engine::Testing::FixturesDir().parent_path().parent_path() / "assets";
}

std::optional<std::string> Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> values;
    std::stringstream in(line);
    for (std::string v; std::getline(in, v, ',');)
        values.push_back(v);
    return values;
}

}  // namespace

TEST(LevelContentTest, EveryPackagedMapCanBeClearedWithinItsBudget) {
    auto csv = Read(Assets() / "configs" / "LevelOrder.csv");
    ASSERT_TRUE(csv);
    std::istringstream lines(*csv);
    std::string header;
    std::getline(lines, header);
    std::vector<std::string> columns = Split(header);
    auto column = [&](const char* name) {
        return static_cast<size_t>(std::find(columns.begin(), columns.end(), name) -
                                   columns.begin());
    };
    const size_t level = column("Level"), mapId = column("MapId"),
                 budget = column("TotalMoveSteps");
    std::map<int, int> mapsPerLevel;
    int fewestCars = 1000, mostCars = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        std::vector<std::string> row = Split(line);
        ASSERT_GT(row.size(), budget);
        SCOPED_TRACE(row[mapId]);
        auto json = Read(Assets() / "Maps" / (row[mapId] + "Generate.json"));
        ASSERT_TRUE(json);
        std::string error;
        int taps = LevelGenerator::Solve(*json, error);
        ASSERT_GE(taps, 0) << error;
        EXPECT_LT(taps, std::stoi(row[budget]));  // some slack on every map
        ++mapsPerLevel[std::stoi(row[level])];
        fewestCars = std::min(fewestCars, taps);
        mostCars = std::max(mostCars, taps);
    }
    EXPECT_GE(mapsPerLevel.size(), 24u);
    for (auto [lvl, maps] : mapsPerLevel) {
        EXPECT_GE(maps, 1) << lvl;
        EXPECT_LE(maps, 3) << lvl;
    }
    EXPECT_EQ(fewestCars, 2);
    EXPECT_GE(mostCars, 25);
}

TEST(LevelContentTest, TheTilesetCoversEveryCodeTheFormatUses) {
    auto tsx = Read(Assets() / "tilesets" / "unjam.tsx");
    ASSERT_TRUE(tsx);
    EXPECT_NE(tsx->find("tilecount=\"56\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Assets() / "tilesets" / "unjam.png"));
    auto map = Read(Assets() / "Maps" / "Level1_0Generate.json");
    ASSERT_TRUE(map);
    EXPECT_NE(map->find("\"source\":\"../tilesets/unjam.tsx\""), std::string::npos);
}
