// The out-of-moves popup's template: a dimmed board, one panel with a red "0" badge, the offer
// of 20 moves for a video and the restart of the level.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Failure/FailureTemplates.h"
#include "game/GUI/Popups/Failure/OutOfMovePopup.h"

using Engine::GameObject;
namespace Colors = UIKit::Colors;

namespace {

// Takes the common failure panel, fills its badge and texts, and adds two buttons, each in its own
// group, bound to the OutOfMovePopup component on the root. The groups are passed to the view at
// the end so that it can show or hide either one as a whole.
void BuildOutOfMove(GameObject& root) {
    FailurePanel frame = BuildFailurePanel(root, "OutOfMovePopup", {920, 1000});
    auto& view = root.AddComponent<OutOfMovePopup>();
    GameObject& panel = *frame.panel;
    Engine::Text& zero = UIKit::Label(frame.badge->gameObject(), "Moves", "0", {0, 0}, {280, 280},
                                      UIKit::Type::Display, Colors::OnColor);
    zero.bold = true;
    frame.title->text = "Out of moves!";
    // The 20 is plain text here and again in the button's label, so both must be changed together.
    frame.message->text = "Watch a video for 20 more moves";

    // The two groups are centred 210 apart and do not share a place, so both can be visible at
    // once. Hiding one leaves its space empty, as nothing moves the other.
    GameObject& addMove = UIKit::Element(panel, "AddMoveGroup", {0, -130}, kFailureButton);
    Engine::Button& more =
        UIKit::Button(addMove, "BtnAddMove", "+20 Moves", {0, 0}, kFailureButton, Colors::Success);
    more.onClick.AddListener([&view] { view.OnClickVideoAdsAddMove(); });
    FailureAdMark(more.gameObject());

    GameObject& retry = UIKit::Element(panel, "RetryGroup", {0, -340}, kFailureButton);
    UIKit::Button(retry, "BtnReplay", "Restart level", {0, 0}, kFailureButton, Colors::Warning)
        .onClick.AddListener([&view] { view.OnClickReplay(); });

    view.goAddMove = &addMove;
    view.goRetry = &retry;
}

}  // namespace

void RegisterOutOfMovePopupPrefab() {
    Engine::Prefabs::Register(kOutOfMovePopupTemplate, BuildOutOfMove);
}
