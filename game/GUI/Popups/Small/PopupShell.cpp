// The small popups' shared frame, in the house style.
#include "game/GUI/Popups/Small/PopupShell.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/GUI/Kit/UIKit.h"

// Puts the canvas and the dimming image on the root, then hangs the title and the optional close
// button on the panel, and returns pointers to these parts for the caller to fill in.
PopupShell PopupShell::Build(Engine::GameObject& root, const std::string& name, int sortingOrder,
                             const std::string& title, Engine::Vector2 panelSize, bool withClose) {
    root.SetName(name);
    UIKit::MakeCanvas(root, sortingOrder);
    root.AddComponent<Engine::Image>().color = UIKit::Colors::Dim;
    PopupShell shell;
    shell.panel = &UIKit::Panel(root, "Panel", {0, 0}, panelSize).gameObject();
    // Offsets count from the panel's centre: for a 900 by 1000 panel top is 500, the title sits at
    // y 370 and the close button at (360, 410).
    const float top = panelSize.y * 0.5f;
    shell.title = &UIKit::Label(*shell.panel, "Title", title, {0, top - 130},
                                {panelSize.x - 260, 140}, UIKit::Type::Title, UIKit::Colors::Ink);
    shell.title->bold = true;
    if (withClose) {
        shell.close =
            &UIKit::IconButton(*shell.panel, "BtnClose", Engine::ImageIcon::Close,
                               {panelSize.x * 0.5f - 90, top - 90}, 120, UIKit::Colors::Danger);
    }
    return shell;
}
