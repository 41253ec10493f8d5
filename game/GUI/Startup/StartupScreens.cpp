// The splash screen and the loading covers: templates and handlers.
#include "framework/GUI/GUIName.h"
#include "game/GUI/GameScreens.h"
#include "game/GUI/Startup/StartupTemplates.h"

using Corvane::GUI::GUIName;

// Registers the four start-up templates, then ties each handler name to its template name, with no
// animation argument for any of them. A new cover needs a line in both groups.
void RegisterStartupScreens() {
    RegisterSplashScreenPrefab();
    RegisterLoadingScreenVer2Prefab();
    RegisterLoadingScreenPrefab();
    RegisterLoadingAdsScreenPrefab();
    GameScreens::Register(GUIName::GUI_SplashScreenHandler, kSplashScreenTemplate);
    GameScreens::Register(GUIName::GUI_LoadingScreenVer2Handler, kLoadingScreenVer2Template);
    GameScreens::Register(GUIName::GUI_LoadingScreenHandler, kLoadingScreenTemplate);
    GameScreens::Register(GUIName::GUI_LoadingAdsScreenHandler, kLoadingAdsScreenTemplate);
}
