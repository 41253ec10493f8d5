// A headless session of the whole game's level play: the packaged catalogue, the player's
// saved record, the managers, and levels loaded the way the play button loads them.
#pragma once

#include "app/HeadlessSession.h"

namespace Engine {
class Camera;
}

class GameConfigManager;
class GameService;
class UserDataService;

class LevelSession : public HeadlessSession {
public:
    LevelSession();

    // Loads the player's current level (GameService.PlayGame) and waits until it can be
    // played; false when it could not be loaded.
    bool LoadCurrentLevel();
    // Moves the player's record to the first map of a level.
    void SetLevel(int level);
    int LevelCount() const;

    Engine::Scene& scene() override { return scene_; }
    Engine::HeadlessPlatform& platform() override { return platform_; }
    PuzzleCarManager* Board() const override;
    GameplayManager& Gameplay() const override { return *gameplay_; }
    UserDataService& User() const { return *user_; }
    Engine::Camera& Camera() const { return *camera_; }

    static constexpr float kLoadLimitSeconds = 30.0f;

private:
    Engine::Scene scene_;
    Engine::HeadlessPlatform platform_;
    Engine::Camera* camera_ = nullptr;
    GameConfigManager* catalogue_ = nullptr;
    UserDataService* user_ = nullptr;
    GameplayManager* gameplay_ = nullptr;
    GameService* service_ = nullptr;
};
