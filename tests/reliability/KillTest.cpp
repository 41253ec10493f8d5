// The game killed with SIGKILL at random moments while it plays: after every kill the store
// opens, and the record is never behind a level the game had reported complete.
// UNJAM_KILL_TRIALS sets the number of kills (the long form runs 200 or more).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/Storage/KeyValueStore.h"
#include "framework/GameData/StorageDataBase.h"
#include "game/UserData/UserData.h"
#include "support/TempDir.h"
#include "tests/reliability/ChildGame.h"

using Engine::Testing::ChildGame;
using Engine::Testing::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr int kDefaultTrials = 20;
constexpr int kLastPackagedLevel = 40;

int Trials() {
    const char* text = std::getenv("UNJAM_KILL_TRIALS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : kDefaultTrials;
}

TEST(KillTest, AKilledGameLosesNoReportedLevel) {
    const char* source = std::getenv("UNJAM_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::mt19937 random(15);  // the same moments every run, as far as timing allows
    std::uniform_int_distribution<int> levelsBeforeKill(0, 3);
    std::uniform_int_distribution<int> extraMicroseconds(0, 150'000);
    auto data = std::make_unique<TempDir>();
    int levelsSeen = 0;
    const int trials = Trials();
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ChildGame game({"--data-dir", data->path().string(), "--assets",
                        std::string(source) + "/assets", "--seed", std::to_string(trial),
                        "autoplay"});
        ASSERT_TRUE(game.Started());
        int reported = 0;  // the last level the game said it completed
        const int wanted = levelsBeforeKill(random);
        for (int seen = 0; seen < wanted;) {
            auto line = game.ReadLine(std::chrono::seconds(60));
            if (!line) break;
            const nlohmann::json event = nlohmann::json::parse(*line, nullptr, false);
            if (event.is_object() && event.value("event", "") == "LevelResult" &&
                event.value("won", false)) {
                reported = event.value("level", 0);
                ++seen;
            }
        }
        // Then a moment later, without sleeping: mid-level, mid-screen or mid-save.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::microseconds(extraMicroseconds(random));
        while (std::chrono::steady_clock::now() < until) {
            if (auto line = game.ReadLine(std::chrono::milliseconds(1))) {
                const nlohmann::json event = nlohmann::json::parse(*line, nullptr, false);
                if (event.is_object() && event.value("event", "") == "LevelResult" &&
                    event.value("won", false))
                    reported = event.value("level", 0);
            }
        }
        game.Kill();
        levelsSeen += reported > 0;

        const fs::path file = data->path() / "prefs.sqlite";
        Engine::KeyValueStore store(file);
        ASSERT_TRUE(store.IsOpen());
        ASSERT_FALSE(fs::exists(data->path() / "prefs.sqlite.corrupt"));
        if (reported == 0 && !store.HasKey("USER_DATA_PREF")) continue;
        const UserData record = Corvane::Utils::StorageDataBase::FromJSonString<UserData>(
            store.GetString("USER_DATA_PREF"));
        EXPECT_GT(record.Level, reported) << "level " << reported << " was reported complete";
        store.Close();
        if (record.Level > kLastPackagedLevel) data = std::make_unique<TempDir>();
    }
    std::cout << "kill test: " << trials << " kills, " << levelsSeen
              << " of them after a reported level\n";
    EXPECT_GT(levelsSeen, 0) << "no kill came after a completed level";
}

}  // namespace
