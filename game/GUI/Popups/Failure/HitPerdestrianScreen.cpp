// The pedestrian-hit screen's two faces and its four buttons.
#include "game/GUI/Popups/Failure/HitPerdestrianScreen.h"

#include <any>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/GUI/GUIHandlerBase.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/GUI/Home/ScreenFlow.h"
#include "game/GUI/Popups/Failure/FailureFlow.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"

using Corvane::GUI::GUIParams;
using Corvane::Services::AnalyticService;
using Engine::Tweens;

// Leads the player from the revive offer to a retry or a restart. Show resets the screen to the
// offer, declining swaps in the second button group, and both ways onward end in GoOn, which hides
// the view and starts the game behind the loading cover. leaving_ guards all of this: once it is
// set, further presses and late ad answers change nothing until the next Show.
bool HitPerdestrianScreen::Show(GUIParams parameter) {
    data.reset();
    if (!parameter.empty()) {
        // The pointer form of any_cast gives null for a wrong type instead of throwing, so the
        // screen then opens without callbacks.
        if (const auto* given = std::any_cast<Data>(&parameter[0])) data = *given;
    }
    leaving_ = false;
    if (AudioController* audio = AudioController::Instance()) {
        // Silence comes first; the other way round it would cut off the lose sound too.
        audio->StopAll();
        audio->PlaySFX(SoundName::EndGame_Lose);
    }
    ShowReviveOffer();
    return GUIBase::Show(std::move(parameter));
}

// A second accident after a decline must offer the revive again, not the retry buttons.
void HitPerdestrianScreen::ShowReviveOffer() {
    // A grow animation left from the last decline would go on scaling the second group and then
    // switch the headline to the lost state under the new offer.
    Tweens::KillById(kTweenId);
    if (stateBtn) stateBtn->SetState(kReviveOffer, true);
    if (btnGroupOpt1) btnGroupOpt1->SetActive(true);
    if (btnGroupOpt2) {
        btnGroupOpt2->SetActive(false);
        btnGroupOpt2->transform().SetLocalScale({1, 1, 1});
    }
}

void HitPerdestrianScreen::OnClickRevice() {
    ScreenFlow::PressFeedback();
    if (leaving_) return;
    FailureFlow::RewardedVideo(kRevivePlacement, [this] {
        // Both conditions are tested again because the test above ran before the video, and the
        // player may have left the screen since.
        if (leaving_ || !FailureFlow::IsUp(*this)) return;
        Hide();
        if (data && data->OnClickRevice) data->OnClickRevice();
        FailureFlow::ReviveByAds();
    });
}

void HitPerdestrianScreen::OnClickReject() {
    ScreenFlow::PressFeedback();
    // The hidden first group is the record of a decline. Without this test a second press would
    // call OnClickReject again and restart the growth from zero.
    if (leaving_ || (btnGroupOpt1 && !btnGroupOpt1->ActiveSelf())) return;  // declined once
    // Decided once and kept, so the retry press follows what its button shows: state 1 for a
    // video, 0 for free.
    isAdsForRechanlenge = FailureFlow::IsAdsForRechallenge();
    if (btnRechalengeState) btnRechalengeState->SetState(isAdsForRechanlenge ? 1 : 0, true);
    if (data && data->OnClickReject) data->OnClickReject();
    if (btnGroupOpt1) btnGroupOpt1->SetActive(false);
    // With no second group there is no animation to wait for, so the headline changes at once.
    if (!btnGroupOpt2) {
        if (stateBtn) stateBtn->SetState(kLostChoice);
        return;
    }
    btnGroupOpt2->SetActive(true);
    Engine::Transform& grow = btnGroupOpt2->transform();
    grow.SetLocalScale({0, 0, 0});
    // A local copy lets the callback hold just the switcher and not the whole screen.
    Engine::VisualStateSwitcher* headline = stateBtn;
    Tweens::Scale(grow, 1.0f, kGrowSeconds)
        .SetEase(Engine::Ease::OutBack)
        .SetId(kTweenId)
        .OnComplete([headline] {
            if (headline) headline->SetState(kLostChoice);
        });
}

void HitPerdestrianScreen::OnClickReChallenge() {
    ScreenFlow::PressFeedback();
    if (leaving_) return;
    auto retry = [this] {
        if (leaving_ || !FailureFlow::IsUp(*this)) return;
        // Set before GoOn, which is what leads to the game being started again.
        if (GameplayManager* gameplay = GameplayManager::Instance()) gameplay->SetInitAllMap();
        GoOn();
        if (AnalyticService* analytics = AnalyticService::Instance())
            analytics->RechalengeMapByAds();
    };
    // The free retry runs the same steps at once that a watched video would run later.
    if (!isAdsForRechanlenge) return retry();
    FailureFlow::RewardedVideo(kRechallengePlacement, retry);
}

void HitPerdestrianScreen::OnClickReStart() {
    if (leaving_) return;
    // Set before the ad is asked for, so a second press cannot request another. Restart therefore
    // does not test the flag, which is already true when it runs.
    leaving_ = true;
    FailureFlow::RestartAfterInterstitial([this] { Restart(); });
}

void HitPerdestrianScreen::Restart() {
    ScreenFlow::PressFeedback();
    FailureFlow::ReplayLostLevel();
    GoOn();
}

void HitPerdestrianScreen::GoOn() {
    leaving_ = true;
    Tweens::KillById(kTweenId, true);
    // The name is copied before Hide and captured by value, so the callback behind the loading
    // cover does not depend on this view or its handler still existing.
    const std::string name = Handler() ? Handler()->guiName : "";
    Hide();
    ScreenFlow::ThroughLoading([name] {
        if (GameService* service = GameService::Instance()) service->PlayGame(name, true);
    });
}

void HitPerdestrianScreen::RemapReferences(const Engine::CloneMap& map) {
    // The base class remaps its own references first; the lines below cover only the fields added
    // here.
    GUIBase::RemapReferences(map);
    stateBtn = map.Remap(stateBtn);
    btnGroupOpt1 = map.Remap(btnGroupOpt1);
    btnGroupOpt2 = map.Remap(btnGroupOpt2);
    btnRechalengeState = map.Remap(btnRechalengeState);
}
