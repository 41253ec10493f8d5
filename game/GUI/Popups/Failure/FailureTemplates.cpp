// The frame and the ad badge that both failure popups' templates are built from.
#include "game/GUI/Popups/Failure/FailureTemplates.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/GUI/Kit/UIKit.h"

namespace Colors = UIKit::Colors;

// Builds the frame that both failure popups start from, and the ad badge for their buttons. The
// badge icon, title and message are left blank, and the returned pointers let each popup fill them
// in; they point into the scene and last only as long as those objects.
FailurePanel BuildFailurePanel(Engine::GameObject& root, const std::string& viewName,
                               Engine::Vector2 panelSize) {
    root.SetName(viewName);
    UIKit::MakeCanvas(root, kFailurePopupOrder);
    root.AddComponent<Engine::Image>().color = Colors::Dim;
    FailurePanel frame;
    frame.panel = &UIKit::Panel(root, "Panel", {0, 0}, panelSize).gameObject();
    // Heights count up from the panel's centre. A panel 1000 tall has its top at 500, the badge's
    // centre at 420, the title at 210 and the message at 90; the 280-unit badge rises 60 above the
    // edge.
    const float top = panelSize.y * 0.5f;
    frame.badge =
        &UIKit::Panel(*frame.panel, "Headline", {0, top - 80}, {280, 280}, Colors::Danger, 140);
    frame.badge->raycastTarget = false;
    frame.title = &UIKit::Label(*frame.panel, "Title", "", {0, top - 290}, {860, 130},
                                UIKit::Type::Title, Colors::Ink);
    frame.title->bold = true;
    frame.message = &UIKit::Label(*frame.panel, "Message", "", {0, top - 410}, {820, 110},
                                  UIKit::Type::Body, Colors::InkSoft);
    return frame;
}

Engine::Image& FailureAdMark(Engine::GameObject& button) {
    // On a 640 by 160 button the centre is at (300, 70), so the badge sticks out 28 units to the
    // right and 38 above. The offsets come from kFailureButton, not from the button passed in.
    Engine::Image& mark =
        UIKit::Panel(button, "AdMark", {kFailureButton.x * 0.5f - 20, kFailureButton.y * 0.5f - 10},
                     {96, 96}, Colors::Primary, 48);
    mark.icon = Engine::ImageIcon::Ad;
    mark.raycastTarget = false;
    return mark;
}
