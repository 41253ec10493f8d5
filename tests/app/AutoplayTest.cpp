// Autoplay end to end on the packaged levels: progress and coins carry over between runs that
// share a data folder, and the summary reports the speed against real time.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/AutoplayCommand.h"
#include "app/ScriptCommand.h"
#include "engine/App/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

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
    Engine::Testing::TempDir data;
    Engine::Application::SetDataDir(data.path());
    Engine::Application::SetAssetsPath(Engine::Testing::CatalogueFixtureDir());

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

    Engine::Application::SetDataDir({});
    Engine::Application::SetAssetsPath({});
    Engine::PlayerPrefs::Reset();
}

TEST(AutoplayTest, AScriptCanPlayAPackagedLevel) {
    Engine::Testing::TempDir data;
    Engine::Application::SetDataDir(data.path());
    Engine::Application::SetAssetsPath(Engine::Testing::CatalogueFixtureDir());
    Engine::PlayerPrefs::Reset();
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
    Engine::Application::SetDataDir({});
    Engine::Application::SetAssetsPath({});
    Engine::PlayerPrefs::Reset();
}

// Autoplay leaves every map through the real result screen, and a level with a chest through
// the reward screen: its claim is what puts the level's booster in the inventory.
TEST(AutoplayTest, ALevelWithAChestIsLeftThroughTheRewardScreen) {
    Engine::Testing::TempDir data;
    Engine::Application::SetDataDir(data.path());
    Engine::Application::SetAssetsPath(Engine::Testing::CatalogueFixtureDir());
    std::vector<json> lines = Autoplay("3-4");  // 3 unlocks two hints, 4's chest holds one
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["won"], true);
    EXPECT_EQ(lines[1]["won"], true);
    EXPECT_EQ(lines[1]["hints"].get<int>(), lines[0]["hints"].get<int>() + 1);
    EXPECT_EQ(lines[1]["helicopters"], 0);
    EXPECT_EQ(lines[2]["nextLevel"], 5);
    Engine::Application::SetDataDir({});
    Engine::Application::SetAssetsPath({});
    Engine::PlayerPrefs::Reset();
}
