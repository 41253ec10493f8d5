// The settings popup's show, close and the board taps it holds back.
#include "game/GUI/Popups/Pause/SettingPopup.h"

#include "framework/GUI/GUIHandlerBase.h"
#include "framework/GUI/GUIManagerBase.h"
#include "game/Managers/AudioController.h"
#include "game/Painters/ClickableGameObject.h"

using Corvane::GUI::GUIManagerBase;
using Corvane::GUI::GUIParams;

namespace {

void BlockBoardTaps(bool blocked) {
    if (ClickableGameObject::HasInstance()) ClickableGameObject::Instance()->IsBlockInput = blocked;
}

}  // namespace

bool SettingPopup::Show(GUIParams parameter) {
    data.reset();
    if (!parameter.empty()) {
        if (const auto* given = std::any_cast<Data>(&parameter[0])) data = *given;
    }
    // Arms the closing work in Hide for this showing; Hide disarms it again.
    closePending_ = true;
    LoadSwitches();
    return GUIBase::Show(std::move(parameter));
}

void SettingPopup::OnEndShowing() {
    BlockBoardTaps(true);
}

void SettingPopup::Hide(GUIParams parameter) {
    GUIBase::Hide(std::move(parameter));
    // Hide can be called again for the same showing; a repeat gets the base hide only. The flag
    // drops before OnClose runs, so a callback that itself hides this popup can't trigger OnClose
    // twice.
    if (!closePending_) return;
    closePending_ = false;
    if (data && data->OnClose) data->OnClose();
    BlockBoardTaps(false);
}

void SettingPopup::OnClickCloseSetting() {
    // With a manager and a handler the close goes by GUI id, and OnClose waits until the handler
    // calls Hide. Otherwise Hide is called directly, so that OnClose still runs and board taps
    // come back.
    if (GUIManagerBase::HasInstance() && Handler()) {
        GUIManagerBase::Instance()->HideGUI(Handler()->GuiId());
    } else {
        Hide();
    }
    if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(SoundName::BtnPress);
}
