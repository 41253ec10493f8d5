// The desktop game's flow, stepped headless the way the window loop steps it: the load runs over
// frames, a won map leads to the next level after the pause, a lost one (or spent moves) plays
// the same map again.
#include <gtest/gtest.h>

#include "app/DesktopGame.h"
#include "app/LevelSession.h"
#include "engine/App/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/UserData/UserDataService.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace {

using Phase = DesktopGame::Phase;
constexpr float kStep = 1.0f / 60.0f;

class DesktopGameTest : public ::testing::Test {
protected:
    DesktopGameTest() {
        Engine::Application::SetDataDir(data_.path());
        Engine::Application::SetAssetsPath(
            Engine::Testing::FixturesDir().parent_path().parent_path() / "assets");
        Engine::PlayerPrefs::Reset();
        game_ = std::make_unique<DesktopGame>();
    }
    ~DesktopGameTest() override {
        game_.reset();
        Engine::Application::SetDataDir({});
        Engine::Application::SetAssetsPath({});
        Engine::PlayerPrefs::Reset();
    }

    // One window frame: the game's per-frame call, then the scene's step.
    void Frame() {
        game_->Frame(kStep);
        game_->Session().platform().RunFrames(1);
    }
    // Frames until the phase is reached; false after seconds of game frames.
    bool FramesUntil(Phase phase, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (game_->CurrentPhase() == phase) return true;
            Frame();
        }
        return game_->CurrentPhase() == phase;
    }
    GameplayManager& Gameplay() { return game_->Session().Gameplay(); }
    UserDataService& User() { return game_->Session().User(); }

    std::unique_ptr<DesktopGame> game_;

private:
    Engine::Testing::TempDir data_;
};

}  // namespace

TEST_F(DesktopGameTest, LoadRunsInsideTheFrameLoop) {
    EXPECT_EQ(game_->CurrentPhase(), Phase::Idle);
    Frame();
    EXPECT_EQ(game_->CurrentPhase(), Phase::Loading);
    EXPECT_NE(Gameplay().Status, GameStatus::Play);  // not finished within the first frame
    ASSERT_TRUE(FramesUntil(Phase::Playing, 10.0f));
    ASSERT_NE(game_->Session().Board(), nullptr);
    EXPECT_TRUE(game_->Session().Board()->isInit);
    EXPECT_EQ(Gameplay().LevelGameplay, 1);
}

TEST_F(DesktopGameTest, AWonMapLoadsTheNextLevelAfterThePause) {
    ASSERT_TRUE(FramesUntil(Phase::Playing, 10.0f));
    const int coinsBefore = User().Record()->CurrentCoin;
    PuzzleCarManager& board = *game_->Session().Board();
    board.ListCarsFinish = board.ListCars;  // as if every car had driven out
    Gameplay().SetEndGame(true);
    Frame();
    ASSERT_EQ(game_->CurrentPhase(), Phase::Ending);
    // Still showing the end for most of the pause.
    for (int i = 0; i < static_cast<int>(DesktopGame::kEndPauseSeconds / kStep) - 2; ++i)
        Frame();
    EXPECT_EQ(game_->CurrentPhase(), Phase::Ending);
    ASSERT_TRUE(FramesUntil(Phase::Playing, 10.0f));
    EXPECT_EQ(Gameplay().LevelGameplay, 2);
    EXPECT_EQ(User().GetLevelByUserData(), 2);
    EXPECT_GT(User().Record()->CurrentCoin, coinsBefore);  // the level's claim was paid
}

TEST_F(DesktopGameTest, ALossOrSpentMovesReplaysTheSameMap) {
    ASSERT_TRUE(FramesUntil(Phase::Playing, 10.0f));
    PuzzleCarManager* first = game_->Session().Board();
    Gameplay().SetEndGame(false);
    Frame();
    ASSERT_EQ(game_->CurrentPhase(), Phase::Ending);
    ASSERT_TRUE(FramesUntil(Phase::Playing, 10.0f));
    EXPECT_EQ(User().GetLevelByUserData(), 1);
    EXPECT_EQ(Gameplay().Status, GameStatus::Play);
    EXPECT_NE(game_->Session().Board(), first);  // built afresh

    // No moves left and nothing driving: only the out-of-moves popup could go on, and there
    // is none, so the map starts again with its whole budget.
    Gameplay().CurrentMoves = 0;
    Frame();
    ASSERT_EQ(game_->CurrentPhase(), Phase::Ending);
    ASSERT_TRUE(FramesUntil(Phase::Playing, 10.0f));
    EXPECT_EQ(Gameplay().CurrentMoves, Gameplay().TotalMoves);
    EXPECT_GT(Gameplay().CurrentMoves, 0);
    EXPECT_EQ(User().GetLevelByUserData(), 1);
}
