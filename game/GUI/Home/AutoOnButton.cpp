// Switching a button on and off again when its object appears.
#include "game/GUI/Home/AutoOnButton.h"

#include "engine/UI/Button.h"

void AutoOnButton::OnEnable() {
    if (!MyButton) return;
    MyButton->SetEnabled(true);
    MyButton->interactable = true;
    MyButton->SetEnabled(false);
}
