// The single-instance managers a headless session runs on, made in one place and in one order:
// the catalogue, then the player's record (it reads the catalogue's levels), then level play,
// then the touch router. A board session has level play and the touch router only. Made here
// rather than on first use, so a session's world is what this says.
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
