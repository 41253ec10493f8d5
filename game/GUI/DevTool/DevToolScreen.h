// The hidden developer screen: an access page asking for the developer code, then the main page
// with the developer switches stored on the device, the online reloads of the level
// configuration (all of it, or one map) and the clear-cache button that wipes every stored
// setting and ends the app.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/GUI/GUIBase.h"

namespace Engine {
class GameObject;
class InputField;
class Toggle;
class VisualStateSwitcher;
}  // namespace Engine

class DevToolScreen : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(DevToolScreen)
public:
    // Pages of ListGoScreen.
    static constexpr int kPassPage = 0;
    static constexpr int kMainPage = 1;
    // States of the two reload buttons' switchers.
    static constexpr int kIdle = 0, kLoading = 1, kDone = 2;

    DevToolScreen() = default;
    // A copy waits for reloads of its own.
    DevToolScreen(const DevToolScreen& other);

    // Paths under the view, as the template names them.
    static constexpr const char* kPasswordPath = "Control/PassScreen/InputField_Password";
    struct SwitchPath {
        const char* path;
        bool (*read)();
        void (*write)(bool on);
    };
    // Each toggle of the main page with the developer switch it shows and writes.
    static const std::vector<SwitchPath>& Switches();

    // ---- Set in the template; any may be absent ----
    std::vector<Engine::GameObject*> ListGoScreen;  // the pages: access, main
    Engine::VisualStateSwitcher* vsUpdateConfig = nullptr;
    Engine::VisualStateSwitcher* vsUpdateConfig1Map = nullptr;
    Engine::InputField* mapInput = nullptr;  // the map id of a single-map reload

    // Found under the view at each Show.
    Engine::InputField* InputField_Password = nullptr;

    // Binds the five toggles to their switches and shows the stored values, clears the typed
    // code, shows the access page only, sets both reload buttons idle, then the base show.
    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    void OnBackKeyAndroid() override { OnClickClose(); }

    // The main page opens only for the developer access code; anything else changes nothing.
    void OnClickPassword();
    void OnClickClose();
    // Reloads the tutorial list and the level configuration from the online sheets. Done (2)
    // once the level configuration has loaded with at least one level; a reload that brought
    // nothing (no network, no sheet) goes back to idle (0). Ignored while one is running, also
    // after the screen was shown again (which sets the look idle).
    void OnClickUpdateConfig();
    // The same for the one map named in mapInput; a name that is no plain map id is refused.
    void OnClickUpdateConfig1Map();
    // Deletes every stored key-value setting (the player record, the switches, the local copy
    // of the remote configuration...) and asks the app to quit.
    void ClearCacheClicked();

    void ShowPage(int index);
    int CurrentPage() const { return currentPage_; }

    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    static void SetState(Engine::VisualStateSwitcher* switcher, int state);
    void BindSwitches();

    int currentPage_ = -1;
    // Two refreshes at once would build the catalogue over each other.
    bool updatingConfig_ = false;
    bool updatingMap_ = false;
    // Lets a reload that finishes after this view is gone know it (the reloads run on the
    // catalogue manager, which outlives screens).
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
