// The pause, settings, message and version popups: templates and handlers.
#include "engine/Core/GameObject.h"
#include "framework/GUI/GUIAnimPresets.h"
#include "framework/GUI/GUIName.h"
#include "framework/GUI/ScreenHandler.h"
#include "game/GUI/GameScreens.h"
#include "game/GUI/Popups/Pause/PauseTemplates.h"

using Corvane::GUI::GUIName;

void RegisterPausePopups() {
    RegisterPausePopupPrefab();
    RegisterSettingPopupPrefab();
    RegisterMessagePopupPrefab();
    RegisterVersionDifferentPopupPrefab();
    // Every one of them pops in over what is below.
    const GameScreens::HandlerFactory popIn = GameScreens::PoppingIn();
    GameScreens::Register(GUIName::GUI_PausePopupHandler, kPausePopupTemplate, popIn);
    GameScreens::Register(GUIName::GUI_SettingPopupHandler, kSettingPopupTemplate, popIn);
    GameScreens::Register(GUIName::GUI_MessagePopupHandler, kMessagePopupTemplate, popIn);
    GameScreens::Register(GUIName::GUI_VersionDifferentPopupHandler, kVersionDifferentPopupTemplate,
                          popIn);
}
