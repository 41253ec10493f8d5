// The one entry point through which screens ask for ads: interstitials paced by a cooldown,
// rewarded videos with their result callback, and the banner wish. Full-screen ads go to the
// mediation adapter, banners to the mobile ads manager.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/SingletonBehaviour.h"

namespace Corvane::Services {
class AdsMAXHelper;
}  // namespace Corvane::Services

namespace Corvane::Services {

class AdsManager : public Engine::SingletonBehaviour<AdsManager> {
    UNJAM_COMPONENT(AdsManager)
public:
    using InterstitialCallback = std::function<void(bool mayGoOn)>;
    using RewardCallback = std::function<void(bool isSuccess, const std::string& error)>;

    // What the ad services need of the game (the player record, the music, remote values);
    // the game installs them at start-up, so the framework never reaches into the game. Each
    // may be empty: no no-ads flag, no music to stop, TimeIntervalAds as the interval, level 1
    // and a minimum app-open level of 0.
    struct GameHooks {
        std::function<bool()> isNoAds;
        std::function<void()> stopMusic;
        std::function<void()> resumeMusic;
        std::function<int()> remoteAdsInterval;
        std::function<int()> playerLevel;
        std::function<int()> minLevelShowOpenAds;
    };
    static void SetGameHooks(GameHooks hooks);
    static const GameHooks& Hooks();
    static bool IsNoAds();

    // The developer switch "GameConfig_EnableAds" (default 1): ads are on above 0.
    static constexpr const char* kEnableAdsKey = "GameConfig_EnableAds";
    static bool IsAdsEnabled();

    bool StartCount = false;
    float CooldownIntervalAds = 0.0f;  // seconds since the last interstitial closed or was skipped
    float TimeIntervalAds = 20.0f;     // informative copy of the remote interval
    bool AdsShowing = false;           // a full-screen ad of this manager is in progress
    bool isInit = false;
    bool isShowBannerAds = false;  // some screen wants the banner

    // Once only: hands the key, ids and user id to the mediation adapter and starts the
    // cooldown.
    void Init(const std::string& key, const std::string& rewardId,
              const std::string& interstitialId, const std::string& bannerId,
              const std::string& userId);
    // True when more than the remote interval has passed since the last interstitial.
    bool CheckAdsTime();
    void ShowInterstitialAds(InterstitialCallback onfinishCallback, const std::string& placement);
    // parameter's first element is the placement detail for analytics.
    void ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& placement,
                            const std::vector<std::string>& parameter = {});
    void ShowBannerAds();
    void HideBannerAds();

    // The placement and detail of the latest rewarded request.
    const std::string& CurrentVideoAdsPlacement() const { return currentPlacement_; }
    const std::string& CurrentDetailPlacement() const { return currentDetail_; }

    void Update() override;
    // The banner view goes with the app to the background and comes back if it was wanted.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    AdsMAXHelper* Helper();  // subscribed to its closed events on first use
    void OnInterstitialClosed();
    void OnRewardedClosed();
    void ShowBannerIfWanted();
    void HideLoadingOverlay();

    std::string currentPlacement_;
    std::string currentDetail_;
    int rewardRequest_ = 0;  // a late answer of an earlier request is dropped
    bool overlayShown_ = false;
    AdsMAXHelper* subscribedHelper_ = nullptr;
    int interstitialClosedId_ = 0;
    int rewardedClosedId_ = 0;
};

}  // namespace Corvane::Services
