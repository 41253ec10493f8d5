// The new-version dialog: FORCE keeps it up whatever OK does; YESNO lets the player choose.
#pragma once

#include "game/GUI/Popups/Pause/DialogPopup.h"

class VersionDifferentPopup : public DialogPopup {
    UNJAM_COMPONENT(VersionDifferentPopup)
public:
    enum Type : int { FORCE = 0, YESNO = 1 };

    // Runs OnOk and stays: the player cannot dismiss a forced update.
    void OnClickOK() { Answer(&Data::OnOk, false); }
};
