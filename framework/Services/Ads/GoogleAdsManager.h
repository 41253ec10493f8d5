// App-open ads and the banner through the mobile ads SDK: one app-open ad kept loaded and shown
// at start-up and on each return to the foreground (with a minimum gap), the banner shown,
// hidden and recreated at the bottom of the screen, and the consent step.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Core/Routine.h"
#include "engine/Core/SingletonBehaviour.h"
#include "framework/Services/Sdk/MobileAdsSdk.h"

namespace Corvane::Services {

struct GoogleAdsConfig {
    bool EnableOpenAds = false;
    std::string OpenAdsId;
    std::string BannerAdsId;
    int OpenAdsCapingTime = 30;  // seconds between two app-open ads
};

class GoogleAdsManager : public Engine::SingletonBehaviour<GoogleAdsManager> {
    UNJAM_COMPONENT(GoogleAdsManager)
public:
    using DeviceClock = std::chrono::system_clock;
    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};
    static constexpr float kStartupWaitSeconds = 5.0f;
    static constexpr float kConsentWaitSeconds = 4.0f;

    GoogleAdsConfig config;
    DeviceClock::time_point appOpenExpireTime{};  // the loaded app-open ad is stale after this
    std::optional<float> curOpenAdsTime;          // real time of the last app-open ad shown
    std::shared_ptr<MobileAdsSdk::AppOpenAd> appOpenAd;
    std::shared_ptr<MobileAdsSdk::BannerView> bannerView;
    bool isShowingAppOpenAd = false;             // the loaded ad was shown (never twice)
    std::function<void()> OnOpenAdsClosedEvent;  // one-shot, run when an app-open ad closes
    bool isBannerActive = false;                 // the banner's own full-screen content is open
    bool isBannerLoaded = true;                  // false while a banner request is loading
    bool canRequestAd = false;                   // the consent answer
    bool isInit = false;
    bool isBannerShown = false;  // the banner is wanted on screen (shown, or loading to show)
    int appOpenRequests = 0;     // IShowAppOpenAd runs, for the start-up's checks
    // The device's local clock for the 4-hour expiry; tests move it.
    std::function<DeviceClock::time_point()> deviceNow = [] { return DeviceClock::now(); };

    // Ids may use ':' where the network expects '/'.
    static std::string NormaliseAdUnitId(std::string id);

    void Init(const GoogleAdsConfig& googleAdsConfig);
    void RequestAndLoadAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    // True when the loaded app-open ad was shown now.
    bool ShowAppOpenAd();
    // The start-up's app-open step: waits up to 5 s for an ad, shows it, waits for its close.
    Engine::Routine IShowAppOpenAd();
    void ShowBanner();
    void HideBanner();
    void DestroyBannerAd();
    bool HasBannerView() const { return bannerView != nullptr; }
    // The consent step of the ads SDK; nothing starts it.
    Engine::Routine IConsentInformation();

    void OnDestroy() override;

private:
    MobileAdsSdk& Sdk();
    void OnAppStateChanged(MobileAdsSdk::AppState state);
    void RunClosedEvent();  // runs and clears the one-shot close callback
    Engine::Routine IShowBanner();
    void RequestBannerAd();
    // Runs f only while this manager lives (SDK answers may come after it is gone).
    std::function<void()> Guarded(std::function<void()> f);

    std::shared_ptr<MobileAdsSdk> sdk_;
    int appStateId_ = 0;
    Engine::Coroutine startBannerAd_;
    bool bannerLoading_ = false;  // inside a banner view's Load call
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Corvane::Services
