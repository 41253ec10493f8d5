// The result screen's looks and buttons.
#include "game/GUI/Home/ResultScreen.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/GUI/GUIHandlerBase.h"
#include "framework/GUI/GUIManager.h"
#include "framework/MessageBus/MessageBus.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/GUI/Home/RewardScreen.h"
#include "game/GUI/Home/ScreenFlow.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameService.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIManager;
using Corvane::GUI::GUIName;
using Corvane::GUI::GUIParams;
using Corvane::Services::AdsManager;
using Corvane::Services::AnalyticService;
using Engine::Ease;
using Engine::Tweens;

namespace {

// Presents the outcome of a map and turns each button into the next load. Show stores the data and
// RefreshUI picks the won or lost look from it and reopens the claim. A plain claim credits the
// coins and moves on through NextStep, while a double claim credits them after a video and brings
// the next button back. NextStep chooses between the reward screen, an interstitial and GoOn,
// which also ends retry and restart. The tweens share kTweenId, so one call can drop or finish
// them together.
const Corvane::Services::FirebaseConfig& Remote() {
    static const Corvane::Services::FirebaseConfig defaults;
    GameService* service = GameService::Instance();
    return service ? service->FirebaseRemoteConfig : defaults;
}

void AnnounceCoins() {
    Corvane::MessageBus::Annouce(Corvane::Message(Corvane::MessageBusType::UpdateCoinBalance));
}

void PlaySound(const char* name) {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySFX(name);
}

}  // namespace

bool ResultScreen::Show(GUIParams parameter) {
    // Cleared first, so a show without usable data never acts on the previous map's result. The
    // handlers test data for this reason.
    data.reset();
    if (!parameter.empty()) {
        if (const auto* given = std::any_cast<Data>(&parameter[0])) data = *given;
    }
    if (data) RefreshUI();
    return GUIBase::Show(std::move(parameter));
}

std::string ResultScreen::GuiName() const {
    return Handler() ? Handler()->guiName : "";
}

void ResultScreen::RefreshUI() {
    if (!data) return;
    // Drops tweens left from an earlier look; otherwise an old count-up could write over the new
    // text or an old tween could bring the next button back.
    Tweens::KillById(kTweenId);
    claimed_ = false;
    // The board is optional: without one, the plain won or lost headline is used instead of the
    // rescue or fire one.
    PuzzleCarManager* board =
        GameplayManager::HasInstance() ? GameplayManager::Instance()->Puzzle : nullptr;
    if (data->IsWin) {
        if (state) state->SetState(board && board->IsWinByRescueCar ? kWonByRescue : kWon, true);
        if (data->IsEndLevel) {
            if (titleWin) titleWin->text = "Level Complete!";
            if (moneyText) moneyText->text = "0";
            if (moneyGroup) moneyGroup->SetActive(true);
            // At a level's end the claim buttons take the place of next. A plain claim moves on by
            // itself, and only a double claim brings next back.
            SetNextButton(false);
            if (groupBtnClaim) groupBtnClaim->SetActive(true);
            CountCoins(0, data->MoneyLevel);
        } else {
            if (titleWin) titleWin->text = "Good job!";
            if (moneyGroup) moneyGroup->SetActive(false);
            if (groupBtnClaim) groupBtnClaim->SetActive(false);
            SetNextButton(true);
        }
    } else {
        if (state) state->SetState(board && board->IsLoseByFire ? kLostToFire : kLost, true);
        // The comparison is strict: with a remote minimum of 5, level 5 retries free and level 6
        // needs a video. The result is kept for OnClickReChallenge, so the button's look and its
        // action agree.
        isAdsForRechanlenge = ScreenFlow::PlayerLevel() > Remote().MinLevelShowRewardAdsRechallenge;
        if (btnRechalengeState) btnRechalengeState->SetState(isAdsForRechanlenge ? 1 : 0, true);
    }
    if (AudioController* audio = AudioController::Instance()) {
        // StopAll has to come before PlaySFX, or it would cut off the end sound as well.
        audio->StopAll();
        audio->PlaySFX(data->IsWin ? SoundName::EndGame_Win : SoundName::EndGame_Lose);
    }
}

// The count-up changes only the text; the claims credit data.MoneyLevel.
void ResultScreen::CountCoins(int from, int to) {
    if (moneyText) ScreenFlow::CountText(*moneyText, from, to, 0.4f, kTweenId).SetDelay(0.2f);
    if (moneyItem) {
        Engine::Transform& icon = moneyItem->transform();
        icon.SetLocalScale({1, 1, 1});
        // Two yoyo loops of 0.4 s swell the icon to 1.3 and bring it back to 1. With the 0.2 s
        // delay the sound comes at 1.0 s, while the number is done at 0.6 s.
        Tweens::Scale(icon, 1.3f, 0.4f)
            .SetEase(Ease::OutQuad)
            .SetLoops(2, Engine::LoopType::Yoyo)
            .SetDelay(0.2f)
            .SetId(kTweenId)
            .OnComplete([] { PlaySound(SoundName::CashDone); });
    }
}

// A hidden next button is shrunk away and takes no taps.
void ResultScreen::SetNextButton(bool shown) {
    if (!btnNext) return;
    btnNext->transform().SetLocalScale(shown ? Engine::Vector3{1, 1, 1} : Engine::Vector3{});
    btnNext->interactable = shown;
}

void ResultScreen::OnClickClaim() {
    // claimed_ is shared by both claims, so the level's coins are credited once even when the two
    // buttons are tapped in turn.
    if (!data || claimed_) return;
    claimed_ = true;
    if (UserDataService* user = UserDataService::Instance()) user->PlusCoin(data->MoneyLevel);
    AnnounceCoins();
    ScreenFlow::PressFeedback();
    NextStep();
}

void ResultScreen::OnClickClaimX2() {
    ScreenFlow::PressFeedback();
    if (!data || claimed_) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->ShowRewardVideoAds(
        [this](bool isSuccess, const std::string& /*error*/) {
            // The screen may have been left (or the coins taken) while the video ran.
            if (!isSuccess || !data || claimed_) return;
            // Set only after a successful video, so a failed or cancelled one leaves both claims
            // open.
            claimed_ = true;
            const int c2 = 2 * data->MoneyLevel;
            if (UserDataService* user = UserDataService::Instance()) user->PlusCoin(c2);
            AnnounceCoins();
            // Finishes the first count-up before the second starts, so two tweens don't write the
            // same text. With 50 coins the text settles at 50 and then counts from 50 to 100.
            Tweens::KillById(kTweenId, true);
            CountCoins(data->MoneyLevel, c2);
            if (groupBtnClaim) groupBtnClaim->SetActive(false);
            if (btnNext) {
                Engine::Button* next = btnNext;
                // The button grows from 0.4 s to 0.9 s, after the new count-up has ended at 0.6 s,
                // and takes taps only once it is full size.
                Tweens::Scale(next->transform(), 1.0f, 0.5f)
                    .SetEase(Ease::OutBack)
                    .SetDelay(0.4f)
                    .SetId(kTweenId)
                    .OnComplete([next] { next->interactable = true; });
            }
            if (AnalyticService* analytics = AnalyticService::Instance()) analytics->ClaimX2ByAds();
        },
        "reward_claimX2");
}

void ResultScreen::OnClickNext() {
    Tweens::KillById(kTweenId, true);
    ScreenFlow::PressFeedback();
    NextStep();
}

void ResultScreen::NextStep() {
    // Completing rather than just dropping the tweens leaves the final coin number in place when
    // the player moves on early.
    Tweens::KillById(kTweenId, true);
    if (!data) return GoOn();
    // The reward screen takes over from here and starts the next load itself, so neither GoOn nor
    // an interstitial follows.
    if (data->IsEndLevel && data->IsHaveChest) {
        Hide();
        RewardScreen::Data reward;
        reward.Map = data->CurMap;
        if (auto* screens = GUIManager::Instance())
            screens->ShowGUI(GUIName::GUI_RewardScreenHandler, {reward});
        return;
    }
    AdsManager* ads = AdsManager::Instance();
    // With a remote minimum of 5, level 5 goes straight on, and level 6 is the first that may see
    // an interstitial, provided CheckAdsTime agrees.
    if (!ads || ScreenFlow::PlayerLevel() <= Remote().MinLevelIntertitialAds ||
        !ads->CheckAdsTime()) {
        return GoOn();
    }
    ads->ShowInterstitialAds(
        [this](bool /*mayGoOn*/) {
            // Moves on whatever the callback's flag says, so an interstitial that didn't run
            // doesn't hold the player here.
            GoOn();
            if (AnalyticService* analytics = AnalyticService::Instance())
                analytics->ShowISAdsEndgame();
        },
        "next_level");
}

void ResultScreen::GoOn() {
    Hide();
    if (auto* screens = GUIManager::Instance()) screens->CloseAll();
    // Copied into the lambda by value, so the load that runs later, behind the cover, doesn't need
    // this screen.
    const std::string name = GuiName();
    ScreenFlow::ThroughLoading([name] {
        if (GameService* service = GameService::Instance()) service->PlayGame(name, true);
    });
}

void ResultScreen::OnClickReChallenge() {
    ScreenFlow::PressFeedback();
    // SetInitAllMap runs before GoOn because GoOn calls PlayGame at once when the loading screen
    // can't be shown.
    auto retry = [this] {
        if (GameplayManager* gameplay = GameplayManager::Instance()) gameplay->SetInitAllMap();
        GoOn();
        if (AnalyticService* analytics = AnalyticService::Instance())
            analytics->RechalengeMapByAds();
    };
    if (!isAdsForRechanlenge) return retry();
    // When a video is required, retry runs only on success; without an ads service the tap leaves
    // the screen as it is.
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowRewardVideoAds(
            [retry](bool isSuccess, const std::string& /*error*/) {
                if (isSuccess) retry();
            },
            "gameplay_rechallenge");
    }
}

void ResultScreen::OnClickReStart() {
    AdsManager* ads = AdsManager::Instance();
    // Level 10 is the first that can get an interstitial here. This limit is fixed in code, unlike
    // the remote ones used for next and retry.
    if (ads && ScreenFlow::PlayerLevel() > 9 && ads->CheckAdsTime()) {
        ads->ShowInterstitialAds([this](bool /*mayGoOn*/) { Restart(); }, "restart_level");
        return;
    }
    Restart();
}

void ResultScreen::Restart() {
    if (AnalyticService* analytics = AnalyticService::Instance()) analytics->UseReplay(false, true);
    ScreenFlow::PressFeedback();
    // The level is restarted and its money cleared before GoOn, so the load that GoOn starts finds
    // both already done.
    if (UserDataService* user = UserDataService::Instance()) {
        GameplayManager::RestartLevel(*user);
        user->ClearMoneyLevel();
    }
    GoOn();
}

void ResultScreen::OnClickPlayX2() {
    ScreenFlow::PressFeedback();
    if (GameService* service = GameService::Instance())
        service->PlayGame(GuiName(), data && data->IsWin);
}

void ResultScreen::OnClickDelayUI() {
    ScreenFlow::PressFeedback();
    RefreshUI();
}
