// The pause popup's template: the player's switches over resume, restart and home.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Pause/PausePopup.h"
#include "game/GUI/Popups/Pause/PauseTemplates.h"
#include "game/Prefabs/Screens/PausePopupParts.h"

using Engine::GameObject;
using Engine::ImageIcon;
namespace Colors = UIKit::Colors;

namespace {

// Builds the pause popup as a tree of objects under the given root. Shared parts supply the frame,
// plus a hidden spot and switches tied to one PausePopup component; three stacked buttons then
// forward their clicks to that same component. The view is therefore added before anything that
// binds to it.
constexpr Engine::Vector2 kPanel{900, 1200};
constexpr Engine::Vector2 kButton{640, UIKit::Metrics::ButtonHeight};

void BuildPause(GameObject& root) {
    root.SetName("PausePopup");
    UIKit::MakeCanvas(root, kPausePopupOrder);
    auto& view = root.AddComponent<PausePopup>();
    GameObject& panel = PausePopupParts::Frame(root, kPanel, "Paused");
    // Offsets run from the panel's centre with y upwards, so half the size reaches an edge: -450 +
    // 100 and 600 - 100 put the spot at (-350, 500), in the top-left corner.
    PausePopupParts::HiddenSpot(panel, view, {-kPanel.x * 0.5f + 100, kPanel.y * 0.5f - 100});
    PausePopupParts::Switches(panel, view, {0, 230});
    UIKit::Button(panel, "BtnResume", "Resume", {0, -60}, kButton, Colors::Success, ImageIcon::Play)
        .onClick.AddListener([&view] { view.OnClickResume(); });
    UIKit::Button(panel, "BtnReStart", "Restart", {0, -250}, kButton, Colors::Warning)
        .onClick.AddListener([&view] { view.OnClickReStart(); });
    UIKit::Button(panel, "BtnHome", "Home", {0, -440}, kButton, Colors::Primary)
        .onClick.AddListener([&view] { view.OnClickHome(); });
}

}  // namespace

void RegisterPausePopupPrefab() {
    Engine::Prefabs::Register(kPausePopupTemplate, BuildPause);
}
