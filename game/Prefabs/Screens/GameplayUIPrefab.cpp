// Layout of the in-level interface: top bar, progress and timer under it, the skip button on
// the right edge, the booster bar at the bottom, and the panels, all clear of the board's middle.
#include "game/Prefabs/Screens/GameplayUIPrefab.h"

#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Tween/Ease.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "engine/Visual/AnimationClip.h"
#include "engine/Visual/AnimationPlayer.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/DevTool/UICheatCreative.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/GUI/Home/CoinUpdate.h"
#include "game/GUI/InLevel/SkillManager.h"
#include "game/GUI/InLevel/TutorialBooster.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/UISubLevel.h"
#include "game/UserData/ItemID.h"
#include "game/UserData/ItemInStorage.h"

using Engine::Color;
using Engine::GameObject;
using Engine::ImageIcon;
using Engine::Vector2;
namespace Colors = UIKit::Colors;
namespace Type = UIKit::Type;

namespace {

constexpr int kSortingOrder = 5;      // under every screen and popup
constexpr float kTopRow = 855.0f;     // pause, level with its progress, coins
constexpr float kSecondRow = 735.0f;  // home and the move counter
constexpr float kTimerRow = 665.0f;   // the rescue timer, on rescue maps only
constexpr float kBarRow = -800.0f;
constexpr float kTimerWidth = 680.0f;
// From the right edge of the screen, whatever its width: hidden, the button is wholly past it.
constexpr float kSkipShownX = -150.0f;
// The button is 260 wide and placed by its centre. At 160 its left edge lies 30 units past the
// screen's edge, and at -150 its right edge is 20 units inside. A wider button needs both values
// changed.
constexpr float kSkipHiddenX = 160.0f;
constexpr float kSkipSlideSeconds = 0.4f;
constexpr std::int32_t kHintPrice = 100;
constexpr std::int32_t kHelicopterPrice = 150;

// The interface lives as long as its buttons; a template builds fresh objects every time.
void Bind(GameplayUIManager& ui, Engine::Button& button, void (GameplayUIManager::*action)()) {
    // The interface is held by reference and the method pointer by value, since the pointer is a
    // parameter that is gone once Bind returns.
    button.onClick.AddListener([&ui, action] { (ui.*action)(); });
}

void Hide(GameObject& object) {
    object.SetActive(false);
}

// A bar of width × height whose fill, pivoted at one end, is scaled 0..100 on x.
Engine::Transform& MaskFill(GameObject& parent, const std::string& name, float width, float height,
                            Color color, bool fromRight) {
    // The panel is made one hundredth of the bar's width, so the x scale reads as a percentage.
    // For the 680-wide timer the panel is 6.8 units: scale 100 gives 680 and scale 50 gives 340.
    Engine::Image& fill = UIKit::Panel(parent, name, {0, 0}, {width / 100.0f, height}, color, 0);
    auto* rect = fill.GetComponent<Engine::RectTransform>();
    // Anchor and pivot share the same end, so scaling leaves that end fixed and moves the other.
    // From the right, the fill grows leftwards.
    const float side = fromRight ? 1.0f : 0.0f;
    rect->anchorMin = rect->anchorMax = {side, 0.5f};
    rect->pivot = {side, 0.5f};
    // Changing the anchors and pivot changes what the position is measured from, so the offset is
    // zeroed after them to put the fill flush with its end.
    rect->anchoredPosition = {};
    fill.raycastTarget = false;
    return fill.transform();
}

// The skip button slides along x between hidden and shown.
std::shared_ptr<Engine::AnimationClip> SkipSlide(const char* name, float from, float to,
                                                 float seconds) {
    // The clip outlives this call, so its function copies the two positions and the duration. The
    // button is passed in on each evaluation and is not stored.
    return std::make_shared<Engine::AnimationClip>(
        name, seconds, false, [from, to, seconds](GameObject& button, float t) {
            // A clip of zero length jumps straight to its end position, which also avoids dividing
            // by zero. For the slide in, at 0.2 of 0.4 seconds OutQuad gives 0.75, so x is 160 -
            // 310 * 0.75 = -72.5.
            float k = seconds > 0.0f
                          ? Engine::EaseFunction::Evaluate(Engine::Ease::OutQuad, t / seconds)
                          : 1.0f;
            // Writing x alone keeps the height the button was built at.
            if (auto* rect = button.GetComponent<Engine::RectTransform>())
                rect->anchoredPosition.x = from + (to - from) * k;
        });
}

// A gold disc with the coin mark on it.
Engine::Image& CoinMark(GameObject& parent, Vector2 centre, float diameter) {
    Engine::Image& coin =
        UIKit::Panel(parent, "Coin", centre, {diameter, diameter}, Colors::Coin, diameter * 0.5f);
    coin.icon = ImageIcon::Coin;
    coin.raycastTarget = false;
    return coin;
}

void TopBar(GameObject& root, GameplayUIManager& ui) {
    // This group holds the whole top bar, so one object switches it as a unit. CreativePanel reads
    // the pointer later, so it has to be set before that step.
    GameObject& info = UIKit::Element(root, "GroupInfo", {0, 0}, {1080, 1920});
    ui.groupUIInfo = &info;
    Bind(ui, UIKit::IconButton(info, "BtnPause", ImageIcon::Pause, {-450, kTopRow}, 130),
         &GameplayUIManager::OnClickPause);
    Bind(ui, UIKit::Button(info, "BtnHome", "Home", {-450, kSecondRow}, {170, 90}, Colors::Success),
         &GameplayUIManager::OnClickHome);

    // SubLevelBar finds this panel by the path "GroupInfo/LevelPanel". Renaming either object
    // makes the progress bar fall back to the root.
    GameObject& level = UIKit::Panel(info, "LevelPanel", {0, kTopRow}, {460, 170}).gameObject();
    // The label sits 35 above the panel's centre to leave the lower part free for the progress
    // bar, which SubLevelBar puts at -40.
    ui.TxtLevel = &UIKit::Label(level, "TxtLevel", "Level 1", {0, 35}, {440, 90}, Type::Heading);
    ui.TxtLevel->bold = true;

    GameObject& turn =
        UIKit::Panel(info, "TurnPanel", {0, kSecondRow}, {320, 90}, Colors::Primary, 45)
            .gameObject();
    ui.txtTurn =
        &UIKit::Label(turn, "TxtTurn", "Turn: 0", {0, 0}, {300, 84}, Type::Body, Colors::OnColor);
    ui.txtTurn->bold = true;
    ui.txtTurn->color = Color::White();  // the punch tints it and returns to white

    GameObject& coins =
        UIKit::Panel(info, "CoinPanel", {395, kTopRow}, {250, 110}, Colors::Panel, 55).gameObject();
    Engine::Image& mark = CoinMark(coins, {-85, 0}, 76);
    ui.txtMoney = &UIKit::Label(coins, "TxtMoney", "0", {50, 0}, {150, 100}, Type::Body,
                                Colors::Ink, Engine::TextAnchor::MiddleLeft);
    ui.txtMoney->bold = true;
    // The balance follows every credit and payment while a map is played.
    auto& counter = coins.AddComponent<CoinUpdate>();
    // The counter writes to the same label the interface holds as txtMoney, so both must agree on
    // what it shows. The coin mark is handed over as a position.
    counter.CoinText = ui.txtMoney;
    counter.coinPos = &mark.gameObject();
}

// Inside the level panel, under the label.
void SubLevelBar(GameObject& root, GameplayUIManager& ui) {
    constexpr float kWidth = 320.0f;
    // Depends on TopBar having run. If the panel is not found, the bar is attached to the root,
    // where the same offset puts it near the middle of the screen.
    GameObject* panel = root.Find("GroupInfo/LevelPanel");
    GameObject& bar = UIKit::Element(panel ? *panel : root, "UISubLevel", {-20, -40}, {kWidth, 26});
    auto& back = bar.AddComponent<Engine::Image>();
    back.color = Colors::PanelEdge;
    back.cornerRadius = 15;
    back.raycastTarget = false;
    auto& progress = bar.AddComponent<UISubLevel>();
    auto& slider = bar.AddComponent<Engine::Slider>();
    // The slider is display only: its value is set from code, and a drag must not change it.
    slider.interactable = false;
    Engine::Image& fill = UIKit::Panel(bar, "Fill", {0, 0}, {0, 0}, Colors::Success, 15);
    fill.raycastTarget = false;
    auto* fillRect = fill.GetComponent<Engine::RectTransform>();
    // The fill has no size of its own, so its extent comes from its anchors alone. Any leftover
    // size would make it longer than the value it stands for.
    fillRect->sizeDelta = {};
    slider.fillRect = fillRect;
    progress.slider = &slider;
    // A check-mark at the end of each map's half; each turns green once its map is done.
    auto& pass = bar.AddComponent<Engine::VisualStateSwitcher>();
    std::vector<GameObject*> done;
    for (int i = 0; i < 2; ++i) {
        // Positions count from the bar's centre: 0 is the end of the first half, and 160, half of
        // 320, is the end of the second.
        const float x = i == 0 ? 0.0f : kWidth * 0.5f;
        Engine::Image& idle =
            UIKit::Panel(bar, "Mark" + std::to_string(i), {x, 0}, {56, 56}, Colors::Locked, 28);
        idle.icon = ImageIcon::Check;
        idle.raycastTarget = false;
        // The green mark is a child of the grey one with the same size, so it covers it fully when
        // shown and disappears with it when the grey one is hidden.
        Engine::Image& check =
            UIKit::Panel(idle.gameObject(), "Done", {0, 0}, {56, 56}, Colors::Success, 28);
        check.icon = ImageIcon::Check;
        check.raycastTarget = false;
        progress.listCheckMark.push_back(&idle.gameObject());
        done.push_back(&check.gameObject());
    }
    // Builds three states whose index is the number of maps passed. State 0 shows no green mark,
    // state 1 shows the first (0 < 1) and hides the second, and state 2 shows both. The order of
    // the AddState calls is what makes index and count match.
    for (int passed = 0; passed <= 2; ++passed) {
        std::vector<Engine::VisualStateSwitcher::Entry> entries;
        for (int i = 0; i < 2; ++i)
            entries.push_back({done[static_cast<size_t>(i)], i < passed});
        pass.AddState(std::move(entries));
    }
    pass.defaultState = 0;
    progress.vsPassSubLevel = &pass;
    ui.UISubLevel = &progress;
}

void RescueTimer(GameObject& root, GameplayUIManager& ui) {
    constexpr float kHeight = 40.0f;
    GameObject& timer = UIKit::Element(root, "RescueTimer", {0, kTimerRow}, {kTimerWidth, kHeight});
    auto& back = timer.AddComponent<Engine::Image>();
    back.color = Colors::Panel;
    // Panel and masks both have square corners here; a rounded back would leave the masks' corners
    // sticking out.
    back.cornerRadius = 0;  // square ends: the masks fill it edge to edge
    back.raycastTarget = false;
    auto& slider = timer.AddComponent<Engine::Slider>();
    slider.interactable = false;
    ui.slider = &slider;
    // This mask fills from the left and the water mask from the right, so the two approach each
    // other from opposite ends of the same bar.
    ui.mask = &MaskFill(timer, "Mask", kTimerWidth, kHeight, Colors::Danger, false);
    // The water has a parent object of its own, so it can be shown or hidden without touching the
    // other mask or the timer.
    GameObject& water = UIKit::Element(timer, "WaterSlider", {0, 0}, {kTimerWidth, kHeight});
    ui.maskWater = &MaskFill(water, "MaskWater", kTimerWidth, kHeight, Colors::Primary, true);
    ui.waterSlider = &water;
    Hide(water);
    // The centre lies 40 past the bar's left end, at -380. With a width of 70 the icon ends at
    // -345, 5 units short of the bar's edge at -340.
    Engine::Image& icon =
        UIKit::Panel(timer, "Fire", {-kTimerWidth * 0.5f - 40, 0}, {70, 70}, Colors::Warning, 35);
    icon.icon = ImageIcon::Star;
    icon.raycastTarget = false;
    // Hiding the timer hides its children too. The water was also switched off by itself above, so
    // showing the timer does not bring it up.
    Hide(timer);
}

void SkipButton(GameObject& root, GameplayUIManager& ui) {
    // Built at the hidden position, so the button is out of sight even before a clip has played.
    Engine::Button& skip = UIKit::Button(root, "BtnSkip", "Skip", {kSkipHiddenX, 420}, {260, 120},
                                         Colors::Warning, ImageIcon::Ad);
    auto* rect = skip.GetComponent<Engine::RectTransform>();
    // Anchoring to the right edge is what gives the two skip positions their meaning. The vertical
    // anchor stays in the middle, so 420 still counts from the centre.
    rect->anchorMin = rect->anchorMax = {1.0f, 0.5f};
    Bind(ui, skip, &GameplayUIManager::OnClickSkip);
    // The icon is found by the name the kit gives it. If there is none, the tint is skipped and
    // the button works as before.
    if (auto* mark = skip.gameObject().Find("Icon")) {
        if (auto* image = mark->GetComponent<Engine::Image>()) image->color = Colors::OnColor;
    }
    auto& player = skip.gameObject().AddComponent<Engine::AnimationPlayer>();
    // The idle clip has equal ends and no length, so playing it puts the button back at the hidden
    // spot from wherever it was. The other two are mirror images, so one starts where the other
    // ends.
    player.AddClip(SkipSlide(GameplayUIManager::kSkipIdle, kSkipHiddenX, kSkipHiddenX, 0.0f));
    player.AddClip(
        SkipSlide(GameplayUIManager::kSkipIn, kSkipHiddenX, kSkipShownX, kSkipSlideSeconds));
    player.AddClip(
        SkipSlide(GameplayUIManager::kSkipOut, kSkipShownX, kSkipHiddenX, kSkipSlideSeconds));
    ui.btnSkip = &skip.gameObject();
}

// One booster entry: held count badge, price tag, lock; states as ItemInStorage expects.
ItemInStorage& BoosterButton(GameObject& bar, const std::string& name, ItemID id, ImageIcon icon,
                             float x, std::int32_t price, void (SkillManager::*action)(),
                             SkillManager& skills) {
    Engine::Image& face =
        UIKit::Panel(bar, name, {x, 0}, {230, 190}, Colors::Primary, UIKit::Metrics::ButtonRadius);
    GameObject& object = face.gameObject();
    face.icon = icon;
    Engine::Button& button = object.AddComponent<Engine::Button>();
    // The manager is held by reference. It sits on the bar that is the parent of this button, so
    // it must be added before the buttons and stay as long as they do.
    button.onClick.AddListener([&skills, action] { (skills.*action)(); });

    auto& item = object.AddComponent<ItemInStorage>();
    item.id = static_cast<int>(id);
    // The stored price and the text on the tag both come from the same argument, so the tag cannot
    // start out showing a different amount.
    item.moneyUseForItem = price;
    // Badge and lock share the same corner and size. That works because no state below shows both
    // at once.
    Engine::Image& badge = UIKit::Panel(object, "Count", {95, 80}, {84, 84}, Colors::Danger, 42);
    badge.raycastTarget = false;
    item.itemCount = &UIKit::Label(badge.gameObject(), "Text", "0", {0, 0}, {84, 84}, Type::Small,
                                   Colors::OnColor);
    item.itemCount->bold = true;
    Engine::Image& tag = UIKit::Panel(object, "Price", {0, -80}, {170, 64}, Colors::Coin, 32);
    tag.raycastTarget = false;
    CoinMark(tag.gameObject(), {-52, 0}, 50);
    item.moneyTxt = &UIKit::Label(tag.gameObject(), "Text", std::to_string(price), {20, 0},
                                  {110, 64}, Type::Small, Colors::Ink);
    item.moneyTxt->bold = true;
    item.moneyPos = &tag.transform();
    Engine::Image& lock = UIKit::Panel(object, "Lock", {95, 80}, {84, 84}, Colors::InkSoft, 42);
    lock.icon = ImageIcon::Lock;
    lock.raycastTarget = false;

    auto& states = object.AddComponent<Engine::VisualStateSwitcher>();
    // Each look copies its colour and finds the face through the switcher it is given, so the
    // stored function keeps no pointer to this button.
    auto look = [](Color color) {
        return [color](Engine::VisualStateSwitcher& sw) {
            if (auto* image = sw.GetComponent<Engine::Image>()) image->color = color;
        };
    };
    GameObject* count = &badge.gameObject();
    GameObject* priced = &tag.gameObject();
    GameObject* locked = &lock.gameObject();
    // 0 held, 1 too dear, 2 locked (a booster in use), 3 for sale.
    states.AddState({{count, true}, {priced, false}, {locked, false}}, look(Colors::Primary));
    // States 1 and 3 show the same parts, the price tag alone, and differ in the face colour. The
    // index is the order of these calls, so a new state belongs at the end.
    states.AddState({{count, false}, {priced, true}, {locked, false}}, look(Colors::Locked));
    states.AddState({{count, false}, {priced, false}, {locked, true}}, look(Colors::Locked));
    states.AddState({{count, false}, {priced, true}, {locked, false}}, look(Colors::Warning));
    states.defaultState = 0;
    item.vsItemState = &states;
    return item;
}

// The two buttons span -265 to -35 and 35 to 265. The badge reaches 137 right of its button's
// centre, to 287, which still fits in the bar's half width of 300.
void BoosterBar(GameObject& root, GameplayUIManager& ui) {
    GameObject& bar = UIKit::Element(root, "BoosterBar", {0, kBarRow}, {600, 200});
    auto& skills = bar.AddComponent<SkillManager>();
    skills.btnHint = &BoosterButton(bar, "BtnHint", ItemID::BoosterHint, ImageIcon::Hint, -150,
                                    kHintPrice, &SkillManager::OnClickUseHint, skills);
    skills.btnHelicopter =
        &BoosterButton(bar, "BtnHelicopter", ItemID::BoosterHelicopter, ImageIcon::Helicopter, 150,
                       kHelicopterPrice, &SkillManager::OnClickUseHelicopter, skills);
    // BoosterTutorial copies this pointer when it is built, so the bar has to come first.
    ui.skillManager = &skills;
}

// A message card with a title, a line of text and one button.
GameObject& Card(GameplayUIManager& ui, GameObject& parent, const std::string& name, Vector2 centre,
                 Vector2 size, const std::string& title, const std::string& body,
                 const std::string& action, void (GameplayUIManager::*onAction)()) {
    // Parts are stacked from the top edge down. For a 900 by 400 card the title's centre is at 200
    // - 36 - 45 = 119 and the body runs from 74 to -8. The button spans -44 to -164, with a gap of
    // 36 above and below it.
    GameObject& card = UIKit::Panel(parent, name, centre, size).gameObject();
    const float top = size.y * 0.5f;
    constexpr float kTitle = 90.0f, kButton = 120.0f, kPad = 36.0f;
    UIKit::Label(card, "Title", title, {0, top - kPad - kTitle * 0.5f}, {size.x - 80, kTitle},
                 Type::Heading)
        .bold = true;
    // The body fills what the title and the button leave.
    const float bodyTop = top - kPad - kTitle;
    // Without a button the body extends down to the padding. On the 220-high car card it runs from
    // -16 to -74, so 58 units remain for its text.
    const float bodyBottom = -top + kPad + (onAction ? kButton + kPad : 0.0f);
    UIKit::Label(card, "Body", body, {0, (bodyTop + bodyBottom) * 0.5f},
                 {size.x - 100, bodyTop - bodyBottom}, Type::Small, Colors::InkSoft);
    // A null method means a card without a button, and the action text is then ignored. Such a
    // card has to be closed by other code.
    if (onAction) {
        Bind(ui,
             UIKit::Button(card, "BtnClose", action, {0, -top + kPad + kButton * 0.5f},
                           {340, kButton}, Colors::Success),
             onAction);
    }
    return card;
}

void Panels(GameObject& root, GameplayUIManager& ui) {
    GameObject& tutorialCar = Card(ui, root, "RootUITutorialCar", {0, -800}, {820, 220},
                                   "Tap a car", "It drives out along its arrow.", "", nullptr);
    tutorialCar.GetComponent<Engine::Image>()->raycastTarget = false;  // the car below is tapped
    ui.RootUITutorialCar = &tutorialCar;
    Hide(tutorialCar);

    // The card is stored before it is hidden, since an inactive object is reached again through
    // this pointer.
    ui.RootUITutorialRescueCar =
        &Card(ui, root, "RootUITutorialRescueCar", {0, -720}, {900, 400}, "Fire!",
              "Clear a way for the fire truck before the time runs out.", "Go!",
              &GameplayUIManager::OnClickCloseTutorialRescueCar);
    Hide(*ui.RootUITutorialRescueCar);

    ui.RootUIMessageStuck =
        &Card(ui, root, "RootUIMessageStuck", {0, -720}, {900, 400}, "No way out!",
              "No car can leave. A helicopter can lift one away.", "OK",
              &GameplayUIManager::OnClickCloseMessageStuck);
    Hide(*ui.RootUIMessageStuck);

    GameObject& hard =
        UIKit::Panel(root, "RootIsHard", {0, 330}, {720, 170}, Colors::Danger).gameObject();
    UIKit::Label(hard, "Text", "Hard Level!", {0, 0}, {700, 160}, Type::Title, Colors::OnColor)
        .bold = true;
    ui.RootIsHard = &hard;
    Hide(hard);
}

void BoosterTutorial(GameObject& root, GameplayUIManager& ui) {
    // The panel fills the whole screen and carries both the dimming image and the tutorial
    // component, so hiding it removes the dimming, the card and the button together.
    GameObject& panel = UIKit::Fill(root, "RootUITutorialBooster");
    auto& dim = panel.AddComponent<Engine::Image>();
    dim.color = Colors::Dim;  // blocks the board while the tutorial is open
    auto& tutorial = panel.AddComponent<TutorialBooster>();
    tutorial.skillManager = ui.skillManager;  // the bar is built first
    GameObject& card = UIKit::Panel(panel, "Card", {0, 60}, {860, 760}).gameObject();
    auto& pages = card.AddComponent<Engine::VisualStateSwitcher>();
    // The helper holds the card by reference, which is fine because it is called within this
    // function and not stored.
    auto page = [&card](const std::string& name, const std::string& title,
                        const std::string& body) -> GameObject& {
        GameObject& p = UIKit::Element(card, name, {0, 0}, {860, 760});
        UIKit::Label(p, "Title", title, {0, 290}, {780, 110}, Type::Heading).bold = true;
        UIKit::Label(p, "Body", body, {0, -150}, {760, 140}, Type::Body, Colors::InkSoft);
        return p;
    };
    GameObject& hint = page("PageHint", "Hint unlocked!", "Shows a car that can leave now.");
    GameObject& heli =
        page("PageHelicopter", "Helicopter unlocked!", "Lifts any car off the board.");
    // State 0 is the hint page and state 1 the helicopter page. Each state names both pages, so a
    // switch in either direction leaves exactly one visible.
    pages.AddState({{&hint, true}, {&heli, false}});
    pages.AddState({{&hint, false}, {&heli, true}});
    tutorial.stateTutorial = &pages;
    // An empty place holder with the 230 by 190 size of a booster button. It spans -25 to 165,
    // between the title, which ends at 235, and the body, which starts at -80.
    tutorial.buttonPos = &UIKit::Element(card, "ButtonPos", {0, 70}, {230, 190}).transform();
    UIKit::Button(card, "BtnClose", "Got it!", {0, -300}, {360, 120}, Colors::Success)
        .onClick.AddListener([&tutorial] { tutorial.OnClickClose(); });
    ui.RootUITutorialBooster = &panel;
    ui.tutorialBooster = &tutorial;
    Hide(panel);
}

void DeveloperGroup(GameObject& root, GameplayUIManager& ui) {
    constexpr float kRow = -610.0f;
    // The group covers the full reference area, so its children use the same coordinates as the
    // root's, and one CanvasGroup governs the whole row.
    GameObject& group = UIKit::Element(root, "RootUIController", {0, 0}, {1080, 1920});
    ui.RootUIController = &group.AddComponent<Engine::CanvasGroup>();
    Engine::Image& box =
        UIKit::Panel(group, "LevelField", {-330, kRow}, {300, 100}, Colors::Panel, 24);
    auto& field = box.gameObject().AddComponent<Engine::InputField>();
    field.characterLimit = 12;
    field.textComponent =
        &UIKit::Label(box.gameObject(), "Text", "", {0, 0}, {280, 90}, Type::Body);
    // Holds the field itself and not its label, so the typed text is read from the field when the
    // jump button calls SetLevelMap.
    ui.txtDebugLevel = &field;
    Bind(ui, UIKit::Button(group, "BtnJump", "Go", {-100, kRow}, {140, 100}),
         &GameplayUIManager::SetLevelMap);
    Bind(ui, UIKit::Button(group, "BtnNext", "Next", {90, kRow}, {200, 100}),
         &GameplayUIManager::OnClickNext);
    Bind(ui, UIKit::Button(group, "BtnAddCoin", "+1000", {320, kRow}, {220, 100}, Colors::Warning),
         &GameplayUIManager::OnClickAddCoin);
}

// The creative panel above the developer row, outside the developer group: its hide button
// takes that group and the panel away and must stay to bring them back.
void CreativePanel(GameObject& root, GameplayUIManager& ui) {
    // At -490 and 110 high, the group ends at -545. The developer row's top is at -560, which
    // leaves 15 units between them.
    GameObject& cheats = UIKit::Element(root, "CheatGroup", {0, -490}, {1080, 110});
    ui.cheatGroup = &cheats;
    Engine::Button& hide = UIKit::IconButton(cheats, "BtnHideCheat", ImageIcon::Settings, {-470, 0},
                                             100, Colors::Warning);
    GameObject& panel =
        UIKit::Panel(cheats, "CreativePanel", {60, 0}, {760, 100}, Colors::Dim, 24).gameObject();
    UIKit::Label(panel, "Text", "Creative mode", {-200, 0}, {320, 80}, Type::Small,
                 Colors::OnColor);
    GameObject& row =
        UIKit::Panel(panel, "ToggleHideUI", {170, 0}, {380, 80}, Colors::Panel, 24).gameObject();
    UIKit::Label(row, "Label", "Interface", {-40, 0}, {260, 70}, Type::Small, Colors::Ink);
    Engine::Image& check = UIKit::Panel(row, "Checkmark", {140, 0}, {60, 60}, Colors::Success, 16);
    check.icon = ImageIcon::Check;
    check.raycastTarget = false;
    auto& toggle = row.AddComponent<Engine::Toggle>();
    toggle.checkmark = &check.gameObject();
    auto& cheat = panel.AddComponent<UICheatCreative>();
    // The CanvasGroup is on the button alone, a sibling of the panel, so the button's look can
    // change apart from the panel it hides.
    cheat.btnHide = &hide.gameObject().AddComponent<Engine::CanvasGroup>();
    cheat.toggleHideUI = &toggle;
    // Copied at build time, so TopBar must have set it already; a later change in the interface's
    // pointer would not reach this component.
    cheat.groupUI = ui.groupUIInfo;
    UICheatCreative* target = &cheat;
    hide.onClick.AddListener([target] { target->OnClickHideCheat(); });
}

}  // namespace

// The order of the steps matters. SubLevelBar looks inside what TopBar built, CreativePanel copies
// groupUIInfo, and BoosterTutorial copies the skill manager from BoosterBar. The panels come after
// the bars so that they lie on top of them.
void BuildGameplayUI(GameObject& root) {
    root.SetName("GameplayUI");  // object paths read "GameplayUI/BoosterBar/BtnHint"
    UIKit::MakeCanvas(root, kSortingOrder);
    auto& ui = root.AddComponent<GameplayUIManager>();
    ui.RootUI = &root.AddComponent<Engine::CanvasGroup>();
    TopBar(root, ui);
    SubLevelBar(root, ui);
    RescueTimer(root, ui);
    SkipButton(root, ui);
    BoosterBar(root, ui);
    DeveloperGroup(root, ui);
    CreativePanel(root, ui);
    Panels(root, ui);
    BoosterTutorial(root, ui);
    // Added last so that it lies above everything else in this canvas. Anything built after it
    // would still take touches while the lock is on.
    GameObject& lock = UIKit::Fill(root, "RootUILockAll");
    lock.AddComponent<Engine::Image>().color = Color::Clear();  // catches every touch
    ui.RootUILockAll = &lock;
    // The lock starts switched off; left active, it would swallow the first tap although nothing
    // is visible.
    Hide(lock);
}
