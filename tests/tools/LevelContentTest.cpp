// The packaged catalogue's shape, read from its files: a thousand levels with a map for every
// row, maps growing with the level, the saw-tooth of hard levels with an easier one after each,
// each kind besides cars introduced alone with its tutorial page before it is combined, and
// the boosters unlocked before the levels that need them. That every map passes the validator
// within its budget, lies under its band and is won by autoplay is checked on the optimised
// build by the test command's content step (unjam.sh), where a thousand levels take seconds.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "support/Fixtures.h"
#include "tools/levelgen/LevelPlan.h"

namespace {

// Goes two folders up from the fixtures and then into assets, so it depends on where the fixtures
// folder lies in the source tree.
std::filesystem::path Assets() {
    return Engine::Testing::FixturesDir().parent_path().parent_path() / "assets";
}

// Returns nullopt for a file that does not open and "" for an empty one; PackagedMap::found relies
// on the difference.
std::optional<std::string> Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A CSV file as rows of named values.
std::vector<std::map<std::string, std::string>> ReadCsv(const std::filesystem::path& path) {
    // A missing file gives no rows rather than an error, so callers have to check that they got
    // some.
    std::vector<std::map<std::string, std::string>> rows;
    std::optional<std::string> text = Read(path);
    if (!text) return rows;
    std::istringstream lines(*text);
    std::string header;
    std::getline(lines, header);
    std::vector<std::string> columns = LevelPlan::SplitLine(header);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        std::vector<std::string> values = LevelPlan::SplitLine(line);
        std::map<std::string, std::string> row;
        // Stops at the shorter of the two. A short row lacks its last columns, and reading one
        // later with [] gives "", on which std::stoi throws.
        for (size_t i = 0; i < columns.size() && i < values.size(); ++i)
            row[columns[i]] = values[i];
        rows.push_back(row);
    }
    return rows;
}

// One catalogue row together with what its map file holds. When the file is missing, found stays
// false and the sizes and counts stay 0.
struct PackagedMap {
    int level = 0;
    std::string mapId;
    bool found = false;
    int width = 0;
    int height = 0;
    int vehicles = 0;
    std::set<std::string> kinds;                     // the kinds besides plain cars
    // Mutable because std::map's [] is not const, while the checks hold const maps. A misspelt
    // column name therefore reads as "" instead of failing.
    mutable std::map<std::string, std::string> row;  // read with [] in the checks
};

// What a map file holds, by its cell codes.
void ReadMap(const std::string& text, PackagedMap& map) {
    nlohmann::json json = nlohmann::json::parse(text);
    map.width = json["width"];
    map.height = json["height"];
    for (const auto& layer : json["layers"]) {
        for (const auto& value : layer["data"]) {
            // Keeps the low 29 bits, so values that differ in the top three bits alone count as
            // one code: 0x80000004 becomes 4. The value is read as 64 bits because such a number
            // does not fit a signed 32-bit one.
            std::int64_t code = value.get<std::int64_t>() & 0x1FFFFFFF;
            if (layer["name"] == "Road" && code == 2) map.kinds.insert("Helicopter");
            // Code 2 counts on the Road layer; all the codes below count on the Car layer alone,
            // so the same number elsewhere is ignored.
            if (layer["name"] != "Car") continue;
            // The vehicle count and the kinds are separate: 5 adds a vehicle and the Bulldozer
            // kind, 4 adds just a vehicle, and 13 adds just the kind.
            if (code == 4 || code == 5 || code == 53 || code == 54 || code == 56) ++map.vehicles;
            if (code == 5 || code == 13) map.kinds.insert("Bulldozer");
            if (code == 53 || code == 56) map.kinds.insert("Container");
            if (code == 8) map.kinds.insert("Pedestrian");
            if (code == 7) map.kinds.insert("TrafficLight");
            if (code == 54 || code == 16 || code == 55) map.kinds.insert("Rescue");
        }
    }
}

// Every catalogue row and its map, read once for the whole suite.
class LevelContentTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the suite's first test. The rows keep their file order,
    // which the tests that look for a first map depend on.
    static void SetUpTestSuite() {
        maps_ = new std::vector<PackagedMap>();
        for (auto& row : ReadCsv(Assets() / "configs" / "LevelOrder.csv")) {
            PackagedMap map;
            map.level = std::stoi(row["Level"]);
            map.mapId = row["MapId"];
            map.row = row;
            std::optional<std::string> text =
                Read(Assets() / "Maps" / (map.mapId + "Generate.json"));
            // A missing map is noted here and not reported, so the test can fail with the name of
            // the map.
            map.found = text.has_value();
            if (text) ReadMap(*text, map);
            maps_->push_back(map);
        }
    }
    static void TearDownTestSuite() {
        delete maps_;
        maps_ = nullptr;
    }

    // Per level: its maps in order.
    static std::map<int, std::vector<const PackagedMap*>> Levels() {
        // The pointers lead into *maps_, which no longer grows after the suite's setup, so they
        // stay valid. Levels come out in ascending order, and the maps of a level in file order.
        std::map<int, std::vector<const PackagedMap*>> levels;
        for (const PackagedMap& map : *maps_)
            levels[map.level].push_back(&map);
        return levels;
    }
    static int MostVehicles(const std::vector<const PackagedMap*>& maps) {
        // An empty list gives 0.
        int most = 0;
        for (const PackagedMap* m : maps)
            most = std::max(most, m->vehicles);
        return most;
    }

    static std::vector<PackagedMap>* maps_;
};

std::vector<PackagedMap>* LevelContentTest::maps_ = nullptr;

// The order matters: the introduction test expects each kind to appear first on a later level than
// the one before it. The names must match both ReadMap's and the TutorialType column's.
const char* const kKinds[] = {"Bulldozer",    "Container",  "Pedestrian",
                              "TrafficLight", "Helicopter", "Rescue"};

}  // namespace

TEST_F(LevelContentTest, AThousandLevelsInOrderWithAMapForEveryRow) {
    auto levels = Levels();
    ASSERT_EQ(levels.size(), 1000u);
    // The levels iterate in ascending order, so a count of 1000 and this running number together
    // prove 1 to 1000 without a gap.
    int expected = 1;
    for (const auto& [level, maps] : levels) {
        EXPECT_EQ(level, expected++);
        EXPECT_GE(maps.size(), 1u);
        EXPECT_LE(maps.size(), 3u) << level;
    }
    for (const PackagedMap& map : *maps_) {
        SCOPED_TRACE(map.mapId);
        EXPECT_TRUE(map.found);
        EXPECT_GE(map.vehicles, 2);
        EXPECT_GT(std::stoi(map.row["TotalMoveSteps"]), 0);
        // Checks both directions: a rescue map without the flag fails, and so does a flag on a map
        // without one.
        EXPECT_EQ(map.row["IsRescueCar"] == "true", map.kinds.count("Rescue") == 1);
        if (map.kinds.count("Rescue")) {
            EXPECT_GE(std::stoi(map.row["TimeRescue"]), 20);
        }
    }
}

TEST_F(LevelContentTest, MapsGrowWithTheLevel) {
    auto levels = Levels();
    EXPECT_EQ(levels[1].front()->width, 7);
    EXPECT_EQ(levels[1].front()->height, 11);
    EXPECT_EQ(MostVehicles(levels[1]), 2);
    int widest = 0, tallest = 0;
    // The mean area of the biggest map of each level, per hundred levels, never falls (rescue
    // maps stay compact: the clock is their challenge).
    double previous = 0.0;
    // Ten groups, starting at 1, 101 and so on up to 901.
    for (int from = 1; from <= 1000; from += 100) {
        double area = 0.0;
        int counted = 0;
        for (int level = from; level < from + 100; ++level) {
            int most = 0;
            for (const PackagedMap* m : levels[level]) {
                if (m->kinds.count("Rescue")) continue;
                most = std::max(most, m->width * m->height);
                widest = std::max(widest, m->width);
                tallest = std::max(tallest, m->height);
            }
            // A level with nothing but rescue maps leaves most at 0. It is left out of the mean,
            // since counting it as area 0 would pull its group down.
            if (most == 0) continue;
            area += most;
            ++counted;
        }
        // Fatal, because the next line divides by this count.
        ASSERT_GT(counted, 0);
        EXPECT_GE(area / counted, previous) << "levels from " << from;
        previous = area / counted;
    }
    // Width and height are tracked apart, so the two largest values may come from different maps.
    EXPECT_GE(widest, 15);
    EXPECT_GE(tallest, 23);
    EXPECT_GE(MostVehicles(levels[1000]), 30);
}

TEST_F(LevelContentTest, AHardLevelEveryFewLevelsAndAnEasierOneAfterIt) {
    auto levels = Levels();
    // A lastHard of 0 means that no hard level has been seen yet.
    int lastHard = 0, hardLevels = 0;
    for (const auto& [level, maps] : levels) {
        // The level's first map sets the flag that its other maps must share.
        bool hard = maps.front()->row["IsHard"] == "true";
        for (const PackagedMap* m : maps)
            EXPECT_EQ(m->row["IsHard"] == "true", hard) << m->mapId << ": one flag per level";
        if (!hard) continue;
        ++hardLevels;
        // With lastHard at 0 this also keeps level 1 from being hard, since 1 - 0 is not above 1.
        EXPECT_GT(level - lastHard, 1) << level << ": two hard levels in a row";
        // The first hard level has no earlier one to measure from, so the upper limit starts with
        // the second. Together the two checks allow gaps of 2 to 6.
        if (lastHard) {
            EXPECT_LE(level - lastHard, 6) << level;
        }
        lastHard = level;
        // Level 1000 has no successor. Asking for levels[1001] would insert an empty entry that
        // this loop then reaches, and front() on its empty list is undefined.
        if (level < 1000) {
            EXPECT_LT(MostVehicles(levels[level + 1]), MostVehicles(maps))
                << "the level after hard level " << level << " is the easier";
        }
    }
    // The gap check says nothing about the stretch before the first hard level or after the last,
    // so a floor on the total covers those.
    EXPECT_GE(hardLevels, 150);
}

TEST_F(LevelContentTest, EachKindIsIntroducedAloneWithItsTutorialBeforeItIsCombined) {
    auto tutorials = ReadCsv(Assets() / "configs" / "TutorialData.csv");
    // Fatal, because front() needs a row.
    ASSERT_FALSE(tutorials.empty());
    EXPECT_EQ(tutorials.front()["Level"], "1");
    EXPECT_EQ(tutorials.front()["TutorialType"], "TapCar");
    // Starting at 1 means that no kind may appear on level 1.
    int previousIntro = 1;
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        const PackagedMap* first = nullptr;
        const PackagedMap* combined = nullptr;
        for (const PackagedMap& map : *maps_) {
            if (!map.kinds.count(kind)) continue;
            if (!first) first = &map;
            // The set includes the kind itself, so a size above 1 means that another kind shares
            // the map.
            if (!combined && map.kinds.size() > 1) combined = &map;
        }
        ASSERT_NE(first, nullptr) << "never appears";
        ASSERT_NE(combined, nullptr) << "never combined with another kind";
        EXPECT_GT(first->level, previousIntro) << "kinds come one at a time";
        previousIntro = first->level;
        // Comparing the whole set demands that the kind stands alone on the map where it first
        // appears.
        EXPECT_EQ(first->kinds, std::set<std::string>{kind}) << first->mapId;
        EXPECT_EQ(first->row["IsHard"], "false");
        // The combination has to wait for a later level; a later map of the same level is not
        // enough.
        EXPECT_LT(first->level, combined->level);
        bool page = false;
        for (auto& entry : tutorials) {
            // The level is converted only for rows of the right type, as && stops before std::stoi
            // otherwise.
            page = page || (entry["TutorialType"] == kind &&
                            std::stoi(entry["Level"]) == first->level && entry["SubLevel"] == "0");
        }
        EXPECT_TRUE(page) << "no tutorial page on level " << first->level;
        // kind is a char pointer, so it is made a string to compare the text and not the address.
        if (std::string(kind) == "Rescue") {
            EXPECT_EQ(first->row["isTutorialRescueCar"], "true");
        }
    }
}

TEST_F(LevelContentTest, BoostersUnlockBeforeTheLevelsThatNeedThem) {
    // Levels start at 1, so 0 can stand for "not found yet".
    int firstHard = 0, firstPad = 0, hintUnlock = 0, heliUnlock = 0, chests = 0;
    for (const PackagedMap& map : *maps_) {
        if (!firstHard && map.row["IsHard"] == "true") firstHard = map.level;
        if (!firstPad && map.kinds.count("Helicopter")) firstPad = map.level;
        if (std::stoi(map.row["AddHintUnlock"]) > 0) {
            // Must run before the assignment: a second unlocking row finds the earlier level here
            // and fails.
            EXPECT_EQ(hintUnlock, 0) << "the hint opens once";
            hintUnlock = map.level;
        }
        if (std::stoi(map.row["AddHeliUnlock"]) > 0) {
            EXPECT_EQ(heliUnlock, 0) << "the helicopter opens once";
            heliUnlock = map.level;
        }
        // Adds up the amounts given over all rows, not the number of rows that give something.
        chests += std::stoi(map.row["AddHintAtLevel"]) + std::stoi(map.row["AddHeliAtLevel"]);
    }
    ASSERT_GT(firstHard, 0);
    // Also fails when no row unlocks the hint, since the level is then still 0.
    EXPECT_GT(hintUnlock, 1);
    EXPECT_LT(hintUnlock, firstHard);
    EXPECT_GT(heliUnlock, firstPad) << "the booster follows the pads' lesson";
    EXPECT_GT(chests, 100);
}

TEST(LevelContentFiles, TheTilesetCoversEveryCodeTheFormatUses) {
    auto tsx = Read(Assets() / "tilesets" / "unjam.tsx");
    ASSERT_TRUE(tsx);
    // Searches the raw text, so the attribute has to be written exactly like this. 56 is also the
    // highest code ReadMap looks for.
    EXPECT_NE(tsx->find("tilecount=\"56\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Assets() / "tilesets" / "unjam.png"));
    auto map = Read(Assets() / "Maps" / "Level1_0Generate.json");
    ASSERT_TRUE(map);
    // The path is relative to the Maps folder and leads to the tileset read above. The search
    // expects no space after the colon.
    EXPECT_NE(map->find("\"source\":\"../tilesets/unjam.tsx\""), std::string::npos);
}
