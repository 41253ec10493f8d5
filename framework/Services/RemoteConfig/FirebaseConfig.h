// The remote configuration record: one field per remote parameter, with the built-in defaults
// that apply when neither a fetch, a local copy nor the shipped text provides one.
#pragma once

#include <optional>
#include <string>

#include "framework/Services/RemoteConfig/ConfigByVersion.h"
#include "framework/Services/Settings/ServiceSettings.h"

namespace Corvane::Services {

// One ad network's settings. The read-only accessors give the Android id of each pair.
struct AdsData {
    std::string Key;  // the network's SDK key or application id
    std::string RewardIdAndroid;
    std::string RewardIdiOS;
    std::string InterstitialIdAndroid;
    std::string InterstitialIdiOS;
    std::string BannerIdAndroid;
    std::string BannerIdiOS;
    std::string MRECIdAndroid;
    std::string MRECIdiOS;
    bool IsEnableOpenAds = false;
    std::string OpenIdAndroid;
    std::string OpenIdiOS;

    const std::string& OpenId() const { return OpenIdAndroid; }
    const std::string& RewardId() const { return RewardIdAndroid; }
    const std::string& InterstitialId() const { return InterstitialIdAndroid; }
    const std::string& BannerId() const { return BannerIdAndroid; }
    const std::string& MRECId() const { return MRECIdAndroid; }
};

struct AppsFlyerData {
    std::string AppKey;  // the attribution SDK's developer key
    std::string AppId;   // the store application id (iOS only)
};

// The built-in ad and attribution ids are the product's settings; a fetched or shipped
// configuration replaces them.
inline AdsData BuiltInMediation() {
    const ServiceSettings::Mediation& ids = ServiceSettings::Get().mediation;
    AdsData data;
    data.Key = ids.sdkKey;
    data.RewardIdAndroid = ids.rewardId;
    data.InterstitialIdAndroid = ids.interstitialId;
    return data;
}

inline AdsData BuiltInAppOpenAndBanner() {
    const ServiceSettings::MobileAds& ids = ServiceSettings::Get().mobileAds;
    AdsData data;
    data.Key = ids.appId;
    data.OpenIdAndroid = ids.openId;
    data.BannerIdAndroid = ids.bannerId;
    data.IsEnableOpenAds = true;
    return data;
}

inline AppsFlyerData BuiltInAttribution() {
    AppsFlyerData data;
    data.AppKey = ServiceSettings::Get().attribution.devKey;
    return data;
}

// The store pages and the update rules by version (the start-up does not consult them yet).
struct UpdateVersionConfig {
    std::string AndroidUrl;
    std::string iOSUrl;
    std::optional<BoolConfigByVersion> NotifyUpdate;  // absent: no rule
    std::optional<BoolConfigByVersion> ForceUpdate;

    const std::string& GetUpdateURL() const { return AndroidUrl; }
};

inline UpdateVersionConfig BuiltInUpdateVersion() {
    UpdateVersionConfig data;
    data.AndroidUrl = ServiceSettings::Get().store.androidUrl;
    data.iOSUrl = ServiceSettings::Get().store.iosUrl;
    return data;
}

struct FirebaseConfig {
    int AdsInterval = 30;  // seconds between interstitials
    std::string AppId;     // not read by the game
    AdsData MAXAdsNetwork = BuiltInMediation();
    AdsData GoogleAdsNetwork = BuiltInAppOpenAndBanner();
    AppsFlyerData AppsflyerInfo = BuiltInAttribution();
    UpdateVersionConfig UpdateVersion = BuiltInUpdateVersion();
    int MinLevelShowOpenAds = 5;               // app-open ads need Level >= this
    int MinLevelIntertitialAds = 5;            // interstitials after a level need Level > this
    int MinLevelBannerAds = 5;                 // the banner shows when Level > this
    int MinLevelShowRewardAdsRechallenge = 5;  // rechallenge is ad-backed when Level > this
    bool EnableUMP = true;                     // not read by the game
};

}  // namespace Corvane::Services
