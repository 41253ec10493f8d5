// The result screen's template: a dimmed board, one panel with the headline badge, the coins
// and claims of a completed level or the next button, and the retry buttons of a lost map.
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/Home/ResultScreen.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/Prefabs/Screens/HomePrefabs.h"

using Engine::Color;
using Engine::GameObject;
using Engine::ImageIcon;
namespace Colors = UIKit::Colors;

namespace {

// Builds one panel that serves both outcomes: a win group and a lose group lie at the same place,
// and the headline's switcher shows one while hiding the other. The groups are created first,
// since the switcher's states point at them, and each builder stores pointers to its parts in the
// ResultScreen view. Clicks are forwarded to that view; nothing about coins or claims is decided
// here.
constexpr Engine::Vector2 kButton{640, 160};

// The headline: a round badge whose colour and icon tell won, rescued, lost and burnt.
Engine::VisualStateSwitcher& BuildHeadline(GameObject& panel, Engine::Text& title,
                                           GameObject& winGroup, GameObject& loseGroup) {
    // The badge's top is at 540 + 140 = 680 while the panel ends at 620, so it sticks out 60 above
    // the edge.
    Engine::Image& badge = UIKit::Panel(panel, "Headline", {0, 540}, {280, 280}, Colors::Coin, 140);
    badge.raycastTarget = false;
    auto& looks = badge.gameObject().AddComponent<Engine::VisualStateSwitcher>();
    Engine::Text* titleText = &title;
    // Makes the callback for one look. A null text leaves the title alone, so the won looks keep
    // what it says, "Good job!" at first or whatever was written through view.titleWin, while the
    // lost looks overwrite it.
    auto look = [titleText](Color color, ImageIcon icon, const char* text) {
        return [=](Engine::VisualStateSwitcher& s) {
            auto* image = s.gameObject().GetComponent<Engine::Image>();
            image->color = color;
            image->icon = icon;
            if (text) titleText->text = text;
        };
    };
    // Every look lists both groups, one on and one off, so the result does not depend on which
    // look came before.
    const std::vector<Engine::VisualStateSwitcher::Entry> won = {{&winGroup, true},
                                                                 {&loseGroup, false}};
    const std::vector<Engine::VisualStateSwitcher::Entry> lost = {{&winGroup, false},
                                                                  {&loseGroup, true}};
    // The order is the states' only identity: two won looks, then the failed level, then the fire.
    // Inserting one in the middle shifts those after it.
    looks.AddState(won, look(Colors::Coin, ImageIcon::Star, nullptr));
    looks.AddState(won, look(Colors::Success, ImageIcon::Check, nullptr));
    looks.AddState(lost, look(Colors::Danger, ImageIcon::Close, "Level Failed"));
    looks.AddState(lost, look(Colors::Warning, ImageIcon::Close, "The fire spread!"));
    return looks;
}

// The "watch a video" badge on a button's top-right corner.
Engine::Image& AdMark(GameObject& button) {
    // Half the button less a small inset: 320 - 20 and 80 - 10 give (300, 70). With a half size of
    // 48 the circle reaches 28 past the right edge and 38 past the top.
    Engine::Image& mark =
        UIKit::Panel(button, "AdMark", {kButton.x * 0.5f - 20, kButton.y * 0.5f - 10}, {96, 96},
                     Colors::Primary, 48);
    mark.icon = ImageIcon::Ad;
    mark.raycastTarget = false;
    return mark;
}

// Fills the group with the coin amount and two alternative sets of buttons. The claim pair and the
// single next button cover the same area, so showing just one set is left to the view, through
// groupBtnClaim and btnNext.
void BuildWinGroup(GameObject& group, ResultScreen& view) {
    Engine::Image& money = UIKit::Panel(group, "MoneyGroup", {0, 170}, {560, 170},
                                        Colors::PanelEdge, UIKit::Metrics::ButtonRadius);
    money.raycastTarget = false;
    Engine::Image& coin = CoinIcon(money.gameObject(), "Coin", {-170, 0}, 120);
    Engine::Text& amount = UIKit::Label(money.gameObject(), "Amount", "0", {60, 0}, {320, 160},
                                        UIKit::Type::Display, Colors::Ink);
    amount.bold = true;

    // Children are placed relative to this element, so the claim buttons end up at -220 + 100 =
    // -120 and -220 - 100 = -320, the same heights as the two buttons in BuildLoseGroup.
    GameObject& claims = UIKit::Element(group, "ClaimGroup", {0, -220}, {700, 420});
    Engine::Button& claimX2 =
        UIKit::Button(claims, "BtnClaimX2", "Claim x2", {0, 100}, kButton, Colors::Warning);
    claimX2.onClick.AddListener([&view] { view.OnClickClaimX2(); });
    AdMark(claimX2.gameObject());
    UIKit::Button(claims, "BtnClaim", "Claim", {0, -100}, kButton, Colors::Success)
        .onClick.AddListener([&view] { view.OnClickClaim(); });
    Engine::Button& next =
        UIKit::Button(group, "BtnNext", "Next", {0, -220}, kButton, Colors::Success);
    next.onClick.AddListener([&view] { view.OnClickNext(); });

    view.moneyGroup = &money.gameObject();
    view.moneyText = &amount;
    view.moneyItem = &coin.gameObject();
    view.groupBtnClaim = &claims;
    view.btnNext = &next;
}

void BuildLoseGroup(GameObject& group, ResultScreen& view) {
    Engine::Text& hint = UIKit::Label(group, "Hint", "Try this map again?", {0, 150}, {760, 120},
                                      UIKit::Type::Heading, Colors::InkSoft);
    hint.bold = true;
    Engine::Button& retry =
        UIKit::Button(group, "BtnReChallenge", "Retry", {0, -120}, kButton, Colors::Primary);
    retry.onClick.AddListener([&view] { view.OnClickReChallenge(); });
    // Built separately from AdMark(), whose Primary colour would vanish against this Primary
    // button.
    Engine::Image& adMark =
        UIKit::Panel(retry.gameObject(), "AdMark", {290, 60}, {90, 90}, Colors::Warning, 45);
    adMark.icon = ImageIcon::Ad;
    adMark.raycastTarget = false;
    auto& retryLooks = retry.gameObject().AddComponent<Engine::VisualStateSwitcher>();
    // The first state is a retry without the video mark, the second one with it. Only the mark is
    // toggled; the click handler is the same in both.
    retryLooks.AddState({{&adMark.gameObject(), false}});
    retryLooks.AddState({{&adMark.gameObject(), true}});
    UIKit::Button(group, "BtnReStart", "Restart level", {0, -320}, kButton, Colors::Warning)
        .onClick.AddListener([&view] { view.OnClickReStart(); });
    view.btnRechalengeState = &retryLooks;
}

void BuildResult(GameObject& root) {
    root.SetName("ResultScreen");
    UIKit::MakeCanvas(root, kResultScreenOrder);
    auto& view = root.AddComponent<ResultScreen>();
    // The dim sits on the canvas itself so that the pop-in moves only the panel.
    root.AddComponent<Engine::Image>().color = Colors::Dim;
    Engine::Image& panelImage = UIKit::Panel(root, "Panel", {0, 0}, {920, 1240});
    GameObject& panel = panelImage.gameObject();
    Engine::Text& title = UIKit::Label(panel, "Title", "Good job!", {0, 330}, {860, 140},
                                       UIKit::Type::Title, Colors::Ink);
    title.bold = true;
    GameObject& winGroup = UIKit::Element(panel, "WinGroup", {0, -100}, {920, 800});
    GameObject& loseGroup = UIKit::Element(panel, "LoseGroup", {0, -100}, {920, 800});
    BuildWinGroup(winGroup, view);
    BuildLoseGroup(loseGroup, view);
    view.state = &BuildHeadline(panel, title, winGroup, loseGroup);
    view.titleWin = &title;
}

}  // namespace

void RegisterResultScreenPrefab() {
    Engine::Prefabs::Register(kResultScreenTemplate, BuildResult);
}
