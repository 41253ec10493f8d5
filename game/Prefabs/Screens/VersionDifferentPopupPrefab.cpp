// The version popup's template: the shared dialog, OK labelled for the update and staying up.
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/UI/Button.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Pause/PauseTemplates.h"
#include "game/GUI/Popups/Pause/VersionDifferentPopup.h"
#include "game/Prefabs/Screens/PausePopupParts.h"

namespace {

void BuildVersion(Engine::GameObject& root) {
    root.SetName("VersionDifferentPopup");
    UIKit::MakeCanvas(root, kDialogPopupOrder);
    auto& view = root.AddComponent<VersionDifferentPopup>();
    PausePopupParts::Dialog(root, view, "Update").onClick.AddListener([&view] {
        view.OnClickOK();
    });
}

}  // namespace

void RegisterVersionDifferentPopupPrefab() {
    Engine::Prefabs::Register(kVersionDifferentPopupTemplate, BuildVersion);
}
