// The hint popup's close: hidden through the manager, then the caller's callback.
#include "game/GUI/Popups/Small/HintPopup.h"

#include "framework/GUI/GUIManager.h"
#include "game/GUI/Popups/Small/PopupData.h"
#include "game/GUI/Popups/Small/PopupSound.h"

// Keeps the caller's Data on show; a close tap plays the sound, hides by handler name and then
// calls OnClose.
bool HintPopup::Show(Corvane::GUI::GUIParams parameter) {
    data = FirstData<Data>(parameter);
    return GUIBase::Show(std::move(parameter));
}

void HintPopup::OnClickClose() {
    PlayButtonSound();
    // Copied before the hide, so the call no longer depends on data.
    std::function<void()> onClose = data ? data->OnClose : nullptr;
    if (auto* screens = Corvane::GUI::GUIManager::Instance())
        screens->HideGUI(Corvane::GUI::GUIName::GUI_HintPopupHandler);
    if (onClose) onClose();
}
