// Analytics events: the debug line, routing by module, the level event names with their
// first-day variants, the background queues and name normalisation on both SDKs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/Analytics/AppsFlyerService.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "support/LogCapture.h"
#include "support/Managers.h"
#include "tests/framework/AnalyticsFixture.h"

using namespace Corvane::Services;
using Corvane::Testing::AnalyticsFixture;
using Corvane::Testing::Names;
using NameList = std::vector<std::string>;

namespace {

// Sends events through the analytics service and compares what two recording SDKs received. An
// event goes from LogEvent or a named method through name clean-up to the SDKs that its module
// selects; while the application is paused it waits in queues that are emptied on the return. Each
// SDK keeps its own list of events, and a shared journal with a prefix per SDK shows the order
// across both. The player's level source and the event-logged signal are static, so what is
// installed there outlives a single call and may hold references to locals.
class AnalyticServiceTest : public AnalyticsFixture {
protected:
    // The three managers are made in one scene, and the reference is to the last one named.
    AnalyticService& analytics =
        Engine::Testing::MakeManagers<FirebaseManager, AppsFlyerService, AnalyticService>(scene);
};

TEST_F(AnalyticServiceTest, EventsAreNormalisedKeptAndLoggedWithParameters) {
    Engine::Testing::LogCapture log;
    analytics.LogEvent("ad impression-abi", {{"value", 0.25}, {"ad_source", std::string("net")}},
                       ANALYTIC_MODULE::FIREBASE);
    ASSERT_EQ(analytics.SentEvents().size(), 1u);
    // The name sent has underscores, while the log line below still shows it as the caller wrote
    // it.
    EXPECT_EQ(analytics.SentEvents()[0].name, "ad_impression_abi");
    EXPECT_EQ(analytics.SentEvents()[0].type, ANALYTIC_MODULE::FIREBASE);
    // Every parameter ends with two bars and the next one follows without a space; 0.25 is printed
    // without trailing zeros.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info,
                        "EventName: ad impression-abi | PARA NAME: value - PARA VALUE: 0.25 ||"
                        "PARA NAME: ad_source - PARA VALUE: net ||"));
}

TEST_F(AnalyticServiceTest, LevelEventsCarryThePlayersLevelAndMap) {
    NameList names;
    int id = AnalyticService::EventLogged().Subscribe(
        [&](const AnalyticEvent& e) { names.push_back(e.name); });
    // With no source installed the service falls back to level 1 and map 0, which gives
    // lose_by_fire_level_1_0. The source set next turns the ending into 12_2.
    analytics.FailLevelByFire();  // no player record yet: level 1, map 0
    AnalyticService::SetPlayerLevelSource([] { return PlayerLevel{12, 2}; });
    analytics.LevelCrossTrafficLight();
    analytics.LevelPerdestrianImpact();
    AnalyticService::SetPlayerLevelSource({});
    // The handler writes into a local list by reference, so it must be removed before the list
    // goes out of scope.
    AnalyticService::EventLogged().Unsubscribe(id);
    EXPECT_EQ(names,
              (std::vector<std::string>{"lose_by_fire_level_1_0", "cross_traffic_light_level_12_2",
                                        "perdestrian_impact_level_12_2"}));
}

TEST_F(AnalyticServiceTest, EveryCatalogueEventHasItsNameAndFirstDayVariant) {
    struct Case {
        const char* what;
        // Goes into the third field of the player's level. Values below 1 count as the first day:
        // 0.9 adds the d0 name and 1.0 does not.
        double day;
        std::function<void(AnalyticService&)> log;
        // In sending order, the first-day name before the plain one. An empty list means that
        // neither SDK may receive anything.
        NameList expected;
    };
    // Where a method takes two flags, the first wins: true and true gives by_ads, false and true
    // by_money, neither by_owner. Replay has no third form, so with neither flag it sends nothing.
    // Methods without a level argument use the player's level 5 and map 1, except for double
    // coins, which counts one level back to 4 and leaves out the map.
    const std::vector<Case> cases = {
        {"win, day 0",
         0.9,
         [](auto& a) { a.WinLevel(3, 2); },
         {"level_3_2_win_d0", "level_3_2_win"}},
        {"win, day 1", 1.0, [](auto& a) { a.WinLevel(3, 2); }, {"level_3_2_win"}},
        {"start",
         0.0,
         [](auto& a) { a.StartLevel(1, 0); },
         {"level_1_0_start_d0", "level_1_0_start"}},
        {"fail", 0.2, [](auto& a) { a.FailLevel(7, 1); }, {"level_7_1_fail_d0", "level_7_1_fail"}},
        {"hint by ads wins",
         0.0,
         [](auto& a) { a.UseHint(true, true); },
         {"use_hint_level_5_1_d0_by_ads", "use_hint_level_5_1_by_ads"}},
        {"helicopter by money",
         2.0,
         [](auto& a) { a.UseHelicopter(false, true); },
         {"use_helicopter_level_5_1_by_money"}},
        {"hint from the inventory",
         2.0,
         [](auto& a) { a.UseHint(false, false); },
         {"use_hint_level_5_1_by_owner"}},
        {"replay from settings wins",
         0.0,
         [](auto& a) { a.UseReplay(true, true); },
         {"use_replay_setting_level_5_1_d0", "use_replay_setting_level_5_1"}},
        {"replay after a loss",
         2.0,
         [](auto& a) { a.UseReplay(false, true); },
         {"use_replay_lose_level_5_1"}},
        {"replay with neither flag", 0.0, [](auto& a) { a.UseReplay(false, false); }, {}},
        {"double coins: previous level, no map",
         0.0,
         [](auto& a) { a.ClaimX2ByAds(); },
         {"ads_claimx2_level_4_d0", "ads_claimx2_level_4"}},
        {"back home: no '_', no first-day name",
         0.0,
         [](auto& a) { a.BackHome(5); },
         {"level_5back_home"}},
        {"interstitial at the end",
         0.0,
         [](auto& a) { a.ShowISAdsEndgame(); },
         {"ads_IS_end_game_level_5_1_d0", "ads_IS_end_game_level_5_1"}},
        {"fire", 2.0, [](auto& a) { a.FailLevelByFire(); }, {"lose_by_fire_level_5_1"}},
        {"out of moves", 2.0, [](auto& a) { a.LevelOutOfMove(); }, {"out_of_move_level_5_1"}},
        {"rechallenge",
         2.0,
         [](auto& a) { a.RechalengeMapByAds(); },
         {"ads_rechallenge_level_5_1"}},
        {"skip", 2.0, [](auto& a) { a.SkipMapByAds(); }, {"ads_skip_level_5_1"}},
        {"revive", 2.0, [](auto& a) { a.ReviveByAds(); }, {"ads_revive_level_5_1"}},
        {"add moves", 2.0, [](auto& a) { a.AddMoveByAds(); }, {"ads_for_add_move_level_5_1"}},
        {"fast pack", 2.0, [](auto& a) { a.BuyPackByMoney(); }, {"buy_fast_pack_level_5_1"}},
        {"hint pack", 2.0, [](auto& a) { a.BuyPackHintByMoney(); }, {"buy_hint_pack_level_5_1"}},
        {"helicopter pack",
         2.0,
         [](auto& a) { a.BuyPackHelicopterByMoney(); },
         {"buy_helicopter_pack_level_5_1"}},
    };
    double day = 0.0;
    // The source captures the variable by reference, so the loop can change the day for each case
    // without installing a new source.
    AnalyticService::SetPlayerLevelSource([&day] { return PlayerLevel{5, 1, day}; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        day = c.day;
        // Both lists are emptied first, so each comparison covers only the events of its own case.
        analyticsSdk->events.clear();
        attributionSdk->events.clear();
        c.log(analytics);
        EXPECT_EQ(Names(analyticsSdk->events), c.expected);
        EXPECT_EQ(Names(attributionSdk->events), c.expected);
    }
}

TEST_F(AnalyticServiceTest, TheModuleDecidesWhichSdksGetTheEvent) {
    // {analytics, attribution} for the module values 0 to 13.
    const bool routes[14][2] = {{true, true}, {false, false}, {true, false}, {false, true},
                                {true, true}, {true, false},  {false, true}, {false, false},
                                {true, true}, {false, true},  {true, false}, {true, false},
                                {true, true}, {true, true}};
    // Casting plain numbers covers the whole range, including values that reach neither SDK. For
    // example, 2 goes to analytics only, 3 to attribution only, and 1 and 7 to none.
    for (int value = 0; value < 14; ++value) {
        SCOPED_TRACE(value);
        analyticsSdk->events.clear();
        attributionSdk->events.clear();
        analytics.LogEvent("event", static_cast<ANALYTIC_MODULE>(value));
        EXPECT_EQ(analyticsSdk->events.size(), routes[value][0] ? 1u : 0u);
        EXPECT_EQ(attributionSdk->events.size(), routes[value][1] ? 1u : 0u);
    }

    analyticsSdk->events.clear();
    attributionSdk->events.clear();
    Engine::Testing::LogCapture log;
    // One past the end of the table: the event is dropped for both SDKs and the number is logged.
    analytics.LogEvent("nowhere", static_cast<ANALYTIC_MODULE>(14));
    EXPECT_TRUE(log.Mentions("unknown module 14"));
    EXPECT_TRUE(analyticsSdk->events.empty());
    EXPECT_TRUE(attributionSdk->events.empty());
}

TEST_F(AnalyticServiceTest, BackgroundEventsGoOutOnTheReturnAttributionFirst) {
    std::vector<AnalyticEvent> logged;
    const int id = AnalyticService::EventLogged().Subscribe(
        [&](const AnalyticEvent& e) { logged.push_back(e); });
    scene.NotifyApplicationPause(true);
    analytics.LogEvent("level start", ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    analytics.LogEvent("playgame", ANALYTIC_MODULE::FIREBASE);
    // Placed directly in its queue to show that the queue is emptied on the return although
    // neither SDK receives the event.
    analytics.facebookEventQueue.push_back({"af_x", {}, ANALYTIC_MODULE::FACEBOOK});
    // Nothing goes out while paused, yet both events have already been announced to subscribers,
    // marked as queued.
    EXPECT_TRUE(journal.empty());
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_TRUE(logged[0].queued);

    scene.NotifyApplicationPause(false);
    // The attribution queue is sent in full before the analytics queue. level_start was meant for
    // both and appears twice, while playgame appears once.
    EXPECT_EQ(journal,
              (NameList{"attribution:level_start", "analytics:level_start", "analytics:playgame"}));
    EXPECT_TRUE(analytics.firebaseEventQueue.empty());
    EXPECT_TRUE(analytics.appFlyerEventQueue.empty());
    EXPECT_TRUE(analytics.facebookEventQueue.empty());
    EXPECT_EQ(logged.size(), 2u);  // once per event, when it was logged

    analytics.LogEvent("after", ANALYTIC_MODULE::APPSFLYER);
    EXPECT_EQ(journal.back(), "attribution:after");
    // After the return an event goes straight to its SDK again, so it is no longer marked as
    // queued.
    EXPECT_FALSE(logged.back().queued);
    AnalyticService::EventLogged().Unsubscribe(id);
}

TEST_F(AnalyticServiceTest, SpacesAndDashesBecomeUnderscoresOnBothSdks) {
    analytics.LogEvent("shop open-now", {{"where", std::string("home")}},
                       ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    // In the foreground analytics comes first, the reverse of the order in which the queues are
    // emptied.
    EXPECT_EQ(journal, (NameList{"analytics:shop_open_now", "attribution:shop_open_now"}));
}

}  // namespace
