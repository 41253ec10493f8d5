// The popup of the in-level pause button: the game clock stands still while it is up; resume,
// home and restart, and the player's three switches.
#pragma once

#include <functional>
#include <optional>

#include "game/GUI/Popups/Pause/PlayerSwitchesPopup.h"

class PausePopup : public PlayerSwitchesPopup {
    UNJAM_COMPONENT(PausePopup)
public:
    struct Data {
        std::function<void()> OnClose;  // what resuming gives back (the level in play again)
    };

    static constexpr int kMinLevelRestartAds = 10;  // restart asks for an interstitial from here
    static constexpr const char* kRestartPlacement = "restart_level";

    std::optional<Data> data;

    // Stores the Data of element 0 (else none) and shows the player's switches.
    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    // The game clock stops once the pop-in has ended.
    void OnEndShowing() override;
    // However the popup goes, the clock runs again, or its own hide could never end.
    void OnBeginHidding() override;
    void OnBackKeyAndroid() override { OnClickResume(); }
    void OnDestroy() override;

    void OnClickResume();
    void OnClickHome();
    // From level kMinLevelRestartAds on, with an interstitial due, the level restarts once the
    // ad has reported back (whatever its outcome); otherwise at once.
    void OnClickReStart();

    bool IsClockStopped() const { return clockStopped_; }

private:
    // Its pop-out has begun (or it is gone): the leaving buttons do nothing more.
    bool IsLeaving() const;
    void RestartClock();
    void Restart();

    bool clockStopped_ = false;    // this popup set the time scale to 0
    bool restartPending_ = false;  // an interstitial was asked for; further taps wait for it
};
