// The remote configuration record: one field per remote parameter, with the built-in defaults
// that apply when neither a fetch, a local copy nor the shipped text provides one.
#pragma once

namespace Corvane::Services {

struct FirebaseConfig {
    int AdsInterval = 30;                      // seconds between interstitials
    int MinLevelShowOpenAds = 5;               // app-open ads need Level >= this
    int MinLevelIntertitialAds = 5;            // interstitials after a level need Level > this
    int MinLevelBannerAds = 5;                 // the banner shows when Level > this
    int MinLevelShowRewardAdsRechallenge = 5;  // rechallenge is ad-backed when Level > this
    // The ad network, attribution and update records come with the remote configuration.
};

}  // namespace Corvane::Services
