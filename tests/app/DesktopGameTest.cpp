// The desktop game's flow, stepped headless the way the window loop steps it: the start-up on
// the first frame up to the home screen, play through the home's button, the result screen in
// charge after a map, and the out-of-moves popup, not the window, in charge of spent moves.
#include <gtest/gtest.h>

#include "app/DesktopGame.h"
#include "app/LevelSession.h"
#include "engine/App/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "framework/GUI/GUIManager.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/UserData/UserDataService.h"
#include "support/Fixtures.h"
#include "support/TestGlobals.h"

namespace {

using Corvane::GUI::GUIName;
using Phase = DesktopGame::Phase;
constexpr float kStep = 1.0f / 60.0f;
constexpr const char* kPlayButton = "GUIRoot/HomeScreen/BtnPlay";

class DesktopGameTest : public ::testing::Test, protected Engine::Testing::TestGlobals {
protected:
    DesktopGameTest() { game_ = std::make_unique<DesktopGame>(); }
    ~DesktopGameTest() override { game_.reset(); }

    // One window frame: the game's per-frame call, then the scene's step.
    void Frame() {
        game_->Frame(kStep);
        game_->Session().platform().RunFrames(1);
    }
    template <class Predicate>
    bool FramesUntil(Predicate done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool Shown(int gui) { return game_->Session().Screens().IsShowed(gui); }
    bool Playing() {
        PuzzleCarManager* board = game_->Session().Board();
        return Gameplay().Status == GameStatus::Play && board && board->isInit;
    }
    // The player's press on the home screen's play button, through the real touch path.
    void PressPlay() {
        Engine::GameObject* button = game_->Session().scene().Find(kPlayButton);
        ASSERT_NE(button, nullptr);
        Engine::Rect r = button->GetComponent<Engine::RectTransform>()->GetScreenRect();
        game_->Session().platform().Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        Frame();
        Frame();
    }
    // From the first frame to a playable level 1.
    void StartAndPlay() {
        ASSERT_TRUE(FramesUntil([&] { return Shown(GUIName::GUI_HomeScreenHandler); }, 10.0f));
        PressPlay();
        ASSERT_TRUE(FramesUntil([&] { return Playing(); }, 10.0f));
    }
    GameplayManager& Gameplay() { return game_->Session().Gameplay(); }
    UserDataService& User() { return game_->Session().User(); }

    std::unique_ptr<DesktopGame> game_;

private:
};

}  // namespace

TEST_F(DesktopGameTest, TheFirstFrameStartsTheGameAndTheSplashLeadsHome) {
    EXPECT_EQ(game_->CurrentPhase(), Phase::Idle);
    EXPECT_FALSE(Shown(GUIName::GUI_SplashScreenHandler));  // nothing before the first frame
    Frame();
    EXPECT_EQ(game_->CurrentPhase(), Phase::Running);
    EXPECT_TRUE(Shown(GUIName::GUI_SplashScreenHandler));
    EXPECT_FALSE(Shown(GUIName::GUI_HomeScreenHandler));
    ASSERT_TRUE(FramesUntil([&] { return Shown(GUIName::GUI_HomeScreenHandler); }, 10.0f));
    EXPECT_FALSE(Shown(GUIName::GUI_SplashScreenHandler));
    EXPECT_EQ(game_->Session().Board(), nullptr);  // no level until the player asks
}

TEST_F(DesktopGameTest, ThePlayButtonLoadsThePlayersLevelAndShowsItsInterface) {
    auto interfaceAlpha = [] {
        GameplayUIManager* ui = GameplayUIManager::Instance();
        return ui && ui->RootUI ? ui->RootUI->Alpha() : -1.0f;
    };
    Frame();
    EXPECT_FLOAT_EQ(interfaceAlpha(), 0.0f);  // hidden by the start-up
    StartAndPlay();
    EXPECT_EQ(Gameplay().LevelGameplay, 1);
    EXPECT_FALSE(Shown(GUIName::GUI_HomeScreenHandler));
    EXPECT_FLOAT_EQ(interfaceAlpha(), 1.0f);
    // The loading cover the home put up closes once the level can be played.
    EXPECT_TRUE(FramesUntil([&] { return !Shown(GUIName::GUI_LoadingScreenVer2Handler); }, 0.5f));
}

TEST_F(DesktopGameTest, AfterAMapTheResultScreenIsInChargeNotTheWindow) {
    StartAndPlay();
    PuzzleCarManager& board = *game_->Session().Board();
    board.ListCarsFinish = board.ListCars;  // as if every car had driven out
    Gameplay().SetEndGame(true);
    ASSERT_TRUE(FramesUntil([&] { return Shown(GUIName::GUI_ResultScreenHandler); }, 10.0f));
    // However long the player looks at it, the window loads nothing by itself.
    for (int i = 0; i < static_cast<int>(3 * DesktopGame::kEndPauseSeconds / kStep); ++i)
        Frame();
    EXPECT_TRUE(Shown(GUIName::GUI_ResultScreenHandler));
    EXPECT_EQ(Gameplay().Status, GameStatus::End);
}

TEST_F(DesktopGameTest, SpentMovesAreLeftToTheOutOfMovesPopup) {
    StartAndPlay();
    PuzzleCarManager* first = game_->Session().Board();
    Gameplay().CurrentMoves = 0;
    // However long the map sits spent, the window replays nothing by itself.
    for (int i = 0; i < static_cast<int>(3 * DesktopGame::kEndPauseSeconds / kStep); ++i)
        Frame();
    EXPECT_EQ(game_->Session().Board(), first);
    EXPECT_EQ(Gameplay().CurrentMoves, 0);
    EXPECT_EQ(User().GetLevelByUserData(), 1);
    EXPECT_NE(game_->Session().Screens().GetHandler<Corvane::GUI::GUIHandlerBase>(
                  GUIName::GUI_OutOfMovePopupHandler),
              nullptr);
}
