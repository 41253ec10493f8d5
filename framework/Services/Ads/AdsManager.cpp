// Ad requests: the cooldown, and each request handed to its adapter or answered offline.
#include "framework/Services/Ads/AdsManager.h"

#include "engine/Core/Time.h"

namespace Corvane::Services {

void AdsManager::Init(const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&) {
    if (isInit) return;
    isInit = true;
    StartCount = true;
}

bool AdsManager::CheckAdsTime() {
    return CooldownIntervalAds > TimeIntervalAds;
}

void AdsManager::ShowInterstitialAds(InterstitialCallback onfinishCallback,
                                     const std::string& placement) {
    if (interstitialAdapter) {
        AdsShowing = true;
        interstitialAdapter(placement, [this, done = std::move(onfinishCallback)](bool mayGoOn) {
            AdsShowing = false;
            if (mayGoOn) CooldownIntervalAds = 0.0f;
            if (done) done(mayGoOn);
        });
        return;
    }
    if (onfinishCallback) onfinishCallback(false);
}

void AdsManager::ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& placement,
                                    const std::vector<std::string>&) {
    if (rewardAdapter) {
        AdsShowing = true;
        rewardAdapter(placement, [this, done = std::move(onfinishCallback)](
                                     bool isSuccess, const std::string& error) {
            AdsShowing = false;
            if (done) done(isSuccess, error);
        });
        return;
    }
    if (onfinishCallback) onfinishCallback(false, "NotReachable");
}

void AdsManager::ShowBannerAds() {
    isShowBannerAds = true;
}

void AdsManager::HideBannerAds() {
    isShowBannerAds = false;
}

void AdsManager::Update() {
    if (StartCount) CooldownIntervalAds += Engine::Time::DeltaTime();
}

}  // namespace Corvane::Services
