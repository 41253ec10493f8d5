// The daily reward popup's template: a darkening backdrop that takes the tap, a glow behind
// the reward, the reward itself and the "tap" line.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "framework/GUI/GUIAnimPresets.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Small/DailyRewardPopup.h"
#include "game/GUI/Popups/Small/SmallTemplates.h"

using Engine::GameObject;
using Engine::ImageIcon;
namespace Colors = UIKit::Colors;

namespace {

void BuildDailyReward(GameObject& root) {
    root.SetName("DailyRewardPopup");
    // The canvas gets its order first. The component, the backdrop image and the button are then
    // all added to the root itself, so a tap anywhere on the backdrop counts as the claim.
    UIKit::MakeCanvas(root, kSmallPopupOrder);
    auto& view = root.AddComponent<DailyRewardPopup>();
    auto& backdrop = root.AddComponent<Engine::Image>();
    backdrop.color = Engine::Color(0, 0, 0, 0);
    // The listener holds the view by reference. Button and view sit on the same object, so neither
    // outlives the root that owns them.
    root.AddComponent<Engine::Button>().onClick.AddListener([&view] { view.OnClickTapClaim(); });

    GameObject& decor = UIKit::Element(root, "GroupDecor", {0, 520}, {900, 300});
    Engine::Text& title = UIKit::Label(decor, "Title", "Daily reward", {0, 0}, {900, 160},
                                       UIKit::Type::Title, Colors::OnColor);
    title.bold = true;

    // The radius of 310 is half of the 620 side, which turns the square panel into a disc. It is
    // added before the reward so that it lies behind it.
    Engine::Image& glow = UIKit::Panel(root, "Effect", {0, 0}, {620, 620},
                                       Engine::Color(1.0f, 0.79f, 0.24f, 0.35f), 310);
    glow.raycastTarget = false;
    Corvane::GUI::GUIAnimPresets::Pulse(glow.gameObject(), 0.08f, 1.2f);

    Engine::Image& reward = UIKit::Panel(root, "Reward", {0, 0}, {380, 380}, Colors::Panel, 190);
    // The reward covers the middle of the backdrop. If it took touches, a tap on the prize itself
    // would stop here and not reach the root's button.
    reward.raycastTarget = false;
    Engine::Image& coin =
        UIKit::Panel(reward.gameObject(), "Coin", {0, 30}, {220, 220}, Colors::Coin, 110);
    coin.icon = ImageIcon::Coin;
    coin.raycastTarget = false;
    Engine::Text& amount = UIKit::Label(reward.gameObject(), "Amount", "x100", {0, -125}, {300, 90},
                                        UIKit::Type::Heading, Colors::Ink);
    amount.bold = true;

    Engine::Text& tap = UIKit::Label(root, "TxtTap", "Tap to claim", {0, -420}, {900, 120},
                                     UIKit::Type::Heading, Colors::OnColor);
    tap.bold = true;
    Corvane::GUI::GUIAnimPresets::Blink(tap.gameObject());

    // The view gets plain pointers into the tree built above. A part that is moved, renamed or
    // removed there needs its assignment here changed as well.
    view.BG = &backdrop;
    view.Reward = &reward.gameObject();
    view.TxtTap = &tap.gameObject();
    view.Effect = &glow.gameObject();
    view.GroupDecor = &decor;
    view.TxtAmount = &amount;
}

}  // namespace

void RegisterDailyRewardPopupPrefab() {
    Engine::Prefabs::Register(kDailyRewardPopupTemplate, BuildDailyReward);
}
