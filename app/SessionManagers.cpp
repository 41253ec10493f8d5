// The session's managers, made by the game's one list of them.
#include "app/SessionManagers.h"

#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameManagers.h"
#include "game/Managers/GameplayManager.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/UserData/UserDataService.h"

// Builds the managers for the scene, then gathers pointers to their single instances for the
// caller. Creation has to come before the Instance calls, and a board session leaves the two
// level-only pointers at their null defaults.
SessionManagers SessionManagers::Create(Engine::Scene& scene, Kind kind) {
    GameManagers::Create(
        scene, kind == Kind::Level ? GameManagers::Kind::Game : GameManagers::Kind::Board);
    SessionManagers made;
    if (kind == Kind::Level) {
        made.catalogue = GameConfigManager::Instance();
        made.user = UserDataService::Instance();
    }
    made.gameplay = GameplayManager::Instance();
    made.touches = ClickableGameObject::Instance();
    return made;
}
