// The pieces the pause family's templates share: the dimmed frame with its panel and title,
// the row of the player's three switches, the hidden developer spot and the dialog body.
#pragma once

#include <string>

#include "engine/Math/Vector2.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

class DialogPopup;
class PlayerSwitchesPopup;

namespace PausePopupParts {

// The dim on the canvas root itself (so a pop-in moves only the panel), the rounded panel
// "Panel" in the middle and its bold title "Title" near the panel's top. Returns the panel.
Engine::GameObject& Frame(Engine::GameObject& root, Engine::Vector2 panelSize,
                          const std::string& title, Engine::Text** titleText = nullptr);
// "Switches": music, sound and vibration ("BtnMusic", "BtnSound", "BtnHaptic"), each with its
// on and off looks, bound to the view.
void Switches(Engine::GameObject& panel, PlayerSwitchesPopup& view, Engine::Vector2 centre);
// "BtnShowConfig": an invisible tap target bound to the view's counter.
void HiddenSpot(Engine::GameObject& panel, PlayerSwitchesPopup& view, Engine::Vector2 centre);
// The frame, text, "BtnOK" (labelled okLabel) and "BtnYes" / "BtnNo" of a dialog, bound to the
// view except for OK, whose action differs per dialog: the caller binds the returned button.
Engine::Button& Dialog(Engine::GameObject& root, DialogPopup& view, const std::string& okLabel);

}  // namespace PausePopupParts
