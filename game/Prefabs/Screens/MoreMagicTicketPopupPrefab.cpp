// The extra-time ticket popup's template: a ticket, a line about it and an OK button.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Small/MoreMagicTicketPopup.h"
#include "game/GUI/Popups/Small/PopupShell.h"
#include "game/GUI/Popups/Small/SmallTemplates.h"

namespace Colors = UIKit::Colors;

namespace {

// Takes a panel and a close button from PopupShell::Build, adds the MoreMagicTicketPopup component
// to the root and places a picture, a line of text and an OK button down the panel. Both buttons
// lead to OnClickClose on that component, so OK merely dismisses the popup here.
void BuildTicket(Engine::GameObject& root) {
    PopupShell shell =
        PopupShell::Build(root, "MoreMagicTicketPopup", kSmallPopupOrder, "Extra time", {860, 900});
    auto& view = root.AddComponent<MoreMagicTicketPopup>();
    Engine::Image& ticket =
        UIKit::Panel(*shell.panel, "Ticket", {0, 80}, {420, 220}, Colors::Coin, 36);
    ticket.icon = Engine::ImageIcon::Star;
    ticket.raycastTarget = false;
    // The three pieces are placed by hand: the ticket ends at y = -30, the text spans -65 to -215
    // and the button starts at -245. A longer text needs the button moved too.
    UIKit::Label(*shell.panel, "Text", "A ticket gives you more time on this map.", {0, -140},
                 {740, 150}, UIKit::Type::Body, Colors::InkSoft);
    UIKit::Button(*shell.panel, "BtnOk", "OK", {0, -320}, {520, 150}, Colors::Success)
        .onClick.AddListener([&view] { view.OnClickClose(); });
    shell.close->onClick.AddListener([&view] { view.OnClickClose(); });
}

}  // namespace

void RegisterMoreMagicTicketPopupPrefab() {
    Engine::Prefabs::Register(kMoreMagicTicketPopupTemplate, BuildTicket);
}
