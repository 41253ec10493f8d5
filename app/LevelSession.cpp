// Setting up the game's managers and screens for a headless run, the way the first scene does.
#include "app/LevelSession.h"

#include "app/SessionManagers.h"

#include "engine/Camera/Camera.h"
#include "engine/Core/Prefab.h"
#include "framework/GUI/GUIManager.h"
#include "game/GUI/GameScreens.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Prefabs/GamePrefabs.h"
#include "game/UserData/UserDataService.h"

namespace {
// Sets up the managers and screens in one scene and steps that scene until a load or the start-up
// is done. A session takes one of two paths: the constructor creates the service and loads the
// user record at once, or, for Start::Startup, it returns early and BeginStartup creates the
// service later. SetLevel picks the level and LoadCurrentLevel then builds it.
class Host : public Engine::Component {};
}  // namespace

LevelSession::LevelSession(Start start) : platform_(scene_) {
    RegisterGamePrefabs();
    RegisterGameScreens();
    Engine::GameObject& cameraObject = scene_.CreateGameObject("Main Camera");
    camera_ = &cameraObject.AddComponent<Engine::Camera>();
    camera_->SetMain(true);
    // The views are built under the manager's own object, which their handlers look for.
    screens_ = &scene_.CreateGameObject("GUIRoot").AddComponent<Corvane::GUI::GUIManager>();
    GameScreens::Install(*screens_);
    const SessionManagers managers = SessionManagers::Create(scene_, SessionManagers::Kind::Level);
    catalogue_ = managers.catalogue;
    user_ = managers.user;
    gameplay_ = managers.gameplay;
    gameplay_->Camera = camera_;
    gameplay_->RootPuzzle = &scene_.CreateGameObject("RootPuzzle");
    // The interface is optional: without a registered template the session goes on without it.
    if (Engine::Prefabs::Has(kGameplayUITemplate))
        Engine::Prefabs::Instantiate(scene_, kGameplayUITemplate);
    // The start-up loads the record itself, behind the splash; BeginStartup starts it.
    if (start == Start::Startup) return;
    service_ = &GameService::Create(scene_);
    auto& host = scene_.CreateGameObject("Host").AddComponent<Host>();
    host.StartCoroutine(user_->Init());
    platform_.RunUntil([this] { return user_->IsInited(); }, kLoadLimitSeconds);
}

// Read from the manager on each call, so the result follows a change of board.
PuzzleCarManager* LevelSession::Board() const {
    return gameplay_->Puzzle;
}

int LevelSession::LevelCount() const {
    return static_cast<int>(catalogue_->GetLevelConfig().LevelConfigs.size());
}

// Changes only the record; the board stays as it is until LoadCurrentLevel.
void LevelSession::SetLevel(int level) {
    user_->Level = level;
    user_->SubLevel = 0;
}

// Needs service_, so a Startup session must call BeginStartup first. False means the time limit
// passed.
bool LevelSession::LoadCurrentLevel() {
    service_->PlayGame();
    return platform_.RunUntil(
        [this] {
            // The pointer is tested before isInit because there may be no board yet.
            return gameplay_->Status == GameStatus::Play && gameplay_->Puzzle &&
                   gameplay_->Puzzle->isInit;
        },
        kLoadLimitSeconds);
}

void LevelSession::BeginStartup() {
    // Calling again does nothing, since the service is created once.
    if (!service_) service_ = &GameService::CreateForStartup(scene_);
}

bool LevelSession::RunStartup() {
    BeginStartup();
    return platform_.RunUntil([this] { return service_->isStartupDone; }, kLoadLimitSeconds);
}
