// The local mobile ads SDK: the demo ad network's app-open ads and banner, app-state notices
// from the engine, and a consent step that never needs a form.
#pragma once

#include <memory>
#include <string>

#include "framework/Services/Ads/Demo/DemoAdNetwork.h"
#include "framework/Services/Sdk/MobileAdsSdk.h"

namespace Corvane::Services {

class DemoMobileAdsSdk : public MobileAdsSdk,
                         public std::enable_shared_from_this<DemoMobileAdsSdk> {
public:
    explicit DemoMobileAdsSdk(std::shared_ptr<DemoAdNetwork> network);

    void Initialize(std::function<void()> onComplete) override;
    void LoadAppOpenAd(const std::string& adUnitId, AppOpenLoaded done) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId) override;
    void UpdateConsentInformation(bool tagForUnderAgeOfConsent, ErrorDone done) override;
    void LoadAndShowConsentFormIfRequired(ErrorDone done) override;
    bool CanRequestAds() const override { return true; }

    // The engine's pause notice, relayed as the app's state.
    void NotifyApplicationPause(bool paused);

private:
    std::shared_ptr<DemoAdNetwork> network_;
};

}  // namespace Corvane::Services
