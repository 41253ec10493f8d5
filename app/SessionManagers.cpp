// Making the session's managers, each on an object of its own as the game names them.
#include "app/SessionManagers.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/TypeName.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameplayManager.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/UserData/UserDataService.h"

namespace {

// The registered one when it exists already (a session after another in the same scene).
template <class T>
T* Make(Engine::Scene& scene) {
    if (T::HasInstance()) return T::Instance();
    return &scene.CreateGameObject("[@" + Engine::TypeName<T>() + "]").template AddComponent<T>();
}

}  // namespace

SessionManagers SessionManagers::Create(Engine::Scene& scene, Kind kind) {
    SessionManagers made;
    if (kind == Kind::Level) {
        made.catalogue = Make<GameConfigManager>(scene);
        made.user = Make<UserDataService>(scene);
    }
    made.gameplay = Make<GameplayManager>(scene);
    made.touches = Make<ClickableGameObject>(scene);
    return made;
}
