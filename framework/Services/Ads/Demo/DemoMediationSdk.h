// The local mediation SDK: the demo ad network's interstitials and rewarded videos.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/Services/Ads/Demo/DemoAdNetwork.h"
#include "framework/Services/Sdk/MediationSdk.h"

namespace Corvane::Services {

// Holds what the local mediation SDK must remember between calls: whether it has started, which
// units have an ad waiting, and the latest session. It has to be owned by a shared_ptr, because
// deferred answers reach it through weak_from_this and would otherwise be dropped.
class DemoMediationSdk : public MediationSdk,
                         public std::enable_shared_from_this<DemoMediationSdk> {
public:
    explicit DemoMediationSdk(std::shared_ptr<DemoAdNetwork> network);

    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadAd(AdFormat format, const std::string& adUnitId) override;
    bool IsAdReady(AdFormat format, const std::string& adUnitId) override;
    void ShowAd(AdFormat format, const std::string& adUnitId) override;

    std::string CountryCode() const override { return "US"; }
    bool IsTablet() const override { return false; }
    void CreateBanner(const std::string& adUnitId, BannerPosition position, float width,
                      Engine::Color background) override;

    // The ad on screen, if any (the game's view holds it too).
    const std::shared_ptr<DemoAdSession>& Showing() const { return showing_; }

private:
    AdInfo Info(const std::string& adUnitId) const;

    std::shared_ptr<DemoAdNetwork> network_;
    std::string userId_;
    std::string sdkKey_;
    bool initialized_ = false;
    // Stays set after start-up has finished; initialized_ is the flag that tells whether it has.
    bool initializing_ = false;
    // True means a loaded ad is waiting, false that it was spent; a missing entry means no load
    // has filled yet.
    std::map<std::pair<AdFormat, std::string>, bool> ready_;
    std::shared_ptr<DemoAdSession> showing_;
};

}  // namespace Corvane::Services
