// The game's templates come from two places: the actors and the map with its effects.
#include "game/Prefabs/GamePrefabs.h"

#include "game/Prefabs/ActorPrefabs.h"
#include "game/Prefabs/MapPrefabs.h"

void RegisterGamePrefabs() {
    static bool registered = false;  // templates are process-wide; tests call this freely
    if (registered) return;
    registered = true;
    RegisterActorPrefabs();
    RegisterMapPrefabs();
}
