// The home and play switch: level loads through level play, and the way home.
#include "game/Managers/GameService.h"

#include "engine/Core/Log.h"
#include "framework/GUI/GUIManager.h"
#include "game/Managers/GameplayManager.h"

using Corvane::GUI::GUIManager;
using Corvane::GUI::GUIName;

void GameService::Awake() {
    SingletonBehaviour::Awake();
    if (IsRegisteredInstance()) IsDebug = IsDebugMode;
}

void GameService::PlayGame(const std::string& uiname, bool iswin) {
    StartCoroutine(ILoadGameplay(uiname, iswin));
}

Engine::Routine GameService::ILoadGameplay(std::string /*UIName*/, bool /*isWin*/) {
    GameplayManager* gameplay = GameplayManager::Instance();
    if (!gameplay) co_return;
    co_await gameplay->IInit([this](bool isSuccess) {
        if (isSuccess) {
            PlayAnimOpenLoadScreen();
        } else {
            ShowGUIHome();
        }
    });
}

void GameService::Home() {
    auto* screens = GUIManager::Instance();
    bool shown = screens && screens->ShowGUI(GUIName::GUI_LoadingScreenVer2Handler,
                                             {LoadingScreenData{[this] { ShowGUIHome(); }}});
    // Without a loading screen nothing would ever call back: go home at once.
    if (!shown) ShowGUIHome();
}

void GameService::ShowGUIHome() {
    if (GameplayManager* gameplay = GameplayManager::Instance()) gameplay->Recycle();
    if (auto* screens = GUIManager::Instance()) screens->ShowGUI(GUIName::GUI_HomeScreenHandler);
    PlayAnimOpenLoadScreen();
}

void GameService::PlayAnimOpenLoadScreen() {
    auto* screens = GUIManager::Instance();
    if (!screens) return;
    for (int loading : {GUIName::GUI_LoadingScreenHandler, GUIName::GUI_LoadingScreenVer2Handler}) {
        if (screens->IsShowed(loading)) screens->HideGUI(loading);
    }
}
