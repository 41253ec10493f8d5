// The plain button sound of the small popups (the booster popup adds a haptic tick).
#pragma once

#include "game/Managers/AudioController.h"

inline void PlayButtonSound() {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(SoundName::BtnPress);
}
