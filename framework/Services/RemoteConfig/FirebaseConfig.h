// The remote configuration record: one field per remote parameter, with the built-in defaults
// that apply when neither a fetch, a local copy nor the shipped text provides one.
#pragma once

#include <string>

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

// Demo values of the product's settings, in the form the real ones take; a fetched or shipped
// configuration replaces them.
namespace BuiltInIds {
inline const std::string kMediationKey = std::string(86, '0');
inline const std::string kMediationReward = "0000000000000001";
inline const std::string kMediationInterstitial = "0000000000000002";
inline const std::string kAdsAppId = "demo-ads-app-0000000000000000000000000";
inline const std::string kOpenAdUnit = "demo-open-ad-unit-00000000000000000000";
inline const std::string kBannerAdUnit = "demo-banner-ad-unit-000000000000000000";
inline const std::string kAttributionKey = "demo0000000000000000kk";
}  // namespace BuiltInIds

inline AdsData BuiltInMediation() {
    AdsData data;
    data.Key = BuiltInIds::kMediationKey;
    data.RewardIdAndroid = BuiltInIds::kMediationReward;
    data.InterstitialIdAndroid = BuiltInIds::kMediationInterstitial;
    return data;
}

inline AdsData BuiltInAppOpenAndBanner() {
    AdsData data;
    data.Key = BuiltInIds::kAdsAppId;
    data.OpenIdAndroid = BuiltInIds::kOpenAdUnit;
    data.BannerIdAndroid = BuiltInIds::kBannerAdUnit;
    data.IsEnableOpenAds = true;
    return data;
}

inline AppsFlyerData BuiltInAttribution() {
    AppsFlyerData data;
    data.AppKey = BuiltInIds::kAttributionKey;
    return data;
}

struct FirebaseConfig {
    int AdsInterval = 30;  // seconds between interstitials
    std::string AppId;     // not read by the game
    AdsData MAXAdsNetwork = BuiltInMediation();
    AdsData GoogleAdsNetwork = BuiltInAppOpenAndBanner();
    AppsFlyerData AppsflyerInfo = BuiltInAttribution();
    int MinLevelShowOpenAds = 5;               // app-open ads need Level >= this
    int MinLevelIntertitialAds = 5;            // interstitials after a level need Level > this
    int MinLevelBannerAds = 5;                 // the banner shows when Level > this
    int MinLevelShowRewardAdsRechallenge = 5;  // rechallenge is ad-backed when Level > this
    bool EnableUMP = true;                     // not read by the game
};

}  // namespace Corvane::Services
