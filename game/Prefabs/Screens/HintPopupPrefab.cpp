// The hint popup's template: a short note about the hint booster and an OK button.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Small/HintPopup.h"
#include "game/GUI/Popups/Small/PopupShell.h"
#include "game/GUI/Popups/Small/SmallTemplates.h"

namespace Colors = UIKit::Colors;

namespace {

// Builds a panel through PopupShell::Build, puts the HintPopup component on the root, then fills
// the panel with a round icon, a text and an OK button. The shell has to come first because it
// supplies both the panel and the close button. OK and the close button run the same OnClickClose,
// so there is one way out.
void BuildHint(Engine::GameObject& root) {
    PopupShell shell = PopupShell::Build(root, "HintPopup", kSmallPopupOrder, "Hint", {860, 900});
    auto& view = root.AddComponent<HintPopup>();
    // The radius of 130 is half of the 260 side, which makes the square panel a disc.
    Engine::Image& art =
        UIKit::Panel(*shell.panel, "Art", {0, 80}, {260, 260}, Colors::Primary, 130);
    art.icon = Engine::ImageIcon::Hint;
    art.raycastTarget = false;
    UIKit::Label(*shell.panel, "Text", "A hint lights up a car that can leave right now.",
                 {0, -140}, {740, 150}, UIKit::Type::Body, Colors::InkSoft);
    UIKit::Button(*shell.panel, "BtnOk", "OK", {0, -320}, {520, 150}, Colors::Success)
        .onClick.AddListener([&view] { view.OnClickClose(); });
    shell.close->onClick.AddListener([&view] { view.OnClickClose(); });
}

}  // namespace

void RegisterHintPopupPrefab() {
    Engine::Prefabs::Register(kHintPopupTemplate, BuildHint);
}
