// The switches and the hidden developer spot of the pause and settings popups.
#include "game/GUI/Popups/Pause/PlayerSwitchesPopup.h"

#include "engine/Core/Log.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/GUI/GUIName.h"
#include "framework/GameData/PlayerPrefsHelper.h"
#include "game/Managers/AudioController.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIName;

namespace {

// The live record, or null (logged) when there is no record service: the switch then only
// changes on screen.
UserDataService* Service() {
    if (UserDataService::HasInstance()) return UserDataService::Instance();
    Engine::Log::Error("PlayerSwitchesPopup: no player record to write the switch to");
    return nullptr;
}

void SetSwitch(Engine::VisualStateSwitcher* look, bool on) {
    if (look) look->SetState(on ? PlayerSwitchesPopup::kOn : PlayerSwitchesPopup::kOff, true);
}

}  // namespace

void PlayerSwitchesPopup::LoadSwitches() {
    // A missing service reads as all on, the way the audio controller treats it.
    const UserDataService* user =
        UserDataService::HasInstance() ? UserDataService::Instance() : nullptr;
    const UserData* record = user ? user->Record() : nullptr;
    enableMusic = !record || record->EnableMusic;
    enableSound = !record || record->EnableSound;
    enableHaptic = !record || record->EnableHaptic;
    ShowSwitches();
}

void PlayerSwitchesPopup::ShowSwitches() {
    SetSwitch(MusicState, enableMusic);
    SetSwitch(SoundState, enableSound);
    SetSwitch(HapticState, enableHaptic);
}

void PlayerSwitchesPopup::PlayButtonIfSoundOn(bool soundOn) {
    if (!soundOn) return;
    if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(SoundName::BtnPress);
}

bool PlayerSwitchesPopup::Flip(bool& flag, Engine::VisualStateSwitcher* look,
                               bool UserData::*field) {
    flag = !flag;
    SetSwitch(look, flag);
    if (UserDataService* user = Service()) {
        user->Record()->*field = flag;
        user->SetDirty();
        // Written at once rather than at the next periodic check: an app closed right after
        // the tap still starts with the player's choice.
        user->Save(false);
        PlayerPrefsHelper::Save();
    }
    return flag;
}

void PlayerSwitchesPopup::OnMusicClicked() {
    const bool on = Flip(enableMusic, MusicState, &UserData::EnableMusic);
    if (AudioController* audio = AudioController::Instance()) {
        if (on)
            audio->TurnOn_AllBGMusic();
        else
            audio->TurnOFF_AllBGMusic();
    }
    PlayButtonIfSoundOn(enableSound);
}

void PlayerSwitchesPopup::OnSoundClicked() {
    PlayButtonIfSoundOn(Flip(enableSound, SoundState, &UserData::EnableSound));
}

void PlayerSwitchesPopup::OnHapticClicked() {
    Flip(enableHaptic, HapticState, &UserData::EnableHaptic);
    PlayButtonIfSoundOn(enableSound);
}

void PlayerSwitchesPopup::OnShowConfigClicked() {
    if (++count < kTapsForDevTool) return;
    count = 0;
    if (Corvane::GUI::GUIManagerBase::HasInstance())
        Corvane::GUI::GUIManagerBase::Instance()->ShowGUI(GUIName::GUI_DevToolScreenHandler);
}
