// The one-time message about a store that cannot be written.
#include "game/UserData/SaveFailureNotice.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/GUI/GUIManager.h"
#include "framework/GUI/GUIName.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/MessagePopupData.h"

namespace {

bool& Shown() {
    static bool shown = false;
    return shown;
}

}  // namespace

void SaveFailureNotice::Install() {
    Engine::PlayerPrefs::SetSaveListener(&SaveFailureNotice::OnSave);
}

void SaveFailureNotice::Uninstall() {
    Engine::PlayerPrefs::SetSaveListener({});
}

bool SaveFailureNotice::WasShown() {
    return Shown();
}

void SaveFailureNotice::Reset() {
    Shown() = false;
}

void SaveFailureNotice::OnSave(bool saved) {
    if (saved || Shown()) return;
    auto* screens = Corvane::GUI::GUIManager::Instance();
    if (!screens) return;  // told at the next failed save that has a screen to show it on
    Shown() = true;
    Engine::Log::Error(std::string("SaveFailureNotice: ") + kMessage);
    GameEvent event;
    event.event = "Error";
    event.name = kMessage;
    GameEvents::Emit(std::move(event));
    screens->ShowGUI(Corvane::GUI::GUIName::GUI_MessagePopupHandler, {MessagePopupData{kMessage}});
}
