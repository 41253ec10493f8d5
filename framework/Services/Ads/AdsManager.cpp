// Ad requests: the no-ads flag and developer switch, the cooldown, the loading overlay around
// rewarded videos, and the banner wish kept across full-screen ads; full-screen ads go to the
// mediation adapter.
#include "framework/Services/Ads/AdsManager.h"

#include <utility>

#include "engine/Core/Time.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/GUI/GUIName.h"
#include "framework/Services/Ads/AdReport.h"
#include "framework/Services/Ads/AdsMAXHelper.h"
#include "framework/Services/Ads/GoogleAdsManager.h"
#include "framework/Services/Analytics/AnalyticService.h"

namespace Corvane::Services {

namespace {

// A function-local static keeps the hooks outside any AdsManager instance, so they can be set
// before one exists and outlast it.
AdsManager::GameHooks& HookStore() {
    static AdsManager::GameHooks hooks;
    return hooks;
}

// Hooks are optional, and calling an empty std::function would throw.
void Run(const std::function<void()>& hook) {
    if (hook) hook();
}

GoogleAdsManager* Banners() {
    return GoogleAdsManager::Instance();
}

constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewarded = "rewarded";

}  // namespace

void AdsManager::SetGameHooks(GameHooks hooks) {
    HookStore() = std::move(hooks);
}

const AdsManager::GameHooks& AdsManager::Hooks() {
    return HookStore();
}

// Without the hook the answer is false, so ads are allowed until the game says otherwise.
bool AdsManager::IsNoAds() {
    return Hooks().isNoAds && Hooks().isNoAds();
}

// A missing key reads as 1, so ads are on by default; a stored 0 or a negative value turns them
// off.
bool AdsManager::IsAdsEnabled() {
    return Engine::PlayerPrefs::GetInt(kEnableAdsKey, 1) > 0;
}

// Fetches the adapter and subscribes to its closed events the first time a given instance is seen.
// Comparing pointers keeps repeated calls from subscribing twice, and attaches again if the
// adapter has been replaced.
AdsMAXHelper* AdsManager::Helper() {
    AdsMAXHelper* helper = AdsMAXHelper::Instance();
    if (helper && helper != subscribedHelper_) {
        subscribedHelper_ = helper;
        interstitialClosedId_ =
            helper->OnCloseInterstitialAds.Subscribe([this] { OnInterstitialClosed(); });
        rewardedClosedId_ = helper->OnCloseRewardAds.Subscribe([this] { OnRewardedClosed(); });
    }
    return helper;
}

void AdsManager::OnDestroy() {
    // The stored pointer is used only if it is still the live adapter; one that is already gone
    // took its signals with it.
    if (subscribedHelper_ && AdsMAXHelper::HasInstance() &&
        AdsMAXHelper::Instance() == subscribedHelper_) {
        subscribedHelper_->OnCloseInterstitialAds.Unsubscribe(interstitialClosedId_);
        subscribedHelper_->OnCloseRewardAds.Unsubscribe(rewardedClosedId_);
    }
    subscribedHelper_ = nullptr;
    SingletonBehaviour::OnDestroy();
}

void AdsManager::Init(const std::string& key, const std::string& rewardId,
                      const std::string& interstitialId, const std::string& bannerId,
                      const std::string& userId) {
    if (isInit) return;
    isInit = true;
    // The aggregate lists the interstitial id before the rewarded id, the reverse of this method's
    // parameters. All of them are strings, so a swap would compile unnoticed.
    if (AdsMAXHelper* helper = Helper())
        helper->Init(MaxKeyInfo{userId, key, interstitialId, rewardId, bannerId});
    // Update adds to the cooldown only from here on, so time before Init does not count towards
    // the first interstitial.
    StartCount = true;
}

// The interval is refreshed from the hook on each call, so a changed remote value applies at once.
// The comparison is strict: with an interval of 30, a cooldown of exactly 30 is not yet enough.
bool AdsManager::CheckAdsTime() {
    if (Hooks().remoteAdsInterval)
        TimeIntervalAds = static_cast<float>(Hooks().remoteAdsInterval());
    return CooldownIntervalAds > TimeIntervalAds;
}

void AdsManager::ShowInterstitialAds(InterstitialCallback onfinishCallback,
                                     const std::string& placement) {
    if (IsNoAds() || !IsAdsEnabled()) {
        // No ad is due: the game goes on, and the pacing starts over as if one had played.
        AdsShowing = false;
        CooldownIntervalAds = 0.0f;
        // When both reasons hold, the no-ads flag is the one reported.
        AdReport::Send(kInterstitial, placement, "skipped", IsNoAds() ? "NoAds" : "By_GameConfig");
        if (onfinishCallback) onfinishCallback(true);
        return;
    }
    AdReport::Send(kInterstitial, placement, "requested");
    AdsShowing = true;
    Run(Hooks().stopMusic);
    // Hidden before the request: an ad that closes at once brings the banner back after it.
    if (GoogleAdsManager* banners = Banners()) banners->HideBanner();
    AdsMAXHelper* helper = Helper();
    auto done = [placement, callback = std::move(onfinishCallback)](bool closed) {
        // A failed interstitial leaves AdsShowing and the cooldown as they are: the next
        // opportunity tries again.
        AdReport::Send(kInterstitial, placement, closed ? "closed" : "failed");
        if (callback) callback(closed);
    };
    // Without an adapter the same closure answers at once, so the request still gets its report
    // and its callback.
    if (!helper) {
        done(false);
        return;
    }
    helper->ShowInterstitial(std::move(done));
}

// Runs on the adapter's closed event, which follows the request's callbacks. The pacing therefore
// restarts when the ad closes, not when it was requested.
void AdsManager::OnInterstitialClosed() {
    CooldownIntervalAds = 0.0f;
    AdsShowing = false;
    ShowBannerIfWanted();
}

void AdsManager::ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& placement,
                                    const std::vector<std::string>& parameter) {
    currentPlacement_ = placement;
    currentDetail_ = parameter.empty() ? std::string() : parameter.front();
    // Placement and detail are handed to analytics before anything is shown, so they are in place
    // when the ad's own events arrive.
    if (AnalyticService* analytics = AnalyticService::Instance()) {
        analytics->CurrentVideoAdsPlacement = currentPlacement_;
        analytics->CurrentDetailPlacement = currentDetail_;
    }
    // With ads switched off the reward is granted without a video. The no-ads flag is not asked
    // here, so players who have it still get rewarded videos.
    if (!IsAdsEnabled()) {
        AdReport::Send(kRewarded, placement, "granted", "By_GameConfig");
        if (onfinishCallback) onfinishCallback(true, "By_GameConfig");
        return;
    }
    AdReport::Send(kRewarded, placement, "requested");
    AdsShowing = true;
    Run(Hooks().stopMusic);
    if (GUI::GUIManagerBase::HasInstance()) {
        GUI::GUIManagerBase::Instance()->ShowGUI(GUI::GUIName::GUI_LoadingAdsScreenHandler);
        // Remembers that this class raised the cover, so HideLoadingOverlay acts once per showing.
        overlayShown_ = true;
    }
    if (GoogleAdsManager* banners = Banners()) banners->HideBanner();
    // Each request takes a new number, which its closure keeps. When the answer comes, a differing
    // number tells that another request has started since; the outcome is still reported.
    const int request = ++rewardRequest_;
    auto finish = [this, request, placement, done = std::move(onfinishCallback)](
                      bool isSuccess, const std::string& error) {
        AdReport::Send(kRewarded, placement, isSuccess ? "granted" : "failed", error);
        if (request != rewardRequest_) return;  // a newer request owns the screen now
        HideLoadingOverlay();
        if (done) done(isSuccess, error);
    };
    AdsMAXHelper* helper = Helper();
    if (!helper) {
        // Follows the adapter's order for giving up: closed first, then the failure. The cover is
        // already down by the time the callback runs, and the second hide returns early.
        OnRewardedClosed();
        finish(false, AdsMAXHelper::kNotReachable);
        return;
    }
    helper->ShowRewardedAd(std::move(finish));
}

// Runs when a video closes and also when a request gives up without one, because the adapter sends
// the closed event in both cases. Banner and cover are thus restored either way.
void AdsManager::OnRewardedClosed() {
    AdReport::Send(kRewarded, currentPlacement_, "closed");
    AdsShowing = false;
    HideLoadingOverlay();
    ShowBannerIfWanted();
}

void AdsManager::ShowBannerAds() {
    // The wish is stored before the checks, so a banner refused now can still appear at a later
    // ShowBannerIfWanted once ads are allowed.
    isShowBannerAds = true;
    if (IsNoAds() || !IsAdsEnabled()) return;
    if (GoogleAdsManager* banners = Banners()) banners->ShowBanner();
}

// Clears the wish as well. The full-screen paths hide the banner directly instead, which keeps the
// wish and lets the banner return afterwards.
void AdsManager::HideBannerAds() {
    isShowBannerAds = false;
    if (GoogleAdsManager* banners = Banners()) banners->HideBanner();
}

void AdsManager::ShowBannerIfWanted() {
    if (isShowBannerAds) ShowBannerAds();
}

void AdsManager::HideLoadingOverlay() {
    // Both the result and the closed event close the cover; the music resumes once.
    if (!overlayShown_) return;
    // Cleared before the hook and the screen calls, so a nested call from either returns at once.
    overlayShown_ = false;
    Run(Hooks().resumeMusic);
    if (!GUI::GUIManagerBase::HasInstance()) return;
    auto* screens = GUI::GUIManagerBase::Instance();
    // A cover still opening is not yet reported as showed, so its Showing state is checked too;
    // otherwise a very quick answer would leave it on screen.
    if (screens->IsShowed(GUI::GUIName::GUI_LoadingAdsScreenHandler) ||
        screens->Status(GUI::GUIName::GUI_LoadingAdsScreenHandler) == GUI::GUIStatus::Showing)
        screens->HideGUI(GUI::GUIName::GUI_LoadingAdsScreenHandler);
}

void AdsManager::Update() {
    if (StartCount) CooldownIntervalAds += Engine::Time::DeltaTime();
}

void AdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        // The banner is destroyed but the wish stays set, so returning to the foreground shows it
        // again, subject to the same checks in ShowBannerAds.
        if (GoogleAdsManager::HasInstance()) GoogleAdsManager::Instance()->DestroyBannerAd();
    } else {
        ShowBannerIfWanted();
    }
}

}  // namespace Corvane::Services
