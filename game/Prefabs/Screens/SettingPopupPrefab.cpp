// The settings popup's template: the player's switches, the language and a close button.
#include "engine/App/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Pause/PauseTemplates.h"
#include "game/GUI/Popups/Pause/SettingPopup.h"
#include "game/Prefabs/Screens/PausePopupParts.h"

using Engine::GameObject;
using Engine::ImageIcon;
namespace Colors = UIKit::Colors;

namespace {

// Builds the settings popup from the shared pause parts plus a close button, a language button and
// a version line. The SettingPopup component is added first, because the hidden spot, the switches
// and the buttons bind to it. The version text is read once, while building.
constexpr Engine::Vector2 kPanel{900, 1040};

void BuildSetting(GameObject& root) {
    root.SetName("SettingPopup");
    UIKit::MakeCanvas(root, kSettingPopupOrder);
    auto& view = root.AddComponent<SettingPopup>();
    GameObject& panel = PausePopupParts::Frame(root, kPanel, "Settings");
    // Half the panel's height, 520. It puts the hidden spot at (-350, 420) and the close button at
    // its mirror image (350, 420); negated, it sets the version line at -450, 70 above the bottom
    // edge. All three follow a change of kPanel.
    const float top = kPanel.y * 0.5f;
    PausePopupParts::HiddenSpot(panel, view, {-kPanel.x * 0.5f + 100, top - 100});
    UIKit::IconButton(panel, "BtnClose", ImageIcon::Close, {kPanel.x * 0.5f - 100, top - 100}, 120,
                      Colors::Danger)
        .onClick.AddListener([&view] { view.OnClickCloseSetting(); });
    PausePopupParts::Switches(panel, view, {0, 150});
    UIKit::Label(panel, "LanguageLabel", "Language", {0, -110}, {640, 70}, UIKit::Type::Small,
                 Colors::InkSoft)
        .bold = true;
    UIKit::Button(panel, "BtnLanguage", "English", {0, -230}, {640, UIKit::Metrics::ButtonHeight},
                  Colors::Primary, ImageIcon::Check)
        .onClick.AddListener([&view] { view.OnChangeLanguageClicked(); });
    UIKit::Label(panel, "Version", "Version " + Engine::Application::Version(), {0, -top + 70},
                 {640, 60}, UIKit::Type::Small, Colors::InkSoft);
}

}  // namespace

void RegisterSettingPopupPrefab() {
    Engine::Prefabs::Register(kSettingPopupTemplate, BuildSetting);
}
