// The in-level interface's template: counters, timer slider, booster bar, panels and buttons.
#include "engine/Core/Prefab.h"
#include "game/GUI/GameScreens.h"
#include "game/Prefabs/Screens/GameplayUIPrefab.h"

void RegisterInLevelInterface() {
    Engine::Prefabs::Register(kGameplayUITemplate, BuildGameplayUI);
}
