// The analytics events of the in-level interface: boosters used and maps skipped, named after
// the player's level and map of the moment, with the first-day variant logged first.
#pragma once

#include <string>

class InLevelAnalytics {
public:
    // "use_hint_level_L_S" + "_by_ads", "_by_money" or "_by_owner".
    static void UseHint(bool isByAds, bool isByMoney);
    static void UseHelicopter(bool isByAds, bool isByMoney);
    static void SkipMapByAds();  // "ads_skip_level_L_S"

    static std::string HowUsed(bool isByAds, bool isByMoney);

    // prefix + L + "_" + S + suffix; a first-day player gets prefix … + "_d0" + suffix first.
    static void LogLevelEvent(const std::string& prefix, const std::string& suffix);
};
