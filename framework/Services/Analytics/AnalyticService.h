// The single entry point for analytics events: writes the debug line, routes each event to the
// analytics and the attribution SDK by its module, holds events back while the app is in the
// background, names the game's level events, and turns paid impressions into revenue events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/SingletonBehaviour.h"
#include "framework/Services/Analytics/EventParams.h"
#include "framework/Services/Analytics/ImpressionData.h"
#include "framework/Utils/Signal.h"

namespace Corvane::Services {

// Where an event goes (values 0 to 13; unnamed ones are used by value). The game uses
// FIREBASE, FIREBASE_APPSFLYER and FIREBASE_APPSFLYER_FACEBOOK.
enum class ANALYTIC_MODULE : std::int32_t {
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
    bool queued = false;  // held back in the background, sent on the return
};

// A held-back event; type is FIREBASE or APPSFLYER, the path it waits for.
struct AnalycticEventData {
    std::string eventName;
    EventParams eventData;  // empty: none
    ANALYTIC_MODULE type = ANALYTIC_MODULE::FIREBASE;
};

// The player's level, map (sub-level) and days since the first play, at the moment an event
// is named.
struct PlayerLevel {
    int level = 1;
    int subLevel = 0;
    double dayUserPlayed = 1.0;  // without a player record nobody counts as a first-day player
};

class AnalyticService : public Engine::SingletonBehaviour<AnalyticService> {
    UNJAM_COMPONENT(AnalyticService)
public:
    static constexpr std::size_t kMaxKept = 256;  // only the latest events are kept

    struct Route {
        bool analytics = false;
        bool attribution = false;
    };
    // The paths of a module value; a value outside 0..13 goes nowhere.
    static Route RouteOf(ANALYTIC_MODULE type);

    void LogEvent(const std::string& customEventName,
                  ANALYTIC_MODULE type = ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    void LogEvent(const std::string& customEventName, const EventParams& eventData,
                  ANALYTIC_MODULE type = ANALYTIC_MODULE::FIREBASE_APPSFLYER);

    // Level events: prefix + level + "_" + map (+ suffix), the first-day name logged first for
    // a player on day 0.
    void StartLevel(int level, int sublevel);
    void WinLevel(int level, int sublevel);
    void FailLevel(int level, int sublevel);
    void FailLevelByFire();
    void LevelOutOfMove();
    void LevelCrossTrafficLight();
    void LevelPerdestrianImpact();
    void RechalengeMapByAds();
    void SkipMapByAds();
    void ReviveByAds();
    void AddMoveByAds();
    void ShowISAdsEndgame();
    // By ads wins over by money; otherwise the booster came from the inventory.
    void UseHint(bool isByAds, bool isByMoney);
    void UseHelicopter(bool isByAds, bool isByMoney);
    // From the settings wins over from a loss; with neither nothing is logged.
    void UseReplay(bool isSetting, bool isLose);
    void BuyPackByMoney();
    void BuyPackHintByMoney();
    void BuyPackHelicopterByMoney();
    // Named after the level just finished, without a map number.
    void ClaimX2ByAds();
    // "level_" + level + "back_home", no first-day name.
    void BackHome(int level);

    // The current rewarded-video request, set by the ad orchestration.
    std::string CurrentVideoAdsPlacement;
    std::string CurrentDetailPlacement;

    // Revenue of one paid impression: "ad_impression" and "ad_impression_abi" at once, and the
    // accumulated "ad_impression_threshold" once it reaches 1 or a new day begins.
    void SendEventRealtime(const ImpressionData& data);
    void SendEventThreshold(const ImpressionData& data);
    static std::string RevenueKey(const std::string& adFormat) { return "revenueAd" + adFormat; }
    static std::string RevenueDateKey(const std::string& adFormat) {
        return "time_login_check_rev" + adFormat;
    }

    // Background: events wait here and go out on the return, attribution first.
    bool isApplicationPause = false;
    std::deque<AnalycticEventData> firebaseEventQueue;
    std::deque<AnalycticEventData> appFlyerEventQueue;
    std::deque<AnalycticEventData> facebookEventQueue;  // emptied without sending
    std::deque<AnalycticEventData> otherEventQueue;     // emptied without sending
    void OnApplicationPause(bool paused) override;

    const std::vector<AnalyticEvent>& SentEvents() const { return sent_; }

    // The player record tells the service where the player is; (1, 0, day 1) until one does.
    static void SetPlayerLevelSource(std::function<PlayerLevel()> source);
    // Every event handed to an SDK path, once, by any instance (the game's event log listens).
    static Signal<const AnalyticEvent&>& EventLogged();

    static std::string NormaliseName(std::string name);

private:
    void FirebaseLogEvent(const std::string& name, const EventParams& eventData);
    void AppsFlyerLogEvent(const std::string& name, const EventParams& eventData);
    // prefix + L + "_" + S: the first-day name (+ day0Suffix) for a day-0 player, then + suffix.
    void LogLevelEvent(const std::string& prefix, int level, int subLevel,
                       const std::string& suffix, const std::string& day0Suffix);
    void LogLevelEvent(const std::string& prefix, const std::string& suffix = "",
                       const std::string& day0Suffix = "_d0");
    void LogDay0Pair(const std::string& plain, const std::string& day0, bool isDay0);
    static std::string HowUsed(bool isByAds, bool isByMoney);
    static EventParams RevenueParams(const ImpressionData& data, const std::string& platform,
                                     double value);

    std::vector<AnalyticEvent> sent_;
};

}  // namespace Corvane::Services
