// Booster and skip events, named from the player record.
#include "game/GUI/InLevel/InLevelAnalytics.h"

#include <cmath>

#include "framework/Services/Analytics/AnalyticService.h"
#include "game/UserData/UserDataService.h"

using Corvane::Services::AnalyticService;

// Turns a booster use or a map skip into an event name and sends it to the analytics service. The
// three named calls differ only in prefix and suffix and all end in LogLevelEvent, which reads the
// player record at that moment, so a call made after the level or map has changed reports the new
// one.
void InLevelAnalytics::UseHint(bool isByAds, bool isByMoney) {
    LogLevelEvent("use_hint_level_", HowUsed(isByAds, isByMoney));
}

void InLevelAnalytics::UseHelicopter(bool isByAds, bool isByMoney) {
    LogLevelEvent("use_helicopter_level_", HowUsed(isByAds, isByMoney));
}

void InLevelAnalytics::SkipMapByAds() {
    LogLevelEvent("ads_skip_level_", "");
}

std::string InLevelAnalytics::HowUsed(bool isByAds, bool isByMoney) {
    // The ad flag wins when both flags are set; with neither, the booster came from the player's
    // own stock.
    if (isByAds) return "_by_ads";
    if (isByMoney) return "_by_money";
    return "_by_owner";
}

void InLevelAnalytics::LogLevelEvent(const std::string& prefix, const std::string& suffix) {
    AnalyticService* analytics = AnalyticService::Instance();
    UserDataService* user = UserDataService::Instance();
    if (!analytics || !user) return;
    const std::string name = prefix + std::to_string(user->GetLevelByUserData()) + "_" +
                             std::to_string(user->GetSubLevelByUserData());
    // A value of 0.9 still counts as the first day and 1.0 no longer does; such a player sends two
    // events per use.
    if (std::floor(user->DayUserPlayed()) < 1.0) analytics->LogEvent(name + "_d0" + suffix);
    analytics->LogEvent(name + suffix);
}
