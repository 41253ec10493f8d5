// Ad requests: the no-ads flag and developer switch, the cooldown, the loading overlay around
// rewarded videos, and the banner wish kept across full-screen ads.
#include "framework/Services/Ads/AdsManager.h"

#include <utility>

#include "engine/Core/Time.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/GUI/GUIManagerBase.h"
#include "framework/GUI/GUIName.h"
#include "framework/Services/Ads/GoogleAdsManager.h"

namespace Corvane::Services {

namespace {

AdsManager::GameHooks& Hooks() {
    static AdsManager::GameHooks hooks;
    return hooks;
}

bool IsNoAds() {
    return Hooks().isNoAds && Hooks().isNoAds();
}

void Run(const std::function<void()>& hook) {
    if (hook) hook();
}

GoogleAdsManager* Banners() {
    return GoogleAdsManager::Instance();
}

}  // namespace

void AdsManager::SetGameHooks(GameHooks hooks) {
    Hooks() = std::move(hooks);
}

bool AdsManager::IsAdsEnabled() {
    return Engine::PlayerPrefs::GetInt(kEnableAdsKey, 1) > 0;
}

void AdsManager::Init(const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&) {
    if (isInit) return;
    isInit = true;
    StartCount = true;
}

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
        if (onfinishCallback) onfinishCallback(true);
        return;
    }
    AdsShowing = true;
    Run(Hooks().stopMusic);
    if (GoogleAdsManager* banners = Banners()) banners->HideBanner();
    if (!interstitialAdapter) {
        // A failed interstitial leaves AdsShowing and the cooldown as they are: the next
        // opportunity tries again.
        if (onfinishCallback) onfinishCallback(false);
        return;
    }
    interstitialAdapter(placement, [this, done = std::move(onfinishCallback)](bool closed) {
        if (closed) {
            CooldownIntervalAds = 0.0f;
            AdsShowing = false;
            ShowBannerIfWanted();
        }
        if (done) done(closed);
    });
}

void AdsManager::ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& placement,
                                    const std::vector<std::string>& parameter) {
    currentPlacement_ = placement;
    currentDetail_ = parameter.empty() ? std::string() : parameter.front();
    if (!IsAdsEnabled()) {
        if (onfinishCallback) onfinishCallback(true, "By_GameConfig");
        return;
    }
    AdsShowing = true;
    Run(Hooks().stopMusic);
    if (GUI::GUIManagerBase::HasInstance())
        GUI::GUIManagerBase::Instance()->ShowGUI(GUI::GUIName::GUI_LoadingAdsScreenHandler);
    if (GoogleAdsManager* banners = Banners()) banners->HideBanner();
    const int request = ++rewardRequest_;
    auto finish = [this, request, done = std::move(onfinishCallback)](bool isSuccess,
                                                                      const std::string& error) {
        if (request != rewardRequest_) return;  // a newer request owns the overlay now
        AdsShowing = false;
        HideLoadingOverlay();
        ShowBannerIfWanted();
        if (done) done(isSuccess, error);
    };
    if (!rewardAdapter) {
        finish(false, "NotReachable");
        return;
    }
    rewardAdapter(placement, std::move(finish));
}

void AdsManager::ShowBannerAds() {
    isShowBannerAds = true;
    if (IsNoAds() || !IsAdsEnabled()) return;
    if (GoogleAdsManager* banners = Banners()) banners->ShowBanner();
}

void AdsManager::HideBannerAds() {
    isShowBannerAds = false;
    if (GoogleAdsManager* banners = Banners()) banners->HideBanner();
}

void AdsManager::ShowBannerIfWanted() {
    if (isShowBannerAds) ShowBannerAds();
}

void AdsManager::HideLoadingOverlay() {
    Run(Hooks().resumeMusic);
    if (!GUI::GUIManagerBase::HasInstance()) return;
    auto* screens = GUI::GUIManagerBase::Instance();
    if (screens->IsShowed(GUI::GUIName::GUI_LoadingAdsScreenHandler) ||
        screens->Status(GUI::GUIName::GUI_LoadingAdsScreenHandler) == GUI::GUIStatus::Showing)
        screens->HideGUI(GUI::GUIName::GUI_LoadingAdsScreenHandler);
}

void AdsManager::Update() {
    if (StartCount) CooldownIntervalAds += Engine::Time::DeltaTime();
}

void AdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        if (GoogleAdsManager::HasInstance()) GoogleAdsManager::Instance()->DestroyBannerAd();
    } else {
        ShowBannerIfWanted();
    }
}

}  // namespace Corvane::Services
