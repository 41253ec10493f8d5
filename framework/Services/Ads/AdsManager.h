// The one entry point through which screens ask for ads: interstitials paced by a cooldown,
// rewarded videos with their result callback, and the banner wish.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/SingletonBehaviour.h"

namespace Corvane::Services {

class AdsManager : public Engine::SingletonBehaviour<AdsManager> {
    UNJAM_COMPONENT(AdsManager)
public:
    using InterstitialCallback = std::function<void(bool mayGoOn)>;
    using RewardCallback = std::function<void(bool isSuccess, const std::string& error)>;
    // Where a request goes once the manager has decided an ad is due: the ad network's adapter.
    // Until a network is wired, the offline adapters answer: no interstitial could be shown,
    // and a rewarded video fails with "NotReachable". Tests replace them.
    using InterstitialAdapter =
        std::function<void(const std::string& placement, InterstitialCallback done)>;
    using RewardAdapter = std::function<void(const std::string& placement, RewardCallback done)>;

    bool StartCount = false;
    float CooldownIntervalAds = 0.0f;
    float TimeIntervalAds = 20.0f;
    bool AdsShowing = false;
    bool isInit = false;
    bool isShowBannerAds = false;

    InterstitialAdapter interstitialAdapter;
    RewardAdapter rewardAdapter;

    void Init(const std::string& key, const std::string& rewardId,
              const std::string& interstitialId, const std::string& bannerId,
              const std::string& userId);
    bool CheckAdsTime();
    void ShowInterstitialAds(InterstitialCallback onfinishCallback, const std::string& placement);
    void ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& placement,
                            const std::vector<std::string>& parameter = {});
    void ShowBannerAds();
    void HideBannerAds();

    void Update() override;
};

}  // namespace Corvane::Services
