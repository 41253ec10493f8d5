// Builders of the pause family's shared template pieces.
#include "game/Prefabs/Screens/PausePopupParts.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Pause/DialogPopup.h"
#include "game/GUI/Popups/Pause/PlayerSwitchesPopup.h"

using Engine::GameObject;
using Engine::ImageIcon;
using Engine::Vector2;
namespace Colors = UIKit::Colors;

namespace PausePopupParts {

namespace {

// Provides the pieces from which pause popups are put together: a dimmed frame with a title, a row
// of three switches, an invisible touch area and a complete dialog. Each builder adds objects
// under the parent it is given and writes the pointers the view needs into the view, so the view
// component must exist before the call. Dialog builds on Frame, and Switches calls Switch three
// times. Click handlers keep a pointer or reference to the view, which must therefore outlive the
// buttons.
constexpr float kSwitchDiameter = 190.0f;
// With switches 190 wide this leaves 80 between neighbours, and 20 between their 250 wide
// captions.
constexpr float kSwitchSpacing = 270.0f;
constexpr float kTitleInset = 130.0f;  // title centre below the panel's top edge

// One round switch with its caption below; off greys it out and adds a red cross badge.
Engine::VisualStateSwitcher& Switch(GameObject& row, const std::string& name, ImageIcon icon,
                                    const std::string& caption, float x) {
    Engine::Button& button = UIKit::IconButton(row, name, icon, {x, 40}, kSwitchDiameter);
    GameObject& face = button.gameObject();
    // An offset of 66 both ways is about 93 from the centre, close to the switch's radius of 95,
    // so the badge sits on the rim.
    Engine::Image& off = UIKit::Panel(face, "OffMark", {66, 66}, {76, 76}, Colors::Danger, 38);
    off.icon = ImageIcon::Close;
    off.raycastTarget = false;
    UIKit::Label(row, name + "Label", caption, {x, -110}, {250, 70}, UIKit::Type::Small,
                 Colors::InkSoft)
        .bold = true;
    auto& looks = face.AddComponent<Engine::VisualStateSwitcher>();
    auto tint = [](Engine::Color color) {
        // The colour is copied into the callback because the parameter is gone by the time a state
        // is applied.
        return [color](Engine::VisualStateSwitcher& s) {
            if (auto* image = s.gameObject().GetComponent<Engine::Image>()) image->color = color;
        };
    };
    looks.AddState({{&off.gameObject(), true}}, tint(Colors::Locked));    // kOff
    looks.AddState({{&off.gameObject(), false}}, tint(Colors::Primary));  // kOn
    // Has to name the second state added above, so a switch starts out as on unless the view sets
    // it otherwise.
    looks.defaultState = PlayerSwitchesPopup::kOn;
    return looks;
}

}  // namespace

GameObject& Frame(GameObject& root, Vector2 panelSize, const std::string& title,
                  Engine::Text** titleText) {
    root.AddComponent<Engine::Image>().color = Colors::Dim;
    GameObject& panel = UIKit::Panel(root, "Panel", {0, 0}, panelSize).gameObject();
    // The title keeps 130 free on each side. For the 900 by 820 dialog it is 640 wide and centred
    // at y = 410 - 130 = 280.
    Engine::Text& label =
        UIKit::Label(panel, "Title", title, {0, panelSize.y * 0.5f - kTitleInset},
                     {panelSize.x - 2 * kTitleInset, 140}, UIKit::Type::Title, Colors::Ink);
    label.bold = true;
    // A caller with a fixed title can pass null; one that changes it later gets the label back
    // this way.
    if (titleText) *titleText = &label;
    return panel;
}

void Switches(GameObject& panel, PlayerSwitchesPopup& view, Vector2 centre) {
    GameObject& row = UIKit::Element(panel, "Switches", centre, {3 * kSwitchSpacing, 320});
    view.MusicState = &Switch(row, "BtnMusic", ImageIcon::Music, "Music", -kSwitchSpacing);
    view.SoundState = &Switch(row, "BtnSound", ImageIcon::Sound, "Sound", 0);
    view.HapticState = &Switch(row, "BtnHaptic", ImageIcon::Vibrate, "Vibration", kSwitchSpacing);
    PlayerSwitchesPopup* target = &view;
    // Switch returns only the switcher, so the button is fetched from the same object, which works
    // because Switch puts both on the face. The listener copies the view pointer and the method
    // pointer, since bind's own parameters end with the call.
    auto bind = [target](Engine::VisualStateSwitcher* looks, void (PlayerSwitchesPopup::*click)()) {
        looks->gameObject().GetComponent<Engine::Button>()->onClick.AddListener(
            [target, click] { (target->*click)(); });
    };
    bind(view.MusicState, &PlayerSwitchesPopup::OnMusicClicked);
    bind(view.SoundState, &PlayerSwitchesPopup::OnSoundClicked);
    bind(view.HapticState, &PlayerSwitchesPopup::OnHapticClicked);
}

void HiddenSpot(GameObject& panel, PlayerSwitchesPopup& view, Vector2 centre) {
    // Clear, so it draws nothing, yet it takes touches.
    Engine::Image& spot =
        UIKit::Panel(panel, "BtnShowConfig", centre, {160, 160}, Engine::Color(1, 1, 1, 0));
    spot.gameObject().AddComponent<Engine::Button>().onClick.AddListener(
        [&view] { view.OnShowConfigClicked(); });
}

Engine::Button& Dialog(GameObject& root, DialogPopup& view, const std::string& okLabel) {
    constexpr Vector2 kPanel{900, 820};
    // Comes to -410 + 150 = -260, which is 150 above the panel's lower edge.
    constexpr float kButtonsY = -kPanel.y * 0.5f + 150;
    GameObject& panel = Frame(root, kPanel, "", &view.txtTitle);
    Engine::Text& content =
        UIKit::Label(panel, "Content", "", {0, 40}, {780, 330}, UIKit::Type::Body, Colors::InkSoft);
    view.txtContent = &content;
    // OK, 520 wide in the centre, overlaps both No and Yes, which span -380 to -20 and 20 to 380.
    // Show either OK or the pair, not all three.
    Engine::Button& ok = UIKit::Button(panel, "BtnOK", okLabel, {0, kButtonsY},
                                       {520, UIKit::Metrics::ButtonHeight}, Colors::Success);
    Engine::Button& no = UIKit::Button(panel, "BtnNo", "No", {-200, kButtonsY},
                                       {360, UIKit::Metrics::ButtonHeight}, Colors::Danger);
    Engine::Button& yes = UIKit::Button(panel, "BtnYes", "Yes", {200, kButtonsY},
                                        {360, UIKit::Metrics::ButtonHeight}, Colors::Success);
    no.onClick.AddListener([&view] { view.OnClickNo(); });
    yes.onClick.AddListener([&view] { view.OnClickYes(); });
    // As built, the dialog offers only OK.
    no.gameObject().SetActive(false);
    // Hiding the objects keeps their listeners, so the view can bring the pair back through btnNo
    // and btnYes without binding the clicks again.
    yes.gameObject().SetActive(false);
    view.btnOK = &ok;
    view.btnNo = &no;
    view.btnYes = &yes;
    return ok;
}

}  // namespace PausePopupParts
