// The home, result and reward screens: templates and handlers.
#include "engine/Core/GameObject.h"
#include "framework/GUI/GUIAnimPresets.h"
#include "framework/GUI/GUIName.h"
#include "framework/GUI/ScreenHandler.h"
#include "game/GUI/GameScreens.h"
#include "game/Prefabs/Screens/HomePrefabs.h"

using Corvane::GUI::GUIName;

void RegisterHomeScreens() {
    RegisterHomeScreenPrefab();
    RegisterResultScreenPrefab();
    RegisterRewardScreenPrefab();
    GameScreens::Register(GUIName::GUI_HomeScreenHandler, kHomeScreenTemplate);
    // The result panel pops in over the board.
    GameScreens::Register(GUIName::GUI_ResultScreenHandler, kResultScreenTemplate,
                          GameScreens::PoppingIn());
    GameScreens::Register(GUIName::GUI_RewardScreenHandler, kRewardScreenTemplate);
}
