// A headless session of the whole game: the packaged catalogue, the player's saved record, the
// managers, the real screens, and either levels loaded the way the play button loads them or
// the game's own start-up sequence (splash, services, home).
#pragma once

#include "app/HeadlessSession.h"

namespace Engine {
class Camera;
}

namespace Corvane::GUI {
class GUIManager;
}

class GameConfigManager;
class GameService;
class UserDataService;

class LevelSession : public HeadlessSession {
public:
    enum class Start {
        Level,    // the record is loaded at once; levels are loaded by LoadCurrentLevel
        Startup,  // BeginStartup runs the start-up sequence, which ends on the home screen
    };

    explicit LevelSession(Start start = Start::Level);

    // Loads the player's current level (GameService.PlayGame) and waits until it can be
    // played; false when it could not be loaded.
    bool LoadCurrentLevel();
    // A Startup session's GameService, made from the first scene's template: it shows the
    // splash and begins the start-up at once. Does nothing the second time.
    void BeginStartup();
    // BeginStartup, then frames until the start-up has shown the home screen; false after
    // kLoadLimitSeconds.
    bool RunStartup();
    // Moves the player's record to the first map of a level.
    void SetLevel(int level);
    int LevelCount() const;

    Engine::Scene& scene() override { return scene_; }
    Engine::HeadlessPlatform& platform() override { return platform_; }
    PuzzleCarManager* Board() const override;
    GameplayManager& Gameplay() const override { return *gameplay_; }
    UserDataService& User() const { return *user_; }
    GameService& Service() const { return *service_; }  // a Startup session: after BeginStartup
    Corvane::GUI::GUIManager& Screens() const { return *screens_; }
    Engine::Camera& Camera() const { return *camera_; }

    static constexpr float kLoadLimitSeconds = 30.0f;

private:
    Engine::Scene scene_;
    Engine::HeadlessPlatform platform_;
    Engine::Camera* camera_ = nullptr;
    Corvane::GUI::GUIManager* screens_ = nullptr;
    GameConfigManager* catalogue_ = nullptr;
    UserDataService* user_ = nullptr;
    GameplayManager* gameplay_ = nullptr;
    GameService* service_ = nullptr;
};
