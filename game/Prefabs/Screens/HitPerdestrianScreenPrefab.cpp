// The pedestrian-hit screen's template: a dimmed board, one panel whose headline tells the
// revive offer from the lost map, the revive and decline buttons, and the retry and restart
// buttons that come in after a decline.
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Failure/FailureTemplates.h"
#include "game/GUI/Popups/Failure/HitPerdestrianScreen.h"

using Engine::Color;
using Engine::GameObject;
using Engine::ImageIcon;
namespace Colors = UIKit::Colors;

namespace {

// Builds one panel that serves two situations in turn: an offer to revive, and the failed level
// with retry and restart. The badge carries a state switcher that changes its colour, icon, title
// and message together, while the buttons sit in two groups stacked on the same spot.
// BuildHitPerdestrian creates the frame and the view first, since the group builders bind clicks
// to the view, then hands the switchers and groups to the view so that it can move from one
// situation to the other.
constexpr float kUpperButton = 105.0f, kLowerButton = -105.0f;  // inside a group

// A walking figure drawn from rounded shapes, for the revive offer's badge.
GameObject& Figure(GameObject& badge) {
    GameObject& figure = UIKit::Element(badge, "Figure", {0, 0}, {280, 280});
    struct Part {
        const char* name;
        Engine::Vector2 centre, size;
    };
    // Each corner radius is half the part's width, so the 64 by 64 head is a circle and the 28 by
    // 70 legs are pills. The head's lower edge, 78 - 32 = 46, meets the body's top, -2 + 48 = 46;
    // the legs reach up to -39, overlapping the body's bottom at -50 so no gap shows.
    for (const Part& part :
         {Part{"Head", {0, 78}, {64, 64}}, Part{"Body", {0, -2}, {76, 96}},
          Part{"LegLeft", {-20, -74}, {28, 70}}, Part{"LegRight", {20, -74}, {28, 70}}}) {
        UIKit::Panel(figure, part.name, part.centre, part.size, Colors::OnColor, part.size.x * 0.5f)
            .raycastTarget = false;
    }
    return figure;
}

// Headline states: the revive offer, then the lost map.
Engine::VisualStateSwitcher& BuildHeadline(const FailurePanel& frame) {
    GameObject& figure = Figure(frame.badge->gameObject());
    auto& looks = frame.badge->gameObject().AddComponent<Engine::VisualStateSwitcher>();
    Engine::Text* title = frame.title;
    Engine::Text* message = frame.message;
    // The returned callback runs after this builder has ended, so it copies the two text pointers
    // and its arguments instead of referring to the local frame. The strings are kept as bare
    // pointers, which works because the callers pass literals.
    auto look = [title, message](Color color, ImageIcon icon, const char* head, const char* line) {
        return [=](Engine::VisualStateSwitcher& s) {
            auto* image = s.gameObject().GetComponent<Engine::Image>();
            image->color = color;
            image->icon = icon;
            title->text = head;
            message->text = line;
        };
    };
    // The order of the AddState calls gives the states their numbers and must match the constants
    // the view passes to SetState. This state has no icon because the figure fills the badge; the
    // next one hides the figure and shows a cross.
    looks.AddState({{&figure, true}},
                   look(Colors::Warning, ImageIcon::None, "Watch out!", "A pedestrian was hit"));
    looks.AddState({{&figure, false}},
                   look(Colors::Danger, ImageIcon::Close, "Level Failed", "Try this map again?"));
    return looks;
}

void BuildReviveGroup(GameObject& group, HitPerdestrianScreen& view) {
    Engine::Button& revive = UIKit::Button(group, "BtnRevice", "Revive", {0, kUpperButton},
                                           kFailureButton, Colors::Success);
    revive.onClick.AddListener([&view] { view.OnClickRevice(); });
    FailureAdMark(revive.gameObject());
    UIKit::Button(group, "BtnReject", "No, thanks", {0, kLowerButton}, kFailureButton,
                  Colors::Locked)
        .onClick.AddListener([&view] { view.OnClickReject(); });
}

void BuildRetryGroup(GameObject& group, HitPerdestrianScreen& view) {
    Engine::Button& retry = UIKit::Button(group, "BtnReChallenge", "Retry", {0, kUpperButton},
                                          kFailureButton, Colors::Primary);
    retry.onClick.AddListener([&view] { view.OnClickReChallenge(); });
    Engine::Image& adMark = FailureAdMark(retry.gameObject());
    adMark.color = Colors::Warning;  // the blue mark would vanish on the blue button
    auto& retryLooks = retry.gameObject().AddComponent<Engine::VisualStateSwitcher>();
    // First state without the ad mark, second with it. The view picks between them through
    // btnRechalengeState, so swapping these lines would reverse the mark.
    retryLooks.AddState({{&adMark.gameObject(), false}});
    retryLooks.AddState({{&adMark.gameObject(), true}});
    UIKit::Button(group, "BtnReStart", "Restart level", {0, kLowerButton}, kFailureButton,
                  Colors::Warning)
        .onClick.AddListener([&view] { view.OnClickReStart(); });
    view.btnRechalengeState = &retryLooks;
}

void BuildHitPerdestrian(GameObject& root) {
    FailurePanel frame = BuildFailurePanel(root, "HitPerdestrianScreen", {920, 1000});
    auto& view = root.AddComponent<HitPerdestrianScreen>();
    const Engine::Vector2 groupSize{kFailureButton.x, 2 * kFailureButton.y + 50};
    // Both groups share one centre, so just one may be active at a time; the retry group is
    // therefore switched off below.
    GameObject& opt1 = UIKit::Element(*frame.panel, "ReviveGroup", {0, -235}, groupSize);
    GameObject& opt2 = UIKit::Element(*frame.panel, "RetryGroup", {0, -235}, groupSize);
    BuildReviveGroup(opt1, view);
    BuildRetryGroup(opt2, view);
    opt2.SetActive(false);
    view.stateBtn = &BuildHeadline(frame);
    // The switcher needs its states before one can be chosen, so this follows BuildHeadline.
    view.stateBtn->SetState(HitPerdestrianScreen::kReviveOffer, true);
    view.btnGroupOpt1 = &opt1;
    view.btnGroupOpt2 = &opt2;
}

}  // namespace

void RegisterHitPerdestrianScreenPrefab() {
    Engine::Prefabs::Register(kHitPerdestrianScreenTemplate, BuildHitPerdestrian);
}
