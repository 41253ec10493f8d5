// The settings popup of the home screen and the level: the player's three switches, with board
// taps blocked while it is up.
#pragma once

#include <optional>

#include "game/GUI/Popups/Pause/PlayerSwitchesPopup.h"
#include "game/Managers/GameplayManager.h"

class SettingPopup : public PlayerSwitchesPopup {
    UNJAM_COMPONENT(SettingPopup)
public:
    using Data = SettingPopupData;  // OnClose: what the opener gets back when it closes

    std::optional<Data> data;

    // Stores the Data of element 0 (else none) and shows the player's switches.
    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    // Board taps are blocked once the pop-in has ended.
    void OnEndShowing() override;
    // Base hide, then OnClose (once per show) and board taps back on. Hidden through the
    // manager, the handler calls this when the hide has finished.
    void Hide(Corvane::GUI::GUIParams parameter = {}) override;
    void OnBackKeyAndroid() override { OnClickCloseSetting(); }

    void OnClickCloseSetting();
    void OnChangeLanguageClicked() { OnClickCloseSetting(); }  // there is one language: it closes

private:
    bool closePending_ = false;  // shown since the last OnClose
};
