// The ad rules and level events shared by the out-of-moves popup and the pedestrian-hit screen.
#include "game/GUI/Popups/Failure/FailureFlow.h"

#include "framework/GUI/GUIBase.h"
#include "framework/GUI/GUIHandlerBase.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/RemoteConfig/FirebaseConfig.h"
#include "game/GUI/Home/ScreenFlow.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIStatus;
using Corvane::Services::AdsManager;

// Decides when an ad stands between a failed map and the next try, runs that ad and sends the
// failure events. Callbacks given to the ad calls may run well after the call returns, so a popup
// has to check again there that it is still up. Without an ad service a restart goes ahead at
// once, while a rewarded video gives nothing.
const Corvane::Services::FirebaseConfig& FailureFlow::Remote() {
    static const Corvane::Services::FirebaseConfig defaults;
    GameService* service = GameService::HasInstance() ? GameService::Instance() : nullptr;
    return service ? service->FirebaseRemoteConfig : defaults;
}

bool FailureFlow::IsAdsForRechallenge() {
    // The comparison is strict: with a threshold of 5, level 5 retries free and level 6 needs the
    // video.
    return ScreenFlow::PlayerLevel() > Remote().MinLevelShowRewardAdsRechallenge;
}

void FailureFlow::RestartAfterInterstitial(std::function<void()> restart) {
    AdsManager* ads = AdsManager::Instance();
    // Level 10 itself qualifies and level 9 does not; the cooldown is asked about last, only once
    // the service and the level allow an ad.
    if (ads && ScreenFlow::PlayerLevel() >= kMinLevelRestartInterstitial && ads->CheckAdsTime()) {
        ads->ShowInterstitialAds([restart](bool /*mayGoOn*/) { restart(); }, "restart_level");
        return;
    }
    restart();
}

void FailureFlow::ReplayLostLevel() {
    // Sent before RestartLevel resets the sub-level, so an event that reads the record still finds
    // the lost map.
    if (auto* analytics = Corvane::Services::AnalyticService::Instance())
        analytics->UseReplay(false, true);
    if (UserDataService* user = UserDataService::Instance()) {
        GameplayManager::RestartLevel(*user);
        user->ClearMoneyLevel();
    }
}

void FailureFlow::RewardedVideo(const std::string& placement, std::function<void()> onSuccess) {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    ads->ShowRewardVideoAds(
        [onSuccess](bool isSuccess, const std::string& /*error*/) {
            // A failed or aborted video ends silently and the popup stays as it was. The callback
            // is tested as well, because calling an empty std::function throws.
            if (isSuccess && onSuccess) onSuccess();
        },
        placement);
}

bool FailureFlow::IsUp(const Corvane::GUI::GUIBase& view) {
    const Corvane::GUI::GUIHandlerBase* handler = view.Handler();
    // A view without a handler has no status to ask for and counts as gone.
    if (!handler) return false;
    const GUIStatus status = handler->Status();
    return status == GUIStatus::Showing || status == GUIStatus::Showed;
}

void FailureFlow::LevelOutOfMove() {
    if (auto* analytics = Corvane::Services::AnalyticService::Instance())
        analytics->LevelOutOfMove();
}

void FailureFlow::AddMoveByAds() {
    if (auto* analytics = Corvane::Services::AnalyticService::Instance()) analytics->AddMoveByAds();
}

void FailureFlow::ReviveByAds() {
    if (auto* analytics = Corvane::Services::AnalyticService::Instance()) analytics->ReviveByAds();
}
