// The developer screen's pages, switches, reloads and clear-cache.
#include "game/GUI/DevTool/DevToolScreen.h"

#include "engine/App/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Toggle.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/GUI/GUIHandlerBase.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/GameData/PlayerPrefsHelper.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "game/GUI/DevTool/SecretCompare.h"
#include "game/Managers/GameConfig.h"
#include "game/Managers/GameConfigManager.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIManagerBase;
using Corvane::GUI::GUIParams;

namespace {

// Trims spaces a developer may type around a map id.
std::string Trimmed(std::string_view text) {
    // For two spaces, "12" and one more space, first is 2 and last is 3, so the result takes 3 - 2
    // + 1 = 2 characters.
    const auto first = text.find_first_not_of(" \t");
    // Empty or blank text has no character to keep; leaving here keeps npos out of the length
    // arithmetic below.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Copies the base and the template references only. The page index, both updating flags and alive_
// start from their defaults, because a running reload's callback holds the original's this and
// would never clear a flag copied here.
DevToolScreen::DevToolScreen(const DevToolScreen& other)
    : GUIBase(other),
      ListGoScreen(other.ListGoScreen),
      vsUpdateConfig(other.vsUpdateConfig),
      vsUpdateConfig1Map(other.vsUpdateConfig1Map),
      mapInput(other.mapInput),
      InputField_Password(other.InputField_Password) {}

// The table is built on the first call and shared by every view. BindSwitches walks it, so a new
// switch needs just a row here and a toggle at that path.
const std::vector<DevToolScreen::SwitchPath>& DevToolScreen::Switches() {
    static const std::vector<SwitchPath> switches = {
        {"Control/MainScreen/Toggle_EnableAds", &GameConfig::EnableAds, &GameConfig::SetEnableAds},
        {"Control/MainScreen/Toggle_EnableUI", &GameConfig::EnableUI, &GameConfig::SetEnableUI},
        {"Control/MainScreen/Toggle_EnableDebugUI", &GameConfig::EnableDebugUI,
         &GameConfig::SetEnableDebugUI},
        {"Control/MainScreen/Toggle_EnableCreativeUI", &GameConfig::EnableCreativeUI,
         &GameConfig::SetEnableCreativeUI},
        {"Control/MainScreen/Toggle_EnableCreativeGreenScreen",
         &GameConfig::EnableCreativeGreenScreen, &GameConfig::SetEnableCreativeGreenScreen},
    };
    return switches;
}

bool DevToolScreen::Show(GUIParams parameter) {
    // Repeated at each show, so the toggles pick up values that changed while the screen was
    // hidden.
    BindSwitches();
    Engine::GameObject* input = gameObject().Find(kPasswordPath);
    InputField_Password = input ? input->GetComponent<Engine::InputField>() : nullptr;
    if (!InputField_Password) Engine::Log::Error("DevToolScreen: no access code input");
    // The code typed last time never waits on screen for the next one to see.
    if (InputField_Password) InputField_Password->SetTextWithoutNotify("");
    ShowPage(kPassPage);
    // Only the look is reset; the updating flags keep their values, so a reload still under way
    // goes on blocking another.
    SetState(vsUpdateConfig, kIdle);
    SetState(vsUpdateConfig1Map, kIdle);
    return GUIBase::Show(std::move(parameter));
}

void DevToolScreen::BindSwitches() {
    for (const SwitchPath& entry : Switches()) {
        Engine::GameObject* object = gameObject().Find(entry.path);
        Engine::Toggle* toggle = object ? object->GetComponent<Engine::Toggle>() : nullptr;
        if (!toggle) {
            Engine::Log::Error(std::string("DevToolScreen: no toggle at ") + entry.path);
            // A missing toggle costs only its own row; the remaining switches are still bound.
            continue;
        }
        // The same toggles are bound again at every show; without this, listeners would pile up
        // and one change would write the switch several times.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener(entry.write);
        // Without notifying: showing the stored value is no reason to write it again.
        toggle->SetIsOnWithoutNotify(entry.read());
    }
}

void DevToolScreen::ShowPage(int index) {
    // Tested before any page is touched, so a bad index leaves both the visible page and
    // currentPage_ as they were.
    if (index < 0 || index >= static_cast<int>(ListGoScreen.size())) {
        Engine::Log::Error("DevToolScreen: no page " + std::to_string(index));
        return;
    }
    for (size_t i = 0; i < ListGoScreen.size(); ++i) {
        // Switching every page in one pass leaves exactly the chosen one active; a null entry is
        // skipped, yet its index is still recorded as current.
        if (ListGoScreen[i]) ListGoScreen[i]->SetActive(static_cast<int>(i) == index);
    }
    currentPage_ = index;
}

void DevToolScreen::OnClickPassword() {
    const std::string& code = Corvane::Services::ServiceSettings::Get().developer.accessCode;
    if (code.empty()) {
        // An empty setting would let an empty field in: the screen stays locked instead.
        Engine::Log::Error("DevToolScreen: the developer access code setting is empty");
        return;
    }
    // A missing input field counts as a wrong code: the access page stays, with nothing logged.
    if (!InputField_Password || !SecretCompare::Equals(InputField_Password->GetText(), code))
        return;
    InputField_Password->SetTextWithoutNotify("");
    ShowPage(kMainPage);
}

void DevToolScreen::OnClickClose() {
    // With a manager and a handler the close goes through the manager by GUI id; a view standing
    // without either hides itself directly.
    if (GUIManagerBase::HasInstance() && Handler()) {
        GUIManagerBase::Instance()->HideGUI(Handler()->GuiId());
    } else {
        Hide();
    }
}

void DevToolScreen::SetState(Engine::VisualStateSwitcher* switcher, int state) {
    if (switcher) switcher->SetState(state, true);
}

void DevToolScreen::OnClickUpdateConfig() {
    // Both reload methods test both flags, so a full reload and a single-map reload also exclude
    // each other.
    if (updatingConfig_ || updatingMap_) return;
    GameConfigManager* catalogue = GameConfigManager::Instance();
    updatingConfig_ = true;
    SetState(vsUpdateConfig, kLoading);
    // The tutorial list loads in a coroutine of its own with no callback, so neither the flag nor
    // the button's look waits for it or reports its outcome.
    catalogue->StartCoroutine(catalogue->GetUrlOnlineTutorial());
    // A weak pointer does not prolong alive_: after OnDestroy it has expired, and the callback
    // returns before it touches this.
    std::weak_ptr<bool> alive = alive_;
    catalogue->StartCoroutine(catalogue->GetUrlOnline([this, alive, catalogue] {
        if (alive.expired()) return;
        // Cleared before the result is examined, so a reload that brought nothing can be tried
        // again.
        updatingConfig_ = false;
        if (!catalogue->lastRefreshLoaded) {
            Engine::Log::Error("DevToolScreen: the level configuration reload brought no levels");
            SetState(vsUpdateConfig, kIdle);
            return;
        }
        SetState(vsUpdateConfig, kDone);
    }));
}

void DevToolScreen::OnClickUpdateConfig1Map() {
    if (updatingConfig_ || updatingMap_) return;
    const std::string mapId = mapInput ? Trimmed(mapInput->GetText()) : std::string();
    // The id is checked after trimming and before any flag or look changes, so a refused one
    // leaves the button ready for another press.
    if (!GameConfigManager::IsSafeMapId(mapId)) {
        Engine::Log::Error("DevToolScreen: '" + mapId + "' is not a map id; nothing reloaded");
        return;
    }
    GameConfigManager* catalogue = GameConfigManager::Instance();
    updatingMap_ = true;
    SetState(vsUpdateConfig1Map, kLoading);
    std::weak_ptr<bool> alive = alive_;
    // The callback runs after this method may have returned, so it captures its own copy of mapId
    // for the error text.
    catalogue->StartCoroutine(
        catalogue->GetUrlOnlineFor1Map(mapId, [this, alive, catalogue, mapId] {
            // The player's level data starts over so the refreshed map is played first.
            if (UserDataService* user = UserDataService::Instance()) user->ResetLevelData();
            // The level data reset above needs nothing from this view and runs even when the view
            // is gone; everything below uses members and must stay behind this check.
            if (alive.expired()) return;
            updatingMap_ = false;
            if (!catalogue->lastRefreshLoaded) {
                Engine::Log::Error("DevToolScreen: the reload found no map " + mapId);
                SetState(vsUpdateConfig1Map, kIdle);
                return;
            }
            SetState(vsUpdateConfig1Map, kDone);
        }));
}

void DevToolScreen::ClearCacheClicked() {
    // The live record would otherwise be written back by its next save or at the quit: it
    // becomes a new player's record, written once so that nothing is left pending, and the
    // wipe below then removes that write too.
    if (UserDataService::HasInstance()) {
        UserDataService* user = UserDataService::Instance();
        user->CreateNewUserData();
        user->Save(true);
    }
    PlayerPrefsHelper::DeleteAll();
    // A failed save is only logged; the quit is requested either way.
    if (!PlayerPrefsHelper::Save())
        Engine::Log::Error("DevToolScreen: the cleared settings did not save");
    Engine::Log::Info("DevToolScreen: every stored setting deleted; quitting");
    Engine::Application::RequestQuit();
}

void DevToolScreen::OnDestroy() {
    // This is the only strong reference, so the weak pointers held by running reloads expire here.
    alive_.reset();
}

void DevToolScreen::RemapReferences(const Engine::CloneMap& map) {
    GUIBase::RemapReferences(map);
    // The loop takes each page pointer by reference so that the remapped one is written back into
    // the list.
    for (Engine::GameObject*& page : ListGoScreen)
        page = map.Remap(page);
    vsUpdateConfig = map.Remap(vsUpdateConfig);
    vsUpdateConfig1Map = map.Remap(vsUpdateConfig1Map);
    mapInput = map.Remap(mapInput);
    InputField_Password = map.Remap(InputField_Password);
}
