// Analytics: the debug line, routing, the background queues, the level event names and the
// revenue events.
#include "framework/Services/Analytics/AnalyticService.h"

#include <array>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/Analytics/AnalyticsClock.h"
#include "framework/Services/Analytics/AppsFlyerService.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"

namespace Corvane::Services {

namespace {

// Each logged event becomes a debug line, then goes by its module to one or both private senders,
// which pass it on at once or, during a pause, hold it in a queue that OnApplicationPause empties
// on the return. The level methods build names and end in LogEvent, asking a shared level source
// at that moment, so the source has to be set before their names mean anything. The revenue
// methods end in LogEvent too; the threshold one keeps a running sum and the date of its last send
// per ad format in PlayerPrefs.
std::function<PlayerLevel()>& LevelSource() {
    static std::function<PlayerLevel()> source;
    return source;
}

// The source is asked afresh on each call, so a caller that needs level and day together keeps one
// result. Without a source the defaults apply, and their day 1.0 keeps first-day names off.
PlayerLevel Where() {
    return LevelSource() ? LevelSource()() : PlayerLevel{};
}

// Day 0 is anything under one full day: 0.9 floors to 0 and counts, 1.0 does not.
bool IsDay0(const PlayerLevel& where) {
    return std::floor(where.dayUserPlayed) < 1.0;
}

std::string LevelAndMap(int level, int subLevel) {
    return std::to_string(level) + "_" + std::to_string(subLevel);
}

// {analytics, attribution} for each module value 0..13.
constexpr std::array<AnalyticService::Route, 14> kRoutes{{
    {true, true},    // 0 ALL
    {false, false},  // 1
    {true, false},   // 2 FIREBASE
    {false, true},   // 3 APPSFLYER
    {true, true},    // 4 FACEBOOK
    {true, false},   // 5
    {false, true},   // 6
    {false, false},  // 7
    {true, true},    // 8
    {false, true},   // 9
    {true, false},   // 10
    {true, false},   // 11 ALL_EXCLUDE_APPSFLYER
    {true, true},    // 12 FIREBASE_APPSFLYER
    {true, true},    // 13 FIREBASE_APPSFLYER_FACEBOOK
}};

}  // namespace

// An unset value gives an empty text. Numbers are written with the stream's default precision, so
// a floating 0.123456789 reads 0.123457 in the debug line; the senders get the original value
// instead.
std::string EventValueText(const EventValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    std::ostringstream out;
    std::visit(
        [&out](const auto& v) {
            // std::monostate has no stream output, so its branch has to vanish at compile time.
            // The early return above is not enough, because visit instantiates the lambda for
            // every alternative.
            if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) out << v;
        },
        value);
    return out.str();
}

// The enum can carry any 32-bit number, so the range check has to precede the table lookup. Both
// flags false tells LogEvent to send nothing.
AnalyticService::Route AnalyticService::RouteOf(ANALYTIC_MODULE type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(kRoutes.size())) return {};
    return kRoutes[static_cast<std::size_t>(index)];
}

void AnalyticService::LogEvent(const std::string& customEventName, ANALYTIC_MODULE type) {
    LogEvent(customEventName, {}, type);
}

void AnalyticService::LogEvent(const std::string& customEventName, const EventParams& eventData,
                               ANALYTIC_MODULE type) {
    std::string line = "EventName: " + customEventName + " | ";
    for (const auto& [key, value] : eventData) {
        line += "PARA NAME: " + key + " - PARA VALUE: " + EventValueText(value) + " ||";
    }
    Engine::Log::Info(line);

    const Route route = RouteOf(type);
    // Modules 1 and 7 have no path either and end here quietly; a number outside the table is also
    // reported. In both cases the debug line is already out, but nothing is recorded or signalled.
    if (!route.analytics && !route.attribution) {
        const auto index = static_cast<std::int32_t>(type);
        if (index < 0 || index > 13)
            Engine::Log::Error("AnalyticService: unknown module " + std::to_string(index) +
                               " for " + customEventName + "; not sent");
        return;
    }
    // The record holds the normalised name and the pause flag as it stands now, the same flag the
    // senders test next. The senders take the raw name and normalise it on delivery.
    AnalyticEvent event{NormaliseName(customEventName), eventData, type, isApplicationPause};
    if (route.analytics) FirebaseLogEvent(customEventName, eventData);
    if (route.attribution) AppsFlyerLogEvent(customEventName, eventData);

    // Dropping the oldest entry first caps the list at kMaxKept. Listeners receive the local copy,
    // so one that logs another event cannot invalidate its own reference by shifting sent_.
    if (sent_.size() >= kMaxKept) sent_.erase(sent_.begin());
    sent_.push_back(event);
    EventLogged().Emit(event);
}

// Without a FirebaseManager instance the event is dropped at this point, with no retry, although
// LogEvent still records and signals it. AppsFlyerLogEvent follows the same pattern with its own
// queue.
void AnalyticService::FirebaseLogEvent(const std::string& name, const EventParams& eventData) {
    if (isApplicationPause) {
        firebaseEventQueue.push_back({name, eventData, ANALYTIC_MODULE::FIREBASE});
        return;
    }
    if (FirebaseManager* firebase = FirebaseManager::Instance())
        firebase->LogEvent(NormaliseName(name), eventData);
}

void AnalyticService::AppsFlyerLogEvent(const std::string& name, const EventParams& eventData) {
    if (isApplicationPause) {
        appFlyerEventQueue.push_back({name, eventData, ANALYTIC_MODULE::APPSFLYER});
        return;
    }
    if (AppsFlyerService* attribution = AppsFlyerService::Instance())
        attribution->LogEvent(NormaliseName(name), eventData);
}

void AnalyticService::OnApplicationPause(bool paused) {
    if (paused) {
        isApplicationPause = true;
        return;
    }
    // The flag has to fall before the loops: while it is true the senders push each event back
    // onto the queue being emptied, and the loop would never end. Replaying through the senders,
    // not LogEvent, avoids a second record and signal.
    isApplicationPause = false;
    // Sending cannot queue again now, but take each event out first all the same.
    while (!appFlyerEventQueue.empty()) {
        AnalycticEventData held = std::move(appFlyerEventQueue.front());
        appFlyerEventQueue.pop_front();
        AppsFlyerLogEvent(held.eventName, held.eventData);
    }
    while (!firebaseEventQueue.empty()) {
        AnalycticEventData held = std::move(firebaseEventQueue.front());
        firebaseEventQueue.pop_front();
        FirebaseLogEvent(held.eventName, held.eventData);
    }
    facebookEventQueue.clear();
    otherEventQueue.clear();
}

void AnalyticService::LogDay0Pair(const std::string& plain, const std::string& day0, bool isDay0) {
    if (isDay0) LogEvent(day0);
    LogEvent(plain);
}

// Level and map come from the caller, but the day still comes from the level source. On day 0,
// StartLevel(12, 3) logs "level_12_3_start_d0" and then "level_12_3_start".
void AnalyticService::LogLevelEvent(const std::string& prefix, int level, int subLevel,
                                    const std::string& suffix, const std::string& day0Suffix) {
    const std::string base = prefix + LevelAndMap(level, subLevel);
    LogDay0Pair(base + suffix, base + day0Suffix, IsDay0(Where()));
}

// One snapshot supplies level, map and day, so both names describe the same moment.
void AnalyticService::LogLevelEvent(const std::string& prefix, const std::string& suffix,
                                    const std::string& day0Suffix) {
    const PlayerLevel where = Where();
    const std::string base = prefix + LevelAndMap(where.level, where.subLevel);
    LogDay0Pair(base + suffix, base + day0Suffix, IsDay0(where));
}

void AnalyticService::StartLevel(int level, int sublevel) {
    LogLevelEvent("level_", level, sublevel, "_start", "_start_d0");
}
void AnalyticService::WinLevel(int level, int sublevel) {
    LogLevelEvent("level_", level, sublevel, "_win", "_win_d0");
}
void AnalyticService::FailLevel(int level, int sublevel) {
    LogLevelEvent("level_", level, sublevel, "_fail", "_fail_d0");
}
// With the default suffixes, level 4 map 1 on day 0 gives "lose_by_fire_level_4_1_d0", then
// "lose_by_fire_level_4_1".
void AnalyticService::FailLevelByFire() {
    LogLevelEvent("lose_by_fire_level_");
}
void AnalyticService::LevelOutOfMove() {
    LogLevelEvent("out_of_move_level_");
}
void AnalyticService::LevelCrossTrafficLight() {
    LogLevelEvent("cross_traffic_light_level_");
}
void AnalyticService::LevelPerdestrianImpact() {
    LogLevelEvent("perdestrian_impact_level_");
}
void AnalyticService::RechalengeMapByAds() {
    LogLevelEvent("ads_rechallenge_level_");
}
void AnalyticService::SkipMapByAds() {
    LogLevelEvent("ads_skip_level_");
}
void AnalyticService::ReviveByAds() {
    LogLevelEvent("ads_revive_level_");
}
void AnalyticService::AddMoveByAds() {
    LogLevelEvent("ads_for_add_move_level_");
}
void AnalyticService::ShowISAdsEndgame() {
    LogLevelEvent("ads_IS_end_game_level_");
}
void AnalyticService::BuyPackByMoney() {
    LogLevelEvent("buy_fast_pack_level_");
}
void AnalyticService::BuyPackHintByMoney() {
    LogLevelEvent("buy_hint_pack_level_");
}
void AnalyticService::BuyPackHelicopterByMoney() {
    LogLevelEvent("buy_helicopter_pack_level_");
}

std::string AnalyticService::HowUsed(bool isByAds, bool isByMoney) {
    if (isByAds) return "_by_ads";
    if (isByMoney) return "_by_money";
    return "_by_owner";
}

// The first-day mark goes before the way of use: "use_hint_level_5_2_d0_by_ads", then
// "use_hint_level_5_2_by_ads".
void AnalyticService::UseHint(bool isByAds, bool isByMoney) {
    const std::string how = HowUsed(isByAds, isByMoney);
    LogLevelEvent("use_hint_level_", how, "_d0" + how);
}

void AnalyticService::UseHelicopter(bool isByAds, bool isByMoney) {
    const std::string how = HowUsed(isByAds, isByMoney);
    LogLevelEvent("use_helicopter_level_", how, "_d0" + how);
}

void AnalyticService::UseReplay(bool isSetting, bool isLose) {
    if (isSetting)
        LogLevelEvent("use_replay_setting_level_");
    else if (isLose)
        LogLevelEvent("use_replay_lose_level_");
}

// The source has already moved on to the next level when this is called, hence the minus one:
// level 8 gives "ads_claimx2_level_7".
void AnalyticService::ClaimX2ByAds() {
    const PlayerLevel where = Where();
    const std::string base = "ads_claimx2_level_" + std::to_string(where.level - 1);
    LogDay0Pair(base, base + "_d0", IsDay0(where));
}

void AnalyticService::BackHome(int level) {
    LogEvent("level_" + std::to_string(level) + "back_home");
}

EventParams AnalyticService::RevenueParams(const ImpressionData& data, const std::string& platform,
                                           double value) {
    // An empty text from the mediation SDK is a missing value: the analytics path skips it.
    auto text = [](const std::string& s) { return s.empty() ? EventValue{} : EventValue{s}; };
    return {{"ad_platform", platform},
            {"ad_source", text(data.NetworkName)},
            {"ad_unit_name", text(data.AdUnitIdentifier)},
            {"currency", std::string("USD")},
            {"value", value},
            {"placement", text(data.Placement)},
            {"country_code", text(data.CountryCode)},
            {"ad_format", text(data.AdFormat)}};
}

void AnalyticService::SendEventRealtime(const ImpressionData& data) {
    const EventParams params = RevenueParams(data, "applovin", data.Revenue);
    LogEvent("ad_impression", params, ANALYTIC_MODULE::FIREBASE);
    LogEvent("ad_impression_abi", params, ANALYTIC_MODULE::FIREBASE);
}

// Adds this impression to the format's stored sum and either stores the new sum or sends it and
// starts again from zero. A stored 0.75 plus 0.5 sends 1.25, the whole sum, not just the part up
// to 1.
void AnalyticService::SendEventThreshold(const ImpressionData& data) {
    const std::string& format = data.AdFormat;
    const double total = Engine::PlayerPrefs::GetFloat(RevenueKey(format), 0.0f) + data.Revenue;

    const AnalyticsClock::TimePoint now = AnalyticsClock::Now();
    bool due = false;
    // The date is first written by a send, so until a format's sum has once reached 1 there is no
    // key and the day rule stays off.
    if (Engine::PlayerPrefs::HasKey(RevenueDateKey(format))) {
        const std::string stored = Engine::PlayerPrefs::GetString(RevenueDateKey(format));
        AnalyticsClock::TimePoint last;
        if (!AnalyticsClock::ParseLocalText(stored, last)) {
            Engine::Log::Error("AnalyticService: the last revenue date \"" + stored +
                               "\" is not a date; the threshold event is due");
            // Sending also rewrites the date below, so an unreadable text is replaced by a valid
            // one.
            due = true;
        } else {
            // Counting from the midnight of the last send, not its hour, makes 18:00 on 10 March
            // due again from 00:00 on 11 March. Even a sum of 0.25 then goes out.
            due = now - AnalyticsClock::LocalMidnight(last) >= std::chrono::hours(24);
        }
    }
    if (total < 1.0 && !due) {
        Engine::PlayerPrefs::SetFloat(RevenueKey(format), static_cast<float>(total));
        Engine::PlayerPrefs::Save();
        return;
    }
    LogEvent("ad_impression_threshold", RevenueParams(data, data.AdPlatform, total),
             ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    Engine::PlayerPrefs::SetFloat(RevenueKey(format), 0.0f);
    Engine::PlayerPrefs::Save();
    Engine::PlayerPrefs::SetString(RevenueDateKey(format), AnalyticsClock::LocalText(now));
    Engine::PlayerPrefs::Save();
}

// A new source replaces the previous one for all instances; an empty function brings back the
// defaults.
void AnalyticService::SetPlayerLevelSource(std::function<PlayerLevel()> source) {
    LevelSource() = std::move(source);
}

Signal<const AnalyticEvent&>& AnalyticService::EventLogged() {
    static Signal<const AnalyticEvent&> signal;
    return signal;
}

// Bytes other than space and '-' stay as they are, so normalising a name twice changes nothing.
std::string AnalyticService::NormaliseName(std::string name) {
    for (char& c : name) {
        if (c == ' ' || c == '-') c = '_';
    }
    return name;
}

}  // namespace Corvane::Services
