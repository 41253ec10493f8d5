// The booster shop's template: three coin packs, each a row with its boosters, its name and a
// buy button showing the price (grey while the player cannot pay it).
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Small/PopupShell.h"
#include "game/GUI/Popups/Small/ShopPopup.h"
#include "game/GUI/Popups/Small/SmallTemplates.h"
#include "game/GUI/Popups/Small/UIShopItem.h"

using Engine::Color;
using Engine::GameObject;
using Engine::ImageIcon;
namespace Colors = UIKit::Colors;

namespace {

// Turns a fixed table of packs into shop rows. BuildShop walks the table from the top down; for
// each entry BuildPack copies the numbers into a UIShopItem on the row, adds a badge for each
// booster count above zero and binds the buy button to that item, not to the popup's view. The
// view only receives the list of items and the close click. Each row also has a switcher that
// tints its buy button green or grey.
struct Pack {
    const char* productId;
    const char* title;
    int price;
    int hints;
    int helicopters;
};
// The order here is both the order on screen and the order in view.listItemMoney. The first string
// also becomes the row's object name, so it should stay unique.
constexpr Pack kPacks[] = {
    {"fastpack", "Starter pack", 300, 1, 1},
    {"hintpack", "Hint pack", 250, 3, 0},
    {"helipack", "Helicopter pack", 450, 0, 3},
};
constexpr Engine::Vector2 kRow{820, 300};

// A booster badge with its count under it.
void Badge(GameObject& row, const std::string& name, Engine::Vector2 centre, ImageIcon icon,
           Color color, int count) {
    Engine::Image& badge = UIKit::Panel(row, name, centre, {130, 130}, color, 65);
    badge.icon = icon;
    badge.raycastTarget = false;
    Engine::Text& amount = UIKit::Label(badge.gameObject(), "Count", "x" + std::to_string(count),
                                        {0, -95}, {160, 60}, UIKit::Type::Small, Colors::Ink);
    amount.bold = true;
}

UIShopItem& BuildPack(GameObject& panel, const Pack& pack, float y) {
    Engine::Image& face = UIKit::Panel(panel, pack.productId, {0, y}, kRow, Colors::PanelEdge,
                                       UIKit::Metrics::ButtonRadius);
    GameObject& row = face.gameObject();
    auto& item = row.AddComponent<UIShopItem>();
    item.productId = pack.productId;
    item.priceMoney = pack.price;
    item.hintAdd = pack.hints;
    item.heliAdd = pack.helicopters;
    item.isPackMoney = true;
    // Badges fill from the left, and x advances only past a badge that was made. The starter pack
    // has its two at -300 and -150; the helicopter pack has no hints, so its single badge takes
    // -300.
    float x = -300;
    if (pack.hints > 0) {
        Badge(row, "Hint", {x, 25}, ImageIcon::Hint, Colors::Primary, pack.hints);
        x += 150;
    }
    if (pack.helicopters > 0)
        Badge(row, "Helicopter", {x, 25}, ImageIcon::Helicopter, Colors::Warning, pack.helicopters);
    Engine::Text& name =
        UIKit::Label(row, "Name", pack.title, {110, 80}, {400, 80}, UIKit::Type::Body, Colors::Ink);
    name.bold = true;
    Engine::Button& buy = UIKit::Button(row, "BtnBuy", std::to_string(pack.price), {190, -60},
                                        {340, 120}, Colors::Success, ImageIcon::Coin);
    // Capturing the reference by reference binds to the component itself, not to the local name,
    // so the handler stays valid after BuildPack returns for as long as the row's item exists.
    buy.onClick.AddListener([&item] { item.OnClickBuyPackMoney(); });
    auto* buyFace = buy.gameObject().GetComponent<Engine::Image>();
    auto* icon = buy.gameObject().Find("Icon")->GetComponent<Engine::Image>();
    auto paint = [buyFace, icon](Color color) {
        return [=](Engine::VisualStateSwitcher&) {
            buyFace->color = color;
            icon->color = color;
        };
    };
    auto& looks = row.AddComponent<Engine::VisualStateSwitcher>();
    // No objects are toggled, so the entry lists are empty and the callback does all the work. The
    // payable look comes first, the grey one second.
    looks.AddState({}, paint(Colors::Success));
    looks.AddState({}, paint(Colors::Locked));
    item.state = &looks;
    return item;
}

void BuildShop(GameObject& root) {
    PopupShell shell = PopupShell::Build(root, "ShopPopup", kSmallPopupOrder, "Shop", {940, 1260});
    auto& view = root.AddComponent<ShopPopup>();
    // Centre of the first row; each next one lies a row height plus the gap lower. The panel's
    // bottom is at -630, and a fourth row would be centred at -620 or lower, so another pack needs
    // a taller panel or tighter rows.
    float y = 280;
    for (const Pack& pack : kPacks) {
        view.listItemMoney.push_back(&BuildPack(*shell.panel, pack, y));
        y -= kRow.y + UIKit::Metrics::Gap;
    }
    shell.close->onClick.AddListener([&view] { view.OnClickClose(); });
}

}  // namespace

void RegisterShopPopupPrefab() {
    Engine::Prefabs::Register(kShopPopupTemplate, BuildShop);
}
