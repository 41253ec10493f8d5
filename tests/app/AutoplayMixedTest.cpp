// Autoplay on the packaged level that introduces each kind besides cars: the level is won and
// its events show the kind doing its part (rocks cleared, no red light paid for, a helicopter
// lift, no pedestrian run over, a rescue won by the fire truck).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/AutoplayCommand.h"
#include "engine/App/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/Managers/GameEvents.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

std::filesystem::path Assets() {
    return Engine::Testing::FixturesDir().parent_path().parent_path() / "assets";
}

// The level whose first map shows the tutorial page of a kind.
int IntroducingLevel(const std::string& kind) {
    std::ifstream in(Assets() / "configs" / "TutorialData.csv");
    std::string line;
    std::getline(in, line);  // header: Level,SubLevel,TutorialType
    while (std::getline(in, line)) {
        std::stringstream row(line);
        std::string level, subLevel, type;
        std::getline(row, level, ',');
        std::getline(row, subLevel, ',');
        std::getline(row, type, ',');
        if (type == kind) return std::stoi(level);
    }
    return 0;
}

struct Played {
    json result;                        // the LevelResult line
    std::map<std::string, int> events;  // how often each game event was sent
    std::vector<std::string> leavers;   // actors of the VehicleLeft events, in order
};

class AutoplayMixedTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::SetDataDir(data.path());
        Engine::Application::SetAssetsPath(Assets());
    }
    void TearDown() override {
        Engine::Application::SetDataDir({});
        Engine::Application::SetAssetsPath({});
        Engine::PlayerPrefs::Reset();
    }

    Played Autoplay(int level) {
        Engine::PlayerPrefs::Reset();
        Played played;
        int id = GameEvents::Subscribe([&played](const GameEvent& event) {
            ++played.events[event.event];
            if (event.event == "VehicleLeft") played.leavers.push_back(event.actor);
        });
        std::ostringstream out, err;
        EXPECT_EQ(RunAutoplay(std::to_string(level), out, err), 0) << err.str() << out.str();
        GameEvents::Unsubscribe(id);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            json parsed = json::parse(line);
            if (parsed["event"] == "LevelResult") played.result = parsed;
        }
        return played;
    }

    Engine::Testing::TempDir data;
};

bool AnyStartsWith(const std::vector<std::string>& names, const std::string& prefix) {
    for (const std::string& name : names) {
        if (name.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

}  // namespace

TEST_F(AutoplayMixedTest, EachKindsFirstLevelIsWonShowingWhatTheKindDoes) {
    struct Case {
        const char* kind;
        const char* event;   // must be sent at least once, when set
        const char* leaver;  // a vehicle of this kind must leave, when set
    };
    const Case cases[] = {
        {"Bulldozer", "RockCleared", "Bulldozer"}, {"Container", nullptr, "Container"},
        {"Pedestrian", nullptr, nullptr},          {"TrafficLight", nullptr, nullptr},
        {"Helicopter", "HelicopterLift", nullptr}, {"Rescue", "MapWon", "FireTruck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        int level = IntroducingLevel(c.kind);
        ASSERT_GT(level, 1) << "no tutorial page introduces it";
        Played played = Autoplay(level);
        EXPECT_EQ(played.result["level"], level);
        EXPECT_EQ(played.result["won"], true);
        EXPECT_EQ(played.events["PedestrianHit"], 0);
        EXPECT_EQ(played.events["MapLost"], 0);
        EXPECT_GE(played.events["MapWon"], 1);
        if (c.event) {
            EXPECT_GE(played.events[c.event], 1) << c.event;
        }
        if (c.leaver) {
            EXPECT_TRUE(AnyStartsWith(played.leavers, c.leaver)) << c.leaver;
        }
    }
}

TEST_F(AutoplayMixedTest, LightsAreWaitedForAndNoMoveIsSpentOnAFine) {
    int level = IntroducingLevel("TrafficLight");
    ASSERT_GT(level, 1);
    Played played = Autoplay(level);
    EXPECT_EQ(played.result["won"], true);
    EXPECT_EQ(played.events["LightCrossed"], 0);
    // One move per vehicle: every tap sent a vehicle off and no light took a move.
    EXPECT_EQ(played.result["moves"].get<int>(), static_cast<int>(played.leavers.size()));
}
