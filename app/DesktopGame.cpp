// The desktop game: the start-up on the first frame, and the replay of a map nothing can go
// on from.
#include "app/DesktopGame.h"

#include "app/LevelSession.h"
#include "engine/Core/Log.h"
#include "framework/GUI/GUIManager.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"

DesktopGame::DesktopGame()
    : session_(std::make_unique<LevelSession>(LevelSession::Start::Startup)) {}

DesktopGame::~DesktopGame() = default;

void DesktopGame::Frame(float seconds) {
    if (phase_ == Phase::Idle) {
        phase_ = Phase::Running;
        session_->BeginStartup();
        return;
    }
    if (!IsStalled()) {
        stalledSeconds_ = 0.0f;
        return;
    }
    stalledSeconds_ += seconds;
    if (stalledSeconds_ < kEndPauseSeconds) return;
    stalledSeconds_ = 0.0f;
    Engine::Log::Info("Desktop game: nothing can go on from this map; playing it again");
    session_->Gameplay().SetInitAllMap();  // the same map again, built afresh
    session_->Service().PlayGame();
}

bool DesktopGame::IsStalled() const {
    if (session_->Screens().HasGUIShowed()) return false;
    const GameplayManager& gameplay = session_->Gameplay();
    return gameplay.Status == GameStatus::End && !gameplay.ResultGameplay;
}
