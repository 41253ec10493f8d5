// What the pause and settings popups share: the music, sound and vibration switches written to
// the player record, and the hidden spot whose fifth tap opens the developer tool screen.
#pragma once

#include "framework/GUI/GUIBase.h"

namespace Engine {
class VisualStateSwitcher;
}

class UserData;

class PlayerSwitchesPopup : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(PlayerSwitchesPopup)
public:
    static constexpr int kOff = 0, kOn = 1;  // the switches' visual states
    static constexpr int kTapsForDevTool = 5;

    // Set in the template; any may be absent.
    Engine::VisualStateSwitcher* MusicState = nullptr;
    Engine::VisualStateSwitcher* SoundState = nullptr;
    Engine::VisualStateSwitcher* HapticState = nullptr;

    // Copies of the player's switches while the popup is up.
    bool enableMusic = true;
    bool enableSound = true;
    bool enableHaptic = true;
    int count = 0;  // taps on the hidden spot; kept across hides

    // Flips the switch, shows it, writes it to the record and stores the record, and plays "button"
    // while sound is on; music also turns the background music on or off.
    void OnMusicClicked();
    void OnSoundClicked();
    void OnHapticClicked();
    // The fifth tap asks for the developer tool screen and starts the count again.
    void OnShowConfigClicked();

protected:
    // Reads the player's switches and shows them; the views call it from their Show.
    void LoadSwitches();

private:
    void ShowSwitches();
    // Flips one switch, shows it and writes it to the stored record; the new value.
    static bool Flip(bool& flag, Engine::VisualStateSwitcher* look, bool UserData::*field);
    static void PlayButtonIfSoundOn(bool soundOn);
};
