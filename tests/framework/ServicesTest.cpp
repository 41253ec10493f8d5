// The screen manager and analytics seams: identifiers, status, show reports and event names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "framework/GUI/GUIManager.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "support/LogCapture.h"

using namespace Corvane::GUI;
using namespace Corvane::Services;

TEST(GUIManagerTest, ShowAndHideReportOncePerChangeAndKeepParameters) {
    Engine::Scene scene;
    auto& manager = scene.CreateGameObject("GUI").AddComponent<GUIManager>();
    ASSERT_EQ(GUIManagerBase::Instance(), &manager);
    std::vector<std::string> reports;
    int id = GUIManagerBase::ScreenChanged().Subscribe([&](const std::string& name, bool shown) {
        reports.push_back((shown ? "+" : "-") + name);
    });

    EXPECT_TRUE(manager.ShowGUI(GUIName::GUI_OutOfMovePopupHandler, {std::string("data")}));
    EXPECT_TRUE(manager.ShowGUI(GUIName::GUI_OutOfMovePopupHandler, {7}));  // already shown
    EXPECT_TRUE(manager.IsShowed(16));
    EXPECT_EQ(std::any_cast<int>(manager.LastParameters(16).at(0)), 7);
    manager.ShowGUI(GUIName::GUI_HomeScreenHandler);
    manager.CloseAll(GUIName::GUI_HomeScreenHandler);
    manager.HideGUI(GUIName::GUI_OutOfMovePopupHandler);  // already hidden
    EXPECT_EQ(manager.Status(16), GUIStatus::Hidden);
    EXPECT_TRUE(manager.HasGUIShowed());
    EXPECT_EQ(reports,
              (std::vector<std::string>{"+GUI_OutOfMovePopupHandler", "+GUI_HomeScreenHandler",
                                        "-GUI_OutOfMovePopupHandler"}));
    GUIManagerBase::ScreenChanged().Unsubscribe(id);
}

TEST(GUIManagerTest, IdentifiersOutsideTheTableDoNothing) {
    Engine::Scene scene;
    auto& manager = scene.CreateGameObject("GUI").AddComponent<GUIManager>();
    for (int id : {-1, 8, 19, 24}) {
        EXPECT_FALSE(manager.ShowGUI(id)) << id;
        EXPECT_FALSE(manager.IsShowed(id)) << id;
        EXPECT_EQ(GUIName::Name(id), nullptr) << id;
    }
    EXPECT_FALSE(manager.HasGUIShowed());
    EXPECT_STREQ(GUIName::Name(23), "GUI_LoadingScreenVer2Handler");
    EXPECT_STREQ(GUIName::Name(0), "GUI_DevToolScreenHandler");
}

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
