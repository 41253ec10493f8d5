// The booster popup's template: the booster's art and what it does, a free-with-a-video button
// and a coin button that greys out when the player cannot pay.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Small/PopupBooster.h"
#include "game/GUI/Popups/Small/PopupShell.h"
#include "game/GUI/Popups/Small/SmallTemplates.h"

using Engine::Color;
using Engine::GameObject;
using Engine::ImageIcon;
namespace Colors = UIKit::Colors;

namespace {

// Builds the booster popup on a ready-made shell and gives its PopupBooster view two switchers:
// one picks the booster presented, the other tells whether the price can be paid. Each state pairs
// a list of objects to show or hide with a callback that sets texts or colours. Clicks go straight
// to the view, which must exist before the buttons are bound.
constexpr Engine::Vector2 kButton{640, 160};

// Both boosters' art shares one spot, and each state shows one and hides the other. States carry
// no name, so their order is the key: hint first, helicopter second.
Engine::VisualStateSwitcher& BuildArt(GameObject& panel, Engine::Text& title) {
    GameObject& art = UIKit::Element(panel, "Booster", {0, 150}, {600, 420});
    Engine::Image& hint = UIKit::Panel(art, "HintArt", {0, 60}, {300, 300}, Colors::Primary, 150);
    hint.icon = ImageIcon::Hint;
    hint.raycastTarget = false;
    Engine::Image& heli = UIKit::Panel(art, "HeliArt", {0, 60}, {300, 300}, Colors::Warning, 150);
    heli.icon = ImageIcon::Helicopter;
    heli.raycastTarget = false;
    Engine::Text& caption =
        UIKit::Label(art, "Caption", "", {0, -160}, {760, 90}, UIKit::Type::Body, Colors::InkSoft);
    auto& looks = art.AddComponent<Engine::VisualStateSwitcher>();
    Engine::Text* titleText = &title;
    Engine::Text* captionText = &caption;
    // The callbacks outlive this function, so they copy pointers to the two labels; capturing the
    // references by value would copy the Text objects, and the popup's own labels would never
    // change. The words are string literals, so the bare char pointers stay valid.
    auto words = [titleText, captionText](const char* name, const char* what) {
        return [=](Engine::VisualStateSwitcher&) {
            titleText->text = name;
            captionText->text = what;
        };
    };
    looks.AddState({{&hint.gameObject(), true}, {&heli.gameObject(), false}},
                   words("Hint", "Shows a car that can leave now"));
    looks.AddState({{&hint.gameObject(), false}, {&heli.gameObject(), true}},
                   words("Helicopter", "Lifts a car off the board"));
    return looks;
}

// The coin button: green with the price while affordable, grey with a note when not.
Engine::VisualStateSwitcher& BuildMoney(GameObject& panel, PopupBooster& view) {
    Engine::Button& money =
        UIKit::Button(panel, "BtnMoney", "", {0, -380}, kButton, Colors::Success, ImageIcon::Coin);
    money.onClick.AddListener([&view] { view.OnClickMoney(); });
    GameObject& object = money.gameObject();
    // This lookup and the one for "Icon" go by child name and are used at once, so they depend on
    // the names UIKit::Button gives its children.
    Engine::Text* price = object.Find("Label")->GetComponent<Engine::Text>();
    price->text = "0";
    price->fontSize = UIKit::Type::Heading;
    Engine::Text& note = UIKit::Label(panel, "NotEnough", "Not enough coins", {0, -505}, {700, 70},
                                      UIKit::Type::Small, Colors::Danger);
    auto* face = object.GetComponent<Engine::Image>();
    auto* icon = object.Find("Icon")->GetComponent<Engine::Image>();
    auto paint = [face, icon](Color color) {
        return [=](Engine::VisualStateSwitcher&) {
            face->color = color;
            icon->color = color;
        };
    };
    auto& looks = object.AddComponent<Engine::VisualStateSwitcher>();
    // Affordable first, unaffordable second. Each look sets both the note and the tint, so
    // switching back leaves nothing over from the other.
    looks.AddState({{&note.gameObject(), false}}, paint(Colors::Success));
    looks.AddState({{&note.gameObject(), true}}, paint(Colors::Locked));
    view.txtMoney = price;
    return looks;
}

void BuildPopupBooster(GameObject& root) {
    PopupShell shell =
        PopupShell::Build(root, "PopupBooster", kSmallPopupOrder, "Hint", {900, 1200});
    auto& view = root.AddComponent<PopupBooster>();
    view.stateBooster = &BuildArt(*shell.panel, *shell.title);
    Engine::Button& ads = UIKit::Button(*shell.panel, "BtnAds", "Free", {0, -180}, kButton,
                                        Colors::Warning, ImageIcon::Ad);
    ads.onClick.AddListener([&view] { view.OnClickAds(); });
    view.stateMoney = &BuildMoney(*shell.panel, view);
    shell.close->onClick.AddListener([&view] { view.OnClickClose(); });
}

}  // namespace

void RegisterPopupBoosterPrefab() {
    Engine::Prefabs::Register(kPopupBoosterTemplate, BuildPopupBooster);
}
