// The pause popup's clock, its three leaving buttons and what each leaves behind.
#include "game/GUI/Popups/Pause/PausePopup.h"

#include <string>

#include "engine/Core/Time.h"
#include "framework/GUI/GUIHandlerBase.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/GUI/Home/ScreenFlow.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIHandlerBase;
using Corvane::GUI::GUIManagerBase;
using Corvane::GUI::GUIParams;
using Corvane::Services::AdsManager;
using Corvane::Services::AnalyticService;

namespace {

// Null when no level manager exists, so every caller tests the result before using it.
GameplayManager* Play() {
    return GameplayManager::HasInstance() ? GameplayManager::Instance() : nullptr;
}

UserDataService* User() {
    return UserDataService::HasInstance() ? UserDataService::Instance() : nullptr;
}

void PlayButton() {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(SoundName::BtnPress);
}

void StopAllAudio() {
    if (AudioController* audio = AudioController::Instance()) audio->StopAll();
}

// Leaving the level: no more board taps or level steps, the maps recycled, every GUI closed
// and the level started over at its first map.
void LeaveLevel() {
    if (GameplayManager* play = Play()) {
        play->StopAllCoroutines();
        play->Recycle();
    }
    if (GUIManagerBase::HasInstance()) GUIManagerBase::Instance()->CloseAll();
    if (UserDataService* user = User()) GameplayManager::RestartLevel(*user);
}

}  // namespace

bool PausePopup::Show(GUIParams parameter) {
    data.reset();
    if (!parameter.empty()) {
        if (const auto* given = std::any_cast<Data>(&parameter[0])) data = *given;
    }
    // A flag left set by an earlier showing would make OnClickReStart return at once.
    restartPending_ = false;
    LoadSwitches();
    return GUIBase::Show(std::move(parameter));
}

// Stopping the clock any earlier, in Show, could freeze the pop-in halfway, since the time scale
// of 0 holds for the whole game.
void PausePopup::OnEndShowing() {
    Engine::Time::SetTimeScale(0.0f);
    clockStopped_ = true;
}

void PausePopup::OnBeginHidding() {
    RestartClock();
}

void PausePopup::OnDestroy() {
    RestartClock();
}

void PausePopup::RestartClock() {
    // The click handlers, OnBeginHidding and OnDestroy may all come here for one showing. Only the
    // first call after OnEndShowing sets the scale to 1; a popup that never stopped the clock
    // leaves the scale alone.
    if (!clockStopped_) return;
    clockStopped_ = false;
    Engine::Time::SetTimeScale(1.0f);
}

// A popup without a handler counts as leaving too, so its buttons do nothing.
bool PausePopup::IsLeaving() const {
    const GUIHandlerBase* handler = Handler();
    return !handler || handler->Status() == Corvane::GUI::GUIStatus::Hiding ||
           handler->Status() == Corvane::GUI::GUIStatus::Hidden;
}

void PausePopup::OnClickResume() {
    if (IsLeaving()) return;
    RestartClock();
    Hide();
    if (data && data->OnClose) data->OnClose();
    PlayButton();
}

void PausePopup::OnClickHome() {
    if (IsLeaving()) return;
    RestartClock();
    Hide();
    if (GameplayManager* play = Play()) play->ToggleClickable(false, false, true, false);
    LeaveLevel();
    // Saved after LeaveLevel, so that the save includes what RestartLevel did to the user data.
    if (UserDataService* user = User()) user->Save(true);
    if (GameService* service = GameService::Instance()) service->Home();
    PlayButton();
    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->BackHome(ScreenFlow::PlayerLevel());
    StopAllAudio();
}

void PausePopup::OnClickReStart() {
    if (restartPending_ || IsLeaving()) return;
    AdsManager* ads = AdsManager::Instance();
    // CheckAdsTime is asked only from kMinLevelRestartAds on: level 9 restarts at once without the
    // question, level 10 waits for an ad if one is due.
    if (ads && ScreenFlow::PlayerLevel() >= kMinLevelRestartAds && ads->CheckAdsTime()) {
        // Set before the request: if the callback ran inside ShowInterstitialAds, Restart would
        // clear the flag first, and setting it afterwards would leave it stuck at true for this
        // showing.
        restartPending_ = true;
        ads->ShowInterstitialAds([this](bool /*mayGoOn*/) { Restart(); }, kRestartPlacement);
        return;
    }
    Restart();
}

// Reached directly or from the ad callback. The clock is restarted first, so that the hide and the
// loading cover don't begin at a time scale of 0.
void PausePopup::Restart() {
    restartPending_ = false;
    RestartClock();
    LeaveLevel();
    ScreenFlow::PressFeedback();
    Hide();
    // Copied into a string that the lambda holds by value, so the later PlayGame call needs
    // neither this popup nor its handler.
    const std::string name = Handler() ? Handler()->guiName : "";
    ScreenFlow::ThroughLoading([name] {
        if (GameService* service = GameService::Instance()) service->PlayGame(name, true);
    });
    StopAllAudio();
    if (AnalyticService* analytics = AnalyticService::Instance()) analytics->UseReplay(true, false);
}
