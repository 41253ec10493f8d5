// A generic message: a title, a text, and OK or Yes and No; every button closes it.
#pragma once

#include "game/GUI/Popups/Pause/DialogPopup.h"

class MessagePopup : public DialogPopup {
    UNJAM_COMPONENT(MessagePopup)
public:
    enum Type : int { OK = 0, YESNO = 1 };
    static constexpr const char* kErrorTitle = "Oops!";  // over a level play's plain message

    void OnClickOK() { Answer(&Data::OnOk, true); }

protected:
    // Also takes the level play's MessagePopupData: its message as the text of an OK popup.
    std::optional<Data> ReadData(const Corvane::GUI::GUIParams& parameter) const override;
};
