// The out-of-moves popup's show, pause and its two ways on.
#include "game/GUI/Popups/Failure/OutOfMovePopup.h"

#include <any>

#include "engine/Core/GameObject.h"
#include "game/GUI/Home/ScreenFlow.h"
#include "game/GUI/Popups/Failure/FailureFlow.h"
#include "game/Managers/AudioController.h"

using Corvane::GUI::GUIParams;

namespace {

AudioController* Audio() {
    return AudioController::Instance();
}

GameplayManager* Gameplay() {
    return GameplayManager::HasInstance() ? GameplayManager::Instance() : nullptr;
}

}  // namespace

bool OutOfMovePopup::Show(GUIParams parameter) {
    data.reset();
    if (!parameter.empty()) {
        if (const auto* given = std::any_cast<Data>(&parameter[0])) data = *given;
    }
    leaving_ = false;
    if (AudioController* audio = Audio()) audio->PlaySFX(SoundName::EndGame_Lose);
    FailureFlow::LevelOutOfMove();
    return GUIBase::Show(std::move(parameter));
}

void OutOfMovePopup::OnEndShowing() {
    if (AudioController* audio = Audio()) {
        audio->TurnOFF_AllBGMusic();
        audio->TurnOFF_SFXWarningBurnSound();
    }
    // A map that ended while the popup came in (its last car driving out) stays ended.
    GameplayManager* gameplay = Gameplay();
    if (gameplay && gameplay->Status == GameStatus::Play) gameplay->Status = GameStatus::Pause;
}

void OutOfMovePopup::Hide(GUIParams parameter) {
    // Only the pause this popup holds is lifted: a map that has ended or is loading again
    // keeps its own status.
    GameplayManager* gameplay = Gameplay();
    if (gameplay && gameplay->Status == GameStatus::Pause) gameplay->Status = GameStatus::Play;
    GUIBase::Hide(std::move(parameter));
}

void OutOfMovePopup::OnClickVideoAdsAddMove() {
    if (AudioController* audio = Audio()) audio->PlaySFX(SoundName::BtnPress);
    if (leaving_) return;
    FailureFlow::RewardedVideo(kAddMovePlacement, [this] {
        // The answer may come after the popup has gone (a restart): no moves then.
        if (leaving_ || !FailureFlow::IsUp(*this)) return;
        if (AudioController* audio = Audio()) {
            audio->TurnOn_AllBGMusic();
            audio->TurnOn_SFXWarningBurnSound(SoundName::FireWarning, 1.0f);
        }
        Hide();
        if (GameplayManager* gameplay = Gameplay()) gameplay->AddMoveDefault();
        FailureFlow::AddMoveByAds();
    });
}

void OutOfMovePopup::OnClickReplay() {
    if (leaving_) return;
    leaving_ = true;
    FailureFlow::RestartAfterInterstitial([this] { Replay(); });
}

void OutOfMovePopup::Replay() {
    if (AudioController* audio = Audio()) {
        audio->PlaySFX(SoundName::BtnPress);
        audio->StopAll();
    }
    FailureFlow::ReplayLostLevel();
    ScreenFlow::ThroughLoading([this] {
        Hide();
        if (GameplayManager* gameplay = Gameplay()) gameplay->ReloadGamePlay();
    });
}

void OutOfMovePopup::RemapReferences(const Engine::CloneMap& map) {
    GUIBase::RemapReferences(map);
    goRetry = map.Remap(goRetry);
    goAddMove = map.Remap(goAddMove);
}
