// App-open ads and the banner. No ad network is wired yet: the manager keeps its settings and
// flags, an app-open request ends at once without an ad, and the banner is a shown/hidden flag.
#pragma once

#include <optional>
#include <string>

#include "engine/Core/Routine.h"
#include "engine/Core/SingletonBehaviour.h"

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
    GoogleAdsConfig config;
    std::optional<float> curOpenAdsTime;  // real time of the last app-open ad shown
    bool isInit = false;
    bool isBannerShown = false;  // the banner is on screen
    bool hasBannerView = false;  // a banner view exists (destroyed in the background)
    int appOpenRequests = 0;     // IShowAppOpenAd runs, for the start-up's checks

    // Ids may use ':' where the network expects '/'.
    static std::string NormaliseAdUnitId(std::string id);

    void Init(const GoogleAdsConfig& googleAdsConfig);
    // Ends at once: no app-open ad can be loaded without a network behind it.
    Engine::Routine IShowAppOpenAd();
    void ShowBanner();
    void HideBanner();
    void DestroyBannerAd();
};

}  // namespace Corvane::Services
