// The single entry point for analytics events: writes the debug line, keeps the events sent,
// and builds the game's level event names from the player's level and map.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Core/SingletonBehaviour.h"
#include "framework/Services/Analytics/EventParams.h"
#include "framework/Services/Analytics/ImpressionData.h"
#include "framework/Utils/Signal.h"

namespace Corvane::Services {

// Where an event goes; the game uses FIREBASE, FIREBASE_APPSFLYER and
// FIREBASE_APPSFLYER_FACEBOOK.
enum class ANALYTIC_MODULE : int {
    ALL = 0,
    FIREBASE = 2,
    APPSFLYER = 3,
    FACEBOOK = 4,
    ALL_EXCLUDE_APPSFLYER = 11,
    FIREBASE_APPSFLYER = 12,
    FIREBASE_APPSFLYER_FACEBOOK = 13,
};

struct AnalyticEvent {
    std::string name;  // as sent: spaces and '-' became '_'
    EventParams params;
    ANALYTIC_MODULE type = ANALYTIC_MODULE::FIREBASE_APPSFLYER;
};

// The player's level and map (sub-level) at the moment an event is named.
struct PlayerLevel {
    int level = 1;
    int subLevel = 0;
};

class AnalyticService : public Engine::SingletonBehaviour<AnalyticService> {
    UNJAM_COMPONENT(AnalyticService)
public:
    static constexpr size_t kMaxKept = 256;  // only the latest events are kept

    void LogEvent(const std::string& customEventName,
                  ANALYTIC_MODULE type = ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    void LogEvent(const std::string& customEventName, const EventParams& eventData,
                  ANALYTIC_MODULE type = ANALYTIC_MODULE::FIREBASE_APPSFLYER);

    // Level events named prefix + level + "_" + map, with the player's values of the moment.
    void FailLevelByFire() { LogLevelEvent("lose_by_fire_level_"); }
    void LevelCrossTrafficLight() { LogLevelEvent("cross_traffic_light_level_"); }
    void LevelPerdestrianImpact() { LogLevelEvent("perdestrian_impact_level_"); }
    void RechalengeMapByAds() { LogLevelEvent("ads_rechallenge_level_"); }
    void ShowISAdsEndgame() { LogLevelEvent("ads_IS_end_game_level_"); }
    // From the settings wins over from a loss; with neither nothing is logged.
    void UseReplay(bool isSetting, bool isLose) {
        if (isSetting)
            LogLevelEvent("use_replay_setting_level_");
        else if (isLose)
            LogLevelEvent("use_replay_lose_level_");
    }
    // Named after the level just finished, without a map number.
    void ClaimX2ByAds();

    // The current rewarded-video request, set by the ad orchestration.
    std::string CurrentVideoAdsPlacement;
    std::string CurrentDetailPlacement;

    // Revenue of one paid impression: "ad_impression" and "ad_impression_abi" at once, and the
    // accumulated "ad_impression_threshold" once it reaches 1 or a new day begins.
    void SendEventRealtime(const ImpressionData& data);
    void SendEventThreshold(const ImpressionData& data);

    const std::vector<AnalyticEvent>& SentEvents() const { return sent_; }

    // The player record tells the service where the player is; (1, 0) until one does.
    static void SetPlayerLevelSource(std::function<PlayerLevel()> source);
    // Every event sent, by any instance (the game's event log listens here).
    static Signal<const AnalyticEvent&>& EventLogged();

    static std::string NormaliseName(std::string name);

private:
    void LogLevelEvent(const std::string& prefix);

    std::vector<AnalyticEvent> sent_;
};

}  // namespace Corvane::Services
