// The analytics seam: event names, parameters and the level events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "support/LogCapture.h"

using namespace Corvane::Services;

TEST(AnalyticServiceTest, EventsAreNormalisedKeptAndLoggedWithParameters) {
    Engine::Testing::LogCapture log;
    Engine::Scene scene;
    AnalyticService& analytics = *AnalyticService::Instance();
    analytics.LogEvent("ad impression-abi", {{"value", 0.25}, {"ad_source", std::string("net")}},
                       ANALYTIC_MODULE::FIREBASE);
    ASSERT_EQ(analytics.SentEvents().size(), 1u);
    EXPECT_EQ(analytics.SentEvents()[0].name, "ad_impression_abi");
    EXPECT_EQ(analytics.SentEvents()[0].type, ANALYTIC_MODULE::FIREBASE);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info,
                        "EventName: ad impression-abi | PARA NAME: value - PARA VALUE: 0.25 ||"
                        "PARA NAME: ad_source - PARA VALUE: net ||"));
}

TEST(AnalyticServiceTest, LevelEventsCarryThePlayersLevelAndMap) {
    Engine::Scene scene;
    AnalyticService& analytics = *AnalyticService::Instance();
    std::vector<std::string> names;
    int id = AnalyticService::EventLogged().Subscribe(
        [&](const AnalyticEvent& e) { names.push_back(e.name); });
    analytics.FailLevelByFire();  // no player record yet: level 1, map 0
    AnalyticService::SetPlayerLevelSource([] { return PlayerLevel{12, 2}; });
    analytics.LevelCrossTrafficLight();
    analytics.LevelPerdestrianImpact();
    AnalyticService::SetPlayerLevelSource({});
    AnalyticService::EventLogged().Unsubscribe(id);
    EXPECT_EQ(names,
              (std::vector<std::string>{"lose_by_fire_level_1_0", "cross_traffic_light_level_12_2",
                                        "perdestrian_impact_level_12_2"}));
}
