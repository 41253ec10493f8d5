// The message popup's template: the shared dialog, OK closing it.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Pause/MessagePopup.h"
#include "game/GUI/Popups/Pause/PauseTemplates.h"
#include "game/Prefabs/Screens/PausePopupParts.h"

namespace {

// Names the root, makes it a canvas and adds the view before calling Dialog, which fills in the
// view's text and button pointers. Dialog wires No and Yes itself but returns OK unwired, so its
// click is bound here.
void BuildMessage(Engine::GameObject& root) {
    root.SetName("MessagePopup");
    UIKit::MakeCanvas(root, kDialogPopupOrder);
    auto& view = root.AddComponent<MessagePopup>();
    PausePopupParts::Dialog(root, view, "OK").onClick.AddListener([&view] { view.OnClickOK(); });
}

}  // namespace

void RegisterMessagePopupPrefab() {
    Engine::Prefabs::Register(kMessagePopupTemplate, BuildMessage);
}
