// What the player keeps across quits, restarts and trips home: claimed coins survive an
// orderly quit, a level restarted at its first map pays each map once, and Home then Play on
// a level half won gives its first map back playable.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelRun.h"
#include "engine/App/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/MessageBus/MessageBus.h"
#include "game/UserData/UserDataService.h"
#include "support/Fixtures.h"
#include "support/TestGlobals.h"

using Corvane::GUI::GUIName;
using Engine::Testing::LevelRun;

namespace {

constexpr int kTwoMapLevel = 4;

class LevelProgressTest : public ::testing::Test, protected Engine::Testing::TestGlobals {
protected:
    LevelProgressTest() : TestGlobals(Assets::Catalogue) { Start(); }
    ~LevelProgressTest() override { session.reset(); }
    // A new run of the app on the same data folder.
    void Start() {
        session = std::make_unique<LevelSession>();
        Corvane::MessageBus::Instance()->Initialize();
        run = std::make_unique<LevelRun>(*session);
    }
    // An orderly exit (no trip to the background first), then a new run.
    void QuitAndStart() {
        session->platform().Quit();
        run.reset();
        session.reset();
        Engine::PlayerPrefs::Reset();  // reopened from its file, as a new process would
        Start();
    }
    // A new player: an empty store, a new run.
    void Fresh() {
        run.reset();
        session.reset();
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Reset();
        Start();
    }
    bool Load(int level) {
        session->SetLevel(level);
        return session->LoadCurrentLevel();
    }
    UserData& Record() { return *session->User().Record(); }

    std::unique_ptr<LevelSession> session;
    std::unique_ptr<LevelRun> run;

private:
};

TEST_F(LevelProgressTest, ClaimedCoinsAndTheLevelSurviveAnOrderlyQuit) {
    ASSERT_TRUE(Load(1));
    ASSERT_TRUE(run->WinMap());
    const int before = Record().CurrentCoin;
    ASSERT_TRUE(run->Press(LevelRun::kClaim));
    const int claimed = Record().CurrentCoin;
    ASSERT_GT(claimed, before);
    session->platform().RunFrames(10);

    QuitAndStart();
    EXPECT_EQ(Record().CurrentCoin, claimed);
    EXPECT_EQ(Record().Level, 2);
    EXPECT_EQ(Record().moneyOfLevel, 0);
}

// A two-map level won straight through pays the sum of its maps; leaving it after its first
// map and starting it again at that map must pay the same, not the first map twice.
TEST_F(LevelProgressTest, ALevelRestartedAtItsFirstMapPaysEachMapOnce) {
    ASSERT_TRUE(Load(kTwoMapLevel));
    ASSERT_TRUE(run->WinRestOfLevel());
    const int straight = run->ResultMoney();
    ASSERT_GT(straight, 0);

    struct Route {
        const char* name;
        std::function<void()> leave;  // from map 2 back to map 1
    };
    const std::vector<Route> routes = {
        {"pause, restart",
         [this] {
             ASSERT_TRUE(run->Press(LevelRun::kPause));
             ASSERT_TRUE(run->Press("GUIRoot/PausePopup/Panel/BtnReStart"));
         }},
        {"in-level home, play",
         [this] {
             ASSERT_TRUE(run->Press(LevelRun::kHome));
             ASSERT_TRUE(run->Press(LevelRun::kPlay));
         }},
        {"quit, start, play",
         [this] {
             QuitAndStart();
             ASSERT_TRUE(session->LoadCurrentLevel());
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        Fresh();
        ASSERT_TRUE(Load(kTwoMapLevel));
        ASSERT_TRUE(run->WinMap());
        ASSERT_TRUE(run->Press(LevelRun::kNext));
        ASSERT_TRUE(run->WaitForPlay());
        ASSERT_EQ(session->User().GetSubLevelByUserData(), 1);
        route.leave();
        ASSERT_TRUE(run->WaitForPlay());
        EXPECT_EQ(session->Gameplay().SubLevelGameplay, 0);
        ASSERT_TRUE(run->WinRestOfLevel());
        EXPECT_EQ(run->ResultMoney(), straight);
    }
}

TEST_F(LevelProgressTest, HomeThenPlayAfterTheFirstMapGivesAPlayableLevel) {
    ASSERT_TRUE(Load(kTwoMapLevel));
    ASSERT_TRUE(run->WinMap());
    ASSERT_TRUE(run->Press(LevelRun::kNext));
    ASSERT_TRUE(run->WaitForPlay());
    const int coins = Record().CurrentCoin;

    ASSERT_TRUE(run->Press(LevelRun::kHome));
    ASSERT_TRUE(run->Press(LevelRun::kPlay));
    ASSERT_TRUE(run->WaitForPlay());
    PuzzleCarManager* board = session->Board();
    ASSERT_TRUE(board);
    EXPECT_EQ(session->Gameplay().SubLevelGameplay, 0);
    EXPECT_EQ(board->CarFinishCount(), 0) << "the first map came back already solved";
    EXPECT_GT(session->Gameplay().CurrentMoves, 0);
    EXPECT_EQ(Record().CurrentCoin, coins);

    ASSERT_TRUE(run->WinRestOfLevel());
    EXPECT_EQ(Record().Level, kTwoMapLevel + 1);
}

}  // namespace
