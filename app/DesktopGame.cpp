// The desktop game's flow around level play: load, play, end, next.
#include "app/DesktopGame.h"

#include <algorithm>

#include "app/LevelSession.h"
#include "engine/Core/Log.h"
#include "engine/platform/sdl/DesktopPlatform.h"
#include "framework/GUI/GUIManager.h"
#include "framework/GUI/GUIName.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIManager;
using Corvane::GUI::GUIName;

DesktopGame::DesktopGame() : session_(std::make_unique<LevelSession>()) {}

DesktopGame::~DesktopGame() = default;

void DesktopGame::BeginLoad() {
    phase_ = Phase::Loading;
    phaseSeconds_ = 0.0f;
    // The play button's call: a step sequence that builds the maps over the next frames.
    GameService::Instance()->PlayGame();
}

void DesktopGame::Frame(float seconds) {
    switch (phase_) {
        case Phase::Idle:
            BeginLoad();
            return;
        case Phase::Loading:
            FrameLoading(seconds);
            return;
        case Phase::Playing:
            FramePlaying();
            return;
        case Phase::Ending:
            FrameEnding(seconds);
            return;
        case Phase::Stuck:
            return;
    }
}

void DesktopGame::FrameLoading(float seconds) {
    GameplayManager& gameplay = session_->Gameplay();
    PuzzleCarManager* board = session_->Board();
    if (gameplay.Status == GameStatus::Play && board && board->isInit) {
        phase_ = Phase::Playing;
        playedLevel_ = session_->User().GetLevelByUserData();
        playedSubLevel_ = session_->User().GetSubLevelByUserData();
        Engine::Log::Info("Desktop game: level " + std::to_string(playedLevel_) + ", map " +
                          std::to_string(playedSubLevel_ + 1) + " ready");
        return;
    }
    phaseSeconds_ += seconds;
    if (phaseSeconds_ > LevelSession::kLoadLimitSeconds) {
        Engine::Log::Error("Desktop game: level " +
                           std::to_string(session_->User().GetLevelByUserData()) +
                           " could not be loaded; nothing more will load in this window");
        phase_ = Phase::Stuck;
    }
}

void DesktopGame::FramePlaying() {
    GameplayManager& gameplay = session_->Gameplay();
    if (gameplay.Status == GameStatus::Load) {  // a screen or popup started a load of its own
        BeginLoad();
        return;
    }
    if (gameplay.Status == GameStatus::End) {
        BeginEnding(gameplay.ResultGameplay ? Ending::Won : Ending::Lost);
        return;
    }
    if (IsOutOfMoves() && !IsScreenInCharge()) BeginEnding(Ending::OutOfMoves);
}

void DesktopGame::BeginEnding(Ending how) {
    phase_ = Phase::Ending;
    ending_ = how;
    phaseSeconds_ = 0.0f;
    levelCoins_ = 0;
    const LevelMapConfig* map = session_->Gameplay().CurrentMap();
    PuzzleCarManager* board = session_->Board();
    if (how == Ending::Won && map && map->IsEnd && board) {
        // The end sequence credits this map's coins a moment after the win; read the level's
        // total before that, the way the result screen would show it.
        UserDataService& user = session_->User();
        levelCoins_ = user.GetMoneyLevel() + user.GetMoneyMap(board->CarFinishCount());
    }
}

void DesktopGame::FrameEnding(float seconds) {
    GameplayManager& gameplay = session_->Gameplay();
    UserDataService& user = session_->User();
    if (gameplay.Status == GameStatus::Load) {  // someone else already loads what comes next
        BeginLoad();
        return;
    }
    if (ending_ == Ending::OutOfMoves && gameplay.Status == GameStatus::End) {
        // The last move's vehicle was still on its way: the map ended after all.
        BeginEnding(gameplay.ResultGameplay ? Ending::Won : Ending::Lost);
        return;
    }
    if (ending_ == Ending::OutOfMoves && !IsOutOfMoves()) {  // moves were added
        phase_ = Phase::Playing;
        return;
    }
    if (IsScreenInCharge()) return;
    phaseSeconds_ += seconds;
    if (phaseSeconds_ < kEndPauseSeconds) return;
    if (ending_ == Ending::Won) {
        // The end sequence moves the record on; until it has, a load would replay this map.
        const bool advanced = user.GetLevelByUserData() != playedLevel_ ||
                              user.GetSubLevelByUserData() != playedSubLevel_;
        if (!advanced) return;
        if (levelCoins_ > 0) {
            user.PlusCoin(levelCoins_);
            user.Save(true);
        }
        Engine::Log::Info("Desktop game: map won; loading the next one");
    } else {
        // The same map again, built afresh.
        gameplay.SetInitAllMap();
        Engine::Log::Info("Desktop game: map lost; playing it again");
    }
    BeginLoad();
}

bool DesktopGame::IsOutOfMoves() const {
    const GameplayManager& gameplay = session_->Gameplay();
    PuzzleCarManager* board = session_->Board();
    if (gameplay.Status != GameStatus::Play || gameplay.CurrentMoves != 0 || !board) return false;
    if (board->IsCompletedMap()) return false;
    return std::none_of(board->ListCars.begin(), board->ListCars.end(), [](CarBehaviour* car) {
        return car && car->Movement && car->Movement->isMove;
    });
}

bool DesktopGame::IsScreenInCharge() {
    if (!GUIManager::HasInstance()) return false;
    const Corvane::GUI::GUIManagerBase& screens = *GUIManager::Instance();
    for (int gui : {GUIName::GUI_ResultScreenHandler, GUIName::GUI_RewardScreenHandler,
                    GUIName::GUI_OutOfMovePopupHandler, GUIName::GUI_HitPerdestrianScreenHandler,
                    GUIName::GUI_HomeScreenHandler, GUIName::GUI_MessagePopupHandler,
                    GUIName::GUI_LoadingScreenHandler, GUIName::GUI_LoadingScreenVer2Handler}) {
        if (screens.IsShowed(gui)) return true;
    }
    return false;
}

int RunDesktopGame(const Engine::DesktopOptions& options, std::string& error) {
    // The window first: without one the player's record is not even opened.
    Engine::DesktopPlatform platform;
    if (!platform.Open(options, error)) return kNoWindow;
    DesktopGame game;
    return platform.Run(game.Session().scene(), [&game](float seconds) { game.Frame(seconds); });
}
