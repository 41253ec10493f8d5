// App-open and banner ads without an ad network: settings kept, flags set, nothing shown.
#include "framework/Services/Ads/GoogleAdsManager.h"

#include <algorithm>

#include "engine/Core/Log.h"

namespace Corvane::Services {

std::string GoogleAdsManager::NormaliseAdUnitId(std::string id) {
    std::replace(id.begin(), id.end(), ':', '/');
    return id;
}

void GoogleAdsManager::Init(const GoogleAdsConfig& googleAdsConfig) {
    config = googleAdsConfig;
    config.OpenAdsId = NormaliseAdUnitId(config.OpenAdsId);
    config.BannerAdsId = NormaliseAdUnitId(config.BannerAdsId);
    curOpenAdsTime.reset();
    isInit = true;
}

Engine::Routine GoogleAdsManager::IShowAppOpenAd() {
    ++appOpenRequests;
    Engine::Log::Info("GoogleAdsManager: no app-open ad is loaded; going on");
    co_return;
}

void GoogleAdsManager::ShowBanner() {
    hasBannerView = true;
    isBannerShown = true;
}

void GoogleAdsManager::HideBanner() {
    isBannerShown = false;
}

void GoogleAdsManager::DestroyBannerAd() {
    hasBannerView = false;
    isBannerShown = false;
}

}  // namespace Corvane::Services
