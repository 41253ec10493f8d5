// The mobile ads platform SDK behind app-open ads, the banner and the consent step: what the
// game needs of it. Events and completions are delivered on the main thread. The local
// implementation is the demo ad network.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/Services/Sdk/SdkSlot.h"
#include "framework/Utils/Signal.h"

namespace Corvane::Services {

class MobileAdsSdk {
public:
    enum class AppState { Foreground, Background };

    // One loaded app-open ad; shown at most once.
    class AppOpenAd {
    public:
        virtual ~AppOpenAd() = default;
        virtual void Show() = 0;
        virtual void Destroy() = 0;
        Signal<> Closed;
        Signal<const std::string& /*message*/> FailedToShow;
        Signal<> Opened;
    };

    // The banner view: a standard-size strip at the bottom of the screen.
    class BannerView {
    public:
        virtual ~BannerView() = default;
        virtual void Load() = 0;  // visible once its ad has loaded, unless hidden
        virtual void Show() = 0;
        virtual void Hide() = 0;
        virtual void Destroy() = 0;
        virtual bool IsDestroyed() const = 0;
        Signal<> Loaded;
        Signal<const std::string& /*message*/> LoadFailed;
        Signal<> FullScreenOpened;
        Signal<> FullScreenClosed;
    };

    using AppOpenLoaded =
        std::function<void(std::shared_ptr<AppOpenAd> ad, const std::string& error)>;
    using ErrorDone = std::function<void(const std::string& error)>;  // empty: no error

    virtual ~MobileAdsSdk() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Foreground/background notices of the app, for whoever subscribed.
    Signal<AppState> AppStateChanged;

    // done gets the ad, or none and the error.
    virtual void LoadAppOpenAd(const std::string& adUnitId, AppOpenLoaded done) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId) = 0;

    // Consent: the update, then the form when one is required, then the answer.
    virtual void UpdateConsentInformation(bool tagForUnderAgeOfConsent, ErrorDone done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(ErrorDone done) = 0;
    virtual bool CanRequestAds() const = 0;
};

template <>
std::shared_ptr<MobileAdsSdk> MakeLocalSdk<MobileAdsSdk>();

}  // namespace Corvane::Services
