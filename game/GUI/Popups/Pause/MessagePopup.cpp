// The message popup's Data, including the plain message of a level that cannot be played.
#include "game/GUI/Popups/Pause/MessagePopup.h"

#include "game/Managers/GameplayManager.h"

std::optional<DialogPopup::Data> MessagePopup::ReadData(
    const Corvane::GUI::GUIParams& parameter) const {
    if (!parameter.empty()) {
        if (const auto* plain = std::any_cast<MessagePopupData>(&parameter[0])) {
            Data message;
            message.PopupType = OK;
            message.Title = kErrorTitle;
            message.Content = plain->Message;
            return message;
        }
    }
    return DialogPopup::ReadData(parameter);
}
