// The reward screen's template: the reward block, the chest with its opening animation, the
// row of booster items with their slots, the coin-flight coins, and the open and claim buttons.
#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/Visual/AnimationPlayer.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/Home/ItemReward.h"
#include "game/GUI/Home/RewardEvent.h"
#include "game/GUI/Home/RewardScreen.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/Prefabs/Screens/HomePrefabs.h"

using Engine::Color;
using Engine::GameObject;
using Engine::ImageIcon;
namespace Colors = UIKit::Colors;

namespace {

// Builds the reward screen under one root: the tally block with its coins, a row of slots, the
// chest and a row of items, with the pieces handed to the RewardScreen view as pointers. The
// chest's clip drives the reveal: it moves the lid and, at two set times, calls RewardEvent on the
// chest, first to show the reward and later to report the end. Two marker objects give the item
// row its places in the chest and over the slots. Taps on open and claim go to the view.
constexpr Engine::Vector2 kItem{260, 260};
constexpr float kRowY = 250.0f;
constexpr float kLidOpenAt = 0.5f;  // when the chest's animation reveals the items
// The clip's length and also the time of its last event. The lid is up at the halfway point only
// while this is twice kLidOpenAt, so change the two together.
constexpr float kOpenSeconds = 1.0f;

// Centred alignment keeps the children grouped around the middle, so a change of spacing moves
// them apart or together symmetrically.
Engine::HorizontalLayoutGroup& Row(GameObject& object, float spacing) {
    auto& row = object.AddComponent<Engine::HorizontalLayoutGroup>();
    row.spacing = spacing;
    row.childAlignment = Engine::TextAnchor::MiddleCenter;
    return row;
}

// Each item carries both art variants and a switcher, hint first and helicopter second, even
// though its Type is fixed here. No look is chosen while building; that is left to whoever uses
// item.state.
ItemReward& BuildItem(GameObject& row, const std::string& name, TypeItemReward type) {
    GameObject& object = UIKit::Element(row, name, {0, 0}, kItem);
    auto& item = object.AddComponent<ItemReward>();
    item.Type = type;
    Engine::Image& hint = UIKit::Panel(object, "HintArt", {0, 30}, {180, 180}, Colors::Primary, 90);
    hint.icon = ImageIcon::Hint;
    Engine::Image& heli = UIKit::Panel(object, "HeliArt", {0, 30}, {180, 180}, Colors::Warning, 90);
    heli.icon = ImageIcon::Helicopter;
    Engine::Text& count =
        UIKit::Label(object, "Count", "x0", {0, -88}, {260, 80}, UIKit::Type::Heading, Colors::Ink);
    count.bold = true;
    auto& art = object.AddComponent<Engine::VisualStateSwitcher>();
    art.AddState({{&hint.gameObject(), true}, {&heli.gameObject(), false}});
    art.AddState({{&hint.gameObject(), false}, {&heli.gameObject(), true}});
    item.state = &art;
    item.txtCount = &count;
    return item;
}

// The lid swings up over the first half, the items come out when it is open.
void BuildChest(GameObject& root, RewardScreen& view) {
    Engine::Image& body = UIKit::Panel(root, "Chest", {0, 0}, {440, 300}, Color::Hex(0xB5651D), 40);
    GameObject& chest = body.gameObject();
    UIKit::Panel(chest, "Band", {0, 0}, {440, 60}, Colors::Coin, 0).raycastTarget = false;
    Engine::Image& lid = UIKit::Panel(chest, "Lid", {0, 190}, {470, 120}, Color::Hex(0x8E4B12), 40);
    lid.raycastTarget = false;
    UIKit::Panel(lid.gameObject(), "Lock", {0, -40}, {80, 80}, Colors::Coin, 20).icon =
        ImageIcon::Lock;
    // Has to sit on the same object as the animation player: the clip's events look it up on the
    // animated object, and without it they would silently do nothing.
    chest.AddComponent<RewardEvent>();
    // The clip's functions capture nothing and find their parts through the object passed in, so
    // the shared clip holds no pointer into this chest.
    auto clip = std::make_shared<Engine::AnimationClip>(
        RewardEvent::kOpenState, kOpenSeconds, false, [](GameObject& animated, float t) {
            GameObject* lidObject = animated.Find("Lid");
            if (!lidObject) return;
            // Rises evenly to 1 at kLidOpenAt and then holds: t = 0.25 gives 0.5, t = 0.5 and
            // later give 1. ShowReward fires at the same constant, which keeps the items in step
            // with the lid.
            const float open = t < kLidOpenAt ? t / kLidOpenAt : 1.0f;
            lidObject->transform().SetLocalPosition({0, 90.0f * open, 0});
        });
    clip->AddEvent("ShowReward", kLidOpenAt, [](GameObject& animated) {
        if (auto* events = animated.GetComponent<RewardEvent>()) events->ShowReward();
    });
    clip->AddEvent("StopAnim", kOpenSeconds, [](GameObject& animated) {
        if (auto* events = animated.GetComponent<RewardEvent>()) events->OnStopAnim();
    });
    auto& player = chest.AddComponent<Engine::AnimationPlayer>();
    player.AddClip(clip);
    // Starts disabled, because a clip running from the outset would reach ShowReward without a tap
    // on the open button. The view receives the chest object rather than the player.
    player.SetEnabled(false);
    view.chestAnim = &chest;
}

// The block with the level's tally, and the coins that fly from it to the coin counter.
void BuildRewardBlock(GameObject& root, RewardScreen& view) {
    Engine::Image& block = UIKit::Panel(root, "RewardBlock", {0, 250}, {820, 520});
    GameObject& object = block.gameObject();
    Engine::Text& cars =
        UIKit::Label(object, "Cars", "x0", {0, 120}, {700, 140}, UIKit::Type::Display, Colors::Ink);
    cars.bold = true;
    Engine::Text& money = UIKit::Label(object, "Money", "0", {0, -100}, {700, 140},
                                       UIKit::Type::Display, Colors::Ink);
    money.bold = true;
    // The coins are stacked on one spot at the left of the money line and start inactive, so none
    // shows before its flight. The view's list gets exactly kFlyingCoins entries.
    for (int i = 0; i < RewardScreen::kFlyingCoins; ++i) {
        Engine::Image& coin = CoinIcon(object, "Coin" + std::to_string(i), {-280, -100}, 110);
        coin.gameObject().SetActive(false);
        view.listMoneyTrasform.push_back(&coin.gameObject());
    }
    view.vsReward = &object;
    view.carCountText = &cars;
    view.moneyCountText = &money;
}

void BuildReward(GameObject& root) {
    root.SetName("RewardScreen");
    UIKit::MakeCanvas(root, kRewardScreenOrder);
    auto& view = root.AddComponent<RewardScreen>();
    // A full cover: the moment belongs to the chest, not to the board below.
    UIKit::Fill(root, "Cover").AddComponent<Engine::Image>().color = Color::Hex(0x1E3A5F);
    Engine::Text& title = UIKit::Label(root, "Title", "Rewards!", {0, 700}, {1000, 180},
                                       UIKit::Type::Display, Colors::Coin);
    title.bold = true;
    BuildRewardBlock(root, view);

    // The slots are centred on kRowY, as is PosTarget below, so a row of items brought to that
    // point lies over them. There are two slots for the two items; a third item needs a third slot
    // as well.
    GameObject& slots = UIKit::Element(root, "Slots", {0, kRowY}, {900, 320});
    Row(slots, RewardScreen::kRowSpacingOpen);
    for (int i = 0; i < 2; ++i) {
        Engine::Image& slot =
            UIKit::Panel(slots, "Slot" + std::to_string(i), {0, 0}, kItem, Colors::PanelEdge, 60);
        slot.raycastTarget = false;
        view.listPosItem.push_back(&slot.gameObject());
    }
    // The row and both points share the root, so their offsets compare directly.
    GameObject& inChest = UIKit::Element(root, "PosInChest", {0, 0}, {10, 10});
    inChest.transform().SetLocalPosition({0, RewardScreen::kChestRestY, 0});
    GameObject& target = UIKit::Element(root, "PosTarget", {0, 0}, {10, 10});
    target.transform().SetLocalPosition({0, kRowY, 0});
    view.posRewardInChest = &inChest;
    view.targetPosReward = &target;

    BuildChest(root, view);
    GameObject& items = UIKit::Element(root, "Items", {0, 0}, {900, 320});
    // The view gets the layout group itself, which gives it the row's spacing as well as its
    // object. The row starts with the closed spacing, the slots with the open one.
    view.itemRewardParent = &Row(items, RewardScreen::kRowSpacingClosed);
    view.listItemReward.push_back(&BuildItem(items, "ItemHint", TypeItemReward::Hint));
    view.listItemReward.push_back(&BuildItem(items, "ItemHelicopter", TypeItemReward::Helicopter));

    UIKit::Button(root, "BtnOpen", "Open", {0, -700}, {640, 160}, Colors::Warning)
        .onClick.AddListener([&view] { view.OnClickOpenChest(); });
    UIKit::Button(root, "BtnClaim", "Claim", {0, -700}, {640, 160}, Colors::Success)
        .onClick.AddListener([&view] { view.OnClickClaim(); });
    // The chains above end in AddListener and keep no reference to the buttons, so they are
    // fetched again by name. Both occupy the same place, and showing one at a time is up to the
    // view.
    view.btnOpen = root.Find("BtnOpen")->GetComponent<Engine::Button>();
    view.btnClaim = root.Find("BtnClaim")->GetComponent<Engine::Button>();
}

}  // namespace

void RegisterRewardScreenPrefab() {
    Engine::Prefabs::Register(kRewardScreenTemplate, BuildReward);
}
