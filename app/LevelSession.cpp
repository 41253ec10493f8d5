// Setting up the game's managers for a headless run, the way the start-up sequence will.
#include "app/LevelSession.h"

#include "engine/Camera/Camera.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/Prefabs/GamePrefabs.h"
#include "game/UserData/UserDataService.h"

namespace {
class Host : public Engine::Component {};
}  // namespace

LevelSession::LevelSession() : platform_(scene_) {
    RegisterGamePrefabs();
    Engine::GameObject& cameraObject = scene_.CreateGameObject("Main Camera");
    camera_ = &cameraObject.AddComponent<Engine::Camera>();
    camera_->SetMain(true);
    catalogue_ = GameConfigManager::Instance();
    user_ = UserDataService::Instance();
    gameplay_ = GameplayManager::Instance();
    gameplay_->Camera = camera_;
    gameplay_->RootPuzzle = &scene_.CreateGameObject("RootPuzzle");
    ClickableGameObject::Instance();
    service_ = GameService::Instance();
    auto& host = scene_.CreateGameObject("Host").AddComponent<Host>();
    host.StartCoroutine(user_->Init());
    platform_.RunUntil([this] { return user_->IsInited(); }, kLoadLimitSeconds);
}

PuzzleCarManager* LevelSession::Board() const {
    return gameplay_->Puzzle;
}

int LevelSession::LevelCount() const {
    return static_cast<int>(catalogue_->GetLevelConfig().LevelConfigs.size());
}

void LevelSession::SetLevel(int level) {
    user_->Level = level;
    user_->SubLevel = 0;
}

bool LevelSession::LoadCurrentLevel() {
    service_->PlayGame();
    return platform_.RunUntil(
        [this] {
            return gameplay_->Status == GameStatus::Play && gameplay_->Puzzle &&
                   gameplay_->Puzzle->isInit;
        },
        kLoadLimitSeconds);
}
