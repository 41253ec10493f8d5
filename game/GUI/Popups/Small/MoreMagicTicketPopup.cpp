// The extra-time ticket popup's close and its callback after the hide.
#include "game/GUI/Popups/Small/MoreMagicTicketPopup.h"

#include "framework/GUI/GUIManager.h"
#include "game/GUI/Popups/Small/PopupData.h"
#include "game/GUI/Popups/Small/PopupSound.h"

bool MoreMagicTicketPopup::Show(Corvane::GUI::GUIParams parameter) {
    data = FirstData<Data>(parameter);
    return GUIBase::Show(std::move(parameter));
}

void MoreMagicTicketPopup::OnEndHidding() {
    if (!data) return;
    std::function<void()> onClose = data->OnClose;
    data.reset();  // one callback per show
    if (onClose) onClose();
}

void MoreMagicTicketPopup::OnClickClose() {
    PlayButtonSound();
    if (auto* screens = Corvane::GUI::GUIManager::Instance())
        screens->HideGUI(Corvane::GUI::GUIName::GUI_MoreMagicTicketPopupHandler);
}
