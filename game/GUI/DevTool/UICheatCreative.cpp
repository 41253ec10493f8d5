// The creative panel's interface toggle and hide button.
#include "game/GUI/DevTool/UICheatCreative.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Toggle.h"
#include "game/GUI/GameplayUIManager.h"

// Ties the toggle to the interface group at Awake and lets the hide button switch the panel and
// the interface root together, with isHideCheat carrying the state from one press to the next.
void UICheatCreative::Awake() {
    isHideCheat = false;
    if (!toggleHideUI) return;
    toggleHideUI->onValueChanged.RemoveAllListeners();
    // Set while no listener is attached, so turning the toggle on here does not activate the
    // group.
    toggleHideUI->SetIsOn(true);
    Engine::GameObject* group = groupUI;
    toggleHideUI->onValueChanged.AddListener([group](bool on) {
        if (group) group->SetActive(on);
    });
}

void UICheatCreative::OnClickHideCheat() {
    // The first press has h false: panel and root go off, alpha becomes 0 and the flag true, so
    // the second press restores them.
    const bool h = isHideCheat;
    gameObject().SetActive(h);
    // The interface this panel sits in; the live one when the panel stands elsewhere.
    GameplayUIManager* ui = gameObject().GetComponentInParent<GameplayUIManager>(true);
    if (!ui && GameplayUIManager::HasInstance()) ui = GameplayUIManager::Instance();
    if (ui && ui->RootUIController) ui->RootUIController->gameObject().SetActive(h);
    if (btnHide) btnHide->SetAlpha(h ? 1.0f : 0.0f);
    isHideCheat = !h;
}

void UICheatCreative::RemapReferences(const Engine::CloneMap& map) {
    btnHide = map.Remap(btnHide);
    toggleHideUI = map.Remap(toggleHideUI);
    groupUI = map.Remap(groupUI);
}
