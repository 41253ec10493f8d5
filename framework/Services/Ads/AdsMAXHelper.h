// The mediation ad adapter: keeps one interstitial and one rewarded video loaded, retries failed
// loads with a growing delay, waits briefly for an ad that is asked for but not ready, turns the
// SDK's events into one result per request, and reports revenue and the funnel to analytics.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Routine.h"
#include "engine/Core/SingletonBehaviour.h"
#include "framework/Services/Ads/MaxKeyInfo.h"
#include "framework/Services/Analytics/ImpressionData.h"
#include "framework/Services/Sdk/MediationSdk.h"
#include "framework/Utils/Signal.h"

namespace Corvane::Services {

class AdsMAXHelper : public Engine::SingletonBehaviour<AdsMAXHelper> {
    UNJAM_COMPONENT(AdsMAXHelper)
public:
    using FinishInterstitialAds = std::function<void(bool closed)>;
    using FinishRewardedAds = std::function<void(bool isSuccess, const std::string& error)>;

    static constexpr float kInterstitialWaitSeconds = 1.0f;
    static constexpr float kRewardedWaitSeconds = 5.0f;
    static constexpr int kMaxRetryExponent = 6;
    // The reasons a rewarded request ends without its reward once an ad was on its way.
    static constexpr const char* kNotReachable = "NotReachable";
    static constexpr const char* kTimeOut = "TimeOut";
    static constexpr const char* kDisplayFailed = "DisplayFailed";
    static constexpr const char* kClosedBeforeReward = "ClosedBeforeReward";

    // Seconds before the next load after retryAttempt failures in a row: 2^min(6, n).
    static float RetryDelaySeconds(int retryAttempt);

    MaxKeyInfo info;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    bool isBannerShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool IsInit = false;
    bool isInterstitalLoading = false;
    bool isRewardLoading = false;

    Signal<> OnOpenInterstitialAds;
    Signal<> OnCloseInterstitialAds;
    Signal<> OnCloseRewardAds;
    Signal<> OnOpenRewardAds;  // kept for listeners; the mediation SDK gives no such moment
    // Each paid impression as handed to analytics (the game's event log and tests listen).
    Signal<const ImpressionData&> OnImpression;

    void Init(const MaxKeyInfo& data);
    // The callback is called exactly once: true after the ad was closed, false when none showed.
    void ShowInterstitial(FinishInterstitialAds finish);
    // The callback is called exactly once: (true, "") for an earned reward, else (false, why).
    void ShowRewardedAd(FinishRewardedAds finish);
    void LoadInterstitial();
    void LoadRewardedAd();

    bool HasPendingInterstitial() const { return !pendingInterstitial_.empty(); }
    bool HasPendingRewarded() const { return !pendingRewarded_.empty(); }

    void OnDestroy() override;

private:
    using Format = MediationSdk::AdFormat;
    MediationSdk& Sdk();
    void OnSdkInitialized();
    void SetUpFormat(Format format);
    void Unsubscribe();

    void Load(Format format);
    // The wait sequence of a request: show when ready, else load and wait up to the format's
    // limit; no network or no ad in time gives up.
    Engine::Routine IWaitForAd(Format format, int request);
    void GiveUp(Format format, const char* reason);
    Engine::Routine IRetryLoad(Format format, float seconds);
    // Shows the format's ad when ready, for request; true when it was shown.
    bool TryShow(Format format, int request);

    void OnLoaded(Format format);
    void OnLoadFailed(Format format, MediationSdk::ErrorCode code);
    void OnInterstitialDisplayFailed(MediationSdk::ErrorCode code);
    void OnInterstitialHidden();
    void OnRewardedDisplayFailed(MediationSdk::ErrorCode code);
    void OnRewardReceived();
    void OnRewardedHidden();
    void OnRevenuePaid(const MediationSdk::AdInfo& ad, const char* adFormat);

    void FinishInterstitial(bool closed);
    void FinishRewarded(bool isSuccess, const std::string& error);
    // The rewarded request gives up: closed event first, then the answer.
    void GiveUpRewarded(const std::string& reason);

    std::shared_ptr<MediationSdk> sdk_;
    std::vector<std::function<void()>> unsubscribers_;

    std::vector<FinishInterstitialAds> pendingInterstitial_;
    std::vector<FinishRewardedAds> pendingRewarded_;
    int interstitialRequest_ = 0;  // numbers the requests; an ad shown belongs to one
    int rewardedRequest_ = 0;
    int interstitialShownFor_ = 0;  // the request whose ad is on screen, 0 when none
    int rewardedShownFor_ = 0;
};

}  // namespace Corvane::Services
