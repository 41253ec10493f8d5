// The packaged levels: every catalogue row has its map, the automatic player that autoplay uses
// wins every map within its move budget (rescue maps within their time), the levels grow from
// 2 vehicles to 25, and each kind besides cars is introduced alone, with its tutorial page,
// before it is combined with others.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/AutoplayCommand.h"
#include "engine/App/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/Board/Solver.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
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

// A CSV file as rows of named values.
std::vector<std::map<std::string, std::string>> ReadCsv(const std::filesystem::path& path) {
    std::vector<std::map<std::string, std::string>> rows;
    std::optional<std::string> text = Read(path);
    if (!text) return rows;
    std::istringstream lines(*text);
    std::string header;
    std::getline(lines, header);
    std::vector<std::string> columns = Split(header);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        std::vector<std::string> values = Split(line);
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < columns.size() && i < values.size(); ++i)
            row[columns[i]] = values[i];
        rows.push_back(row);
    }
    return rows;
}

// The kinds besides plain cars that a map file holds, by their cell codes.
std::set<std::string> KindsOf(const std::string& text) {
    std::set<std::string> kinds;
    nlohmann::json map = nlohmann::json::parse(text);
    for (const auto& layer : map["layers"]) {
        for (const auto& value : layer["data"]) {
            std::int64_t code = value.get<std::int64_t>() & 0x1FFFFFFF;
            if (layer["name"] == "Road" && code == 2) kinds.insert("Helicopter");
            if (layer["name"] != "Car") continue;
            if (code == 5 || code == 13) kinds.insert("Bulldozer");
            if (code == 53 || code == 56) kinds.insert("Container");
            if (code == 8) kinds.insert("Pedestrian");
            if (code == 7) kinds.insert("TrafficLight");
            if (code == 54 || code == 16 || code == 55) kinds.insert("Rescue");
        }
    }
    return kinds;
}

struct PackagedMap {
    int level = 0;
    std::string mapId;
    std::set<std::string> kinds;
    MapOutcome play;
};

// Every catalogue row played once for the whole suite.
class LevelContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        maps_ = new std::vector<PackagedMap>();
        for (auto& row : ReadCsv(Assets() / "configs" / "LevelOrder.csv")) {
            PackagedMap map;
            map.level = std::stoi(row["Level"]);
            map.mapId = row["MapId"];
            std::optional<std::string> text =
                Read(Assets() / "Maps" / (map.mapId + "Generate.json"));
            if (text) {
                map.kinds = KindsOf(*text);
                map.play = LevelGenerator::Play(*text);
            } else {
                map.play.error = "no map file";
            }
            maps_->push_back(map);
            rows_.push_back(row);
        }
    }
    static void TearDownTestSuite() {
        delete maps_;
        maps_ = nullptr;
        rows_.clear();
    }

    static std::vector<PackagedMap>* maps_;
    static std::vector<std::map<std::string, std::string>> rows_;
};

std::vector<PackagedMap>* LevelContentTest::maps_ = nullptr;
std::vector<std::map<std::string, std::string>> LevelContentTest::rows_;

const char* const kKinds[] = {"Bulldozer",    "Container",  "Pedestrian",
                              "TrafficLight", "Helicopter", "Rescue"};

}  // namespace

TEST_F(LevelContentTest, TheAutomaticPlayerWinsEveryMapWithinItsBudgetAndTime) {
    ASSERT_GE(maps_->size(), 50u);
    for (size_t i = 0; i < maps_->size(); ++i) {
        const PackagedMap& map = (*maps_)[i];
        auto& row = rows_[i];
        SCOPED_TRACE(map.mapId);
        EXPECT_TRUE(map.play.won) << map.play.error;
        EXPECT_EQ(map.play.pedestrianHits, 0);
        EXPECT_LT(map.play.moves, std::stoi(row["TotalMoveSteps"]));  // slack on every map
        bool rescue = row["IsRescueCar"] == "true";
        EXPECT_EQ(rescue, map.kinds.count("Rescue") == 1);
        if (rescue) {
            EXPECT_LT(map.play.seconds, std::stof(row["TimeRescue"]));
        }
        if (map.kinds.count("Bulldozer")) {
            EXPECT_GT(map.play.rocksCleared, 0);
            // The fire ends a rescue map; elsewhere every rock lies on a bulldozer's way.
            if (!rescue) {
                EXPECT_EQ(map.play.rocksLeft, 0);
            }
        }
        if (map.kinds.count("Helicopter")) {
            EXPECT_GT(map.play.helicopterLifts, 0);
        }
        if (map.kinds.count("Pedestrian")) {
            EXPECT_GT(map.play.crossings, 0);
        }
        if (map.kinds.count("TrafficLight")) {
            EXPECT_GT(map.play.lightsOnTheWay, 0);
        }
    }
}

TEST_F(LevelContentTest, TheSolversParIsWithinEveryBudgetAndNoMoreThanThePlayerSpent) {
    for (size_t i = 0; i < maps_->size(); ++i) {
        const PackagedMap& map = (*maps_)[i];
        SCOPED_TRACE(map.mapId);
        const int budget = std::stoi(rows_[i]["TotalMoveSteps"]);
        std::optional<std::string> text = Read(Assets() / "Maps" / (map.mapId + "Generate.json"));
        ASSERT_TRUE(text);
        Board::BuildResult built = Board::BuildState(*text, budget);
        ASSERT_TRUE(built.state);
        Board::SolveResult solved = Board::Solve(*built.state);
        EXPECT_TRUE(solved.withinBudget) << Board::VerdictName(solved.verdict);
        EXPECT_GE(solved.par, 0);
        EXPECT_LE(solved.par, budget);
        EXPECT_LE(solved.par, map.play.moves);
    }
}

TEST_F(LevelContentTest, LevelsGrowFromTwoVehiclesToTwentyFive) {
    // Vehicles per level: the moves of the car maps, one per vehicle.
    std::map<int, int> mostPerLevel;
    std::map<int, int> mapsPerLevel;
    for (const PackagedMap& map : *maps_) {
        ++mapsPerLevel[map.level];
        if (map.kinds.empty())
            mostPerLevel[map.level] = std::max(mostPerLevel[map.level], map.play.moves);
    }
    ASSERT_GE(mapsPerLevel.size(), 40u);
    for (auto [level, maps] : mapsPerLevel) {
        EXPECT_GE(maps, 1) << level;
        EXPECT_LE(maps, 3) << level;
    }
    EXPECT_EQ(mostPerLevel.begin()->second, 2);
    EXPECT_GE(mostPerLevel.rbegin()->second, 25);
    // Rising on the whole: each quarter of the car levels asks more than the one before.
    std::vector<int> most;
    for (auto [level, cars] : mostPerLevel)
        most.push_back(cars);
    const size_t quarter = most.size() / 4;
    auto mean = [&most, quarter](size_t from) {
        int sum = 0;
        for (size_t i = from; i < from + quarter; ++i)
            sum += most[i];
        return sum / static_cast<double>(quarter);
    };
    for (size_t from = quarter; from + quarter <= most.size(); from += quarter)
        EXPECT_GT(mean(from), mean(from - quarter)) << "quarter from " << from;
}

TEST_F(LevelContentTest, EachKindIsIntroducedAloneWithItsTutorialBeforeItIsCombined) {
    auto tutorials = ReadCsv(Assets() / "configs" / "TutorialData.csv");
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        const PackagedMap* first = nullptr;
        const PackagedMap* combined = nullptr;
        for (const PackagedMap& map : *maps_) {
            if (!map.kinds.count(kind)) continue;
            if (!first) first = &map;
            if (!combined && map.kinds.size() > 1) combined = &map;
        }
        ASSERT_NE(first, nullptr) << "never appears";
        ASSERT_NE(combined, nullptr) << "never combined with another kind";
        EXPECT_GE(first->level, 6);
        EXPECT_EQ(first->kinds, std::set<std::string>{kind}) << first->mapId;
        EXPECT_LT(first->level, combined->level);
        EXPECT_LT(first->play.moves, combined->play.moves) << "the first map is the easier";
        bool page = false;
        for (auto& entry : tutorials) {
            page = page || (entry["TutorialType"] == kind &&
                            std::stoi(entry["Level"]) == first->level && entry["SubLevel"] == "0");
        }
        EXPECT_TRUE(page) << "no tutorial page on level " << first->level;
    }
}

TEST_F(LevelContentTest, AutoplayWinsTheWholeCatalogueFromAFreshDataFolder) {
    Engine::Testing::TempDir data;
    Engine::Application::SetDataDir(data.path());
    Engine::Application::SetAssetsPath(Assets());
    Engine::PlayerPrefs::Reset();
    std::ostringstream out, err;
    EXPECT_EQ(RunAutoplay("", out, err), 0) << err.str();
    std::string last;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        last = line;
    nlohmann::json summary = nlohmann::json::parse(last);
    EXPECT_EQ(summary["event"], "Summary");
    EXPECT_EQ(summary["levels"], summary["won"]);
    EXPECT_EQ(summary["levels"].get<int>(), maps_->back().level);
    Engine::Application::SetDataDir({});
    Engine::Application::SetAssetsPath({});
    Engine::PlayerPrefs::Reset();
}

TEST(LevelContentFiles, TheTilesetCoversEveryCodeTheFormatUses) {
    auto tsx = Read(Assets() / "tilesets" / "unjam.tsx");
    ASSERT_TRUE(tsx);
    EXPECT_NE(tsx->find("tilecount=\"56\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Assets() / "tilesets" / "unjam.png"));
    auto map = Read(Assets() / "Maps" / "Level1_0Generate.json");
    ASSERT_TRUE(map);
    EXPECT_NE(map->find("\"source\":\"../tilesets/unjam.tsx\""), std::string::npos);
}
