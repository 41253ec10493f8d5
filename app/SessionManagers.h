// The single-instance managers a headless session runs on, made by GameManagers in its stated
// order: a level session has every manager of the game, a board session the few a map played
// without screens needs.
#pragma once

namespace Engine {
class Scene;
}
class ClickableGameObject;
class GameConfigManager;
class GameplayManager;
class UserDataService;

struct SessionManagers {
    enum class Kind { Level, Board };

    GameConfigManager* catalogue = nullptr;  // null in a board session
    UserDataService* user = nullptr;         // null in a board session
    GameplayManager* gameplay = nullptr;
    ClickableGameObject* touches = nullptr;

    static SessionManagers Create(Engine::Scene& scene, Kind kind);
};
