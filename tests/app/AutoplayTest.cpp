// Autoplay end to end on the packaged levels: progress and coins carry over between runs that
// share a data folder, and the summary reports the speed against real time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/AutoplayCommand.h"
#include "app/ScriptCommand.h"
#include "engine/App/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "support/TestGlobals.h"

using nlohmann::json;

namespace {

std::vector<json> Autoplay(const std::string& levels) {
    Engine::PlayerPrefs::Reset();  // reopen the store, as a new process would
    std::ostringstream out, err;
    EXPECT_EQ(RunAutoplay(levels, out, err), 0) << err.str();
    std::vector<json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    return lines;
}

}  // namespace

TEST(AutoplayTest, ASecondRunPicksUpWhereTheFirstLeftOff) {
    Engine::Testing::TestGlobals globals{Engine::Testing::TestGlobals::Assets::Catalogue};

    std::vector<json> first = Autoplay("1");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]["event"], "LevelResult");
    EXPECT_EQ(first[0]["level"], 1);
    EXPECT_EQ(first[0]["won"], true);
    EXPECT_EQ(first[0]["moves"], 2);  // one tap per car, none wasted
    EXPECT_EQ(first[1]["nextLevel"], 2);
    int coinsAfterFirst = first[0]["coins"];

    std::vector<json> second = Autoplay("2");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]["level"], 2);                           // not level 1 again
    EXPECT_GT(second[0]["coins"].get<int>(), coinsAfterFirst);  // coins carried over
    EXPECT_GT(second[1]["speedRatio"].get<double>(), 0.0);
}

TEST(AutoplayTest, AScriptCanPlayAPackagedLevel) {
    Engine::Testing::TestGlobals globals{Engine::Testing::TestGlobals::Assets::Catalogue};
    const Engine::Testing::TempDir& data = globals.Data();
    std::string script = (data.path() / "level1.txt").string();
    // The map opens with its tutorial page, which stops the clock until closed.
    std::ofstream(script) << "wait 1\n"
                             "click GUIRoot/TutorialPopup/Panel/BtnClose\n"
                             "wait 0.5\n"
                             "tap Car(-2, 5, 0)\nuntil-idle 3\ntap Car(-2, 3, 0)\nuntil-idle 3\n";
    std::ostringstream out, err;
    EXPECT_EQ(RunScript({script, "", 1}, out, err), 0) << err.str();
    std::vector<std::string> events;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        std::string event = json::parse(line)["event"];
        if (event == "LevelLoaded" || event == "VehicleLeft" || event == "MapWon") {
            events.push_back(event);
        }
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"LevelLoaded", "VehicleLeft", "VehicleLeft", "MapWon"}));
}

// Autoplay leaves every map through the real result screen, and a level with a chest through
// the reward screen: its claim is what puts the level's booster in the inventory.
TEST(AutoplayTest, ALevelWithAChestIsLeftThroughTheRewardScreen) {
    Engine::Testing::TestGlobals globals{Engine::Testing::TestGlobals::Assets::Catalogue};
    std::vector<json> lines = Autoplay("3-4");  // 3 unlocks two hints, 4's chest holds one
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["won"], true);
    EXPECT_EQ(lines[1]["won"], true);
    EXPECT_EQ(lines[1]["hints"].get<int>(), lines[0]["hints"].get<int>() + 1);
    EXPECT_EQ(lines[1]["helicopters"], 0);
    EXPECT_EQ(lines[2]["nextLevel"], 5);
}

// Past the catalogue's end the record stays one past the last level and the replay rule picks
// whole levels, each from its first map: ten of them in a row from a fresh data folder.
TEST(AutoplayTest, LevelsPastTheCatalogueEndAreWholeReplayLevels) {
    Engine::Testing::TestGlobals globals;
    std::vector<json> lines = Autoplay("41-50");
    ASSERT_EQ(lines.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(lines[static_cast<size_t>(i)].dump());
        const json& level = lines[static_cast<size_t>(i)];
        EXPECT_EQ(level["event"], "LevelResult");
        EXPECT_EQ(level["level"], 41 + i);
        EXPECT_EQ(level["won"], true);
        // Every map of one catalogue level, from its first: "Level23_0", "Level23_1"...
        const auto maps = level["maps"].get<std::vector<std::string>>();
        ASSERT_FALSE(maps.empty());
        const std::string stem = maps[0].substr(0, maps[0].find('_') + 1);
        for (size_t m = 0; m < maps.size(); ++m)
            EXPECT_EQ(maps[m], stem + std::to_string(m));
    }
    EXPECT_EQ(lines[10]["won"], 10);
    EXPECT_EQ(lines[10]["nextLevel"], 51);
}

// A catalogue with a missing map file (level 2) and a map that cannot be built (level 3): play
// goes on with level 4, the player's note about it read and closed.
TEST(AutoplayTest, BrokenLevelsAreReportedAndPlayGoesOn) {
    namespace fs = std::filesystem;
    Engine::Testing::TestGlobals globals(Engine::Testing::TestGlobals::Assets::Unset);
    Engine::Testing::TempDir assets;
    fs::copy(Engine::Testing::FixturesDir().parent_path().parent_path() / "assets", assets.path(),
             fs::copy_options::recursive);
    fs::remove(assets.path() / "Maps/Level2_0Generate.json");
    std::ofstream(assets.path() / "Maps/Level3_0Generate.json") << "{\"width\": 3";
    Engine::Application::SetAssetsPath(assets.path());
    std::vector<json> lines = Autoplay("1-4");
    std::vector<int> played;
    for (const json& line : lines) {
        if (line["event"] != "LevelResult") continue;
        EXPECT_EQ(line["won"], true) << line.dump();
        played.push_back(line["level"]);
    }
    EXPECT_EQ(played, (std::vector<int>{1, 4}));
    EXPECT_EQ(lines.back()["nextLevel"], 5);
}
