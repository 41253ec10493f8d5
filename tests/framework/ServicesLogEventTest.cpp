// The analytics SDK side of event logging: how each parameter value is typed, none skipped,
// events with parameters dropped while analytics is not ready, and SDK failures kept inside.
#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "support/LogCapture.h"
#include "support/ScriptedAnalyticsSdk.h"

using namespace Corvane::Services;
using Engine::LogLevel;
using Parameter = AnalyticsSdk::Parameter;

namespace {

// Checks what FirebaseManager::LogEvent passes to the analytics SDK, using a scripted SDK that
// records events or throws a chosen message. The manager is created once the slot is filled, and
// the log capture starts after that, so it holds only what the test itself causes. The readiness
// flag is static and shared between tests, so the constructor raises it and the destructor lowers
// it.
class LogEventTest : public ::testing::Test {
protected:
    LogEventTest() { FirebaseManager::isFirebaseAnalyticInitSuccess = true; }
    ~LogEventTest() override { FirebaseManager::isFirebaseAnalyticInitSuccess = false; }

    Engine::Scene scene;
    ScopedSdk<AnalyticsSdk> slot{std::make_shared<ScriptedAnalyticsSdk>()};
    // Refers to the object held by slot, so slot must be declared first; the cast is valid because
    // the line above puts exactly this type there.
    ScriptedAnalyticsSdk& sdk = static_cast<ScriptedAnalyticsSdk&>(*slot);
    FirebaseManager& remote = FirebaseManager::Create(scene);
    Engine::Testing::LogCapture log;
};

TEST_F(LogEventTest, EachValueBecomesAParameterOfItsType) {
    // Spaces and hyphens become underscores in the event name and in parameter names alike. The
    // empty value is left out with a warning, not an error, and the one after it still goes
    // through: five go in and four come out.
    remote.LogEvent("level start-1", {{"level", EventValue(std::int64_t{3})},
                                      {"value", EventValue(0.25)},
                                      {"placement", EventValue(std::string("home"))},
                                      {"gone", EventValue()},
                                      {"ad source-x", EventValue(std::int64_t{-7})}});
    ASSERT_EQ(sdk.events.size(), 1u);
    EXPECT_EQ(sdk.events[0].name, "level_start_1");
    const AnalyticsSdk::Parameters expected{{"level", Parameter(std::int64_t{3})},
                                            {"value", Parameter(0.25)},
                                            {"placement", Parameter(std::string("home"))},
                                            {"ad_source_x", Parameter(std::int64_t{-7})}};
    EXPECT_EQ(sdk.events[0].parameters, expected);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "LogEvent:: Parameter gone is null"));
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(LogEventTest, WhileAnalyticsIsNotReadyOnlyEventsWithoutParametersGoThrough) {
    FirebaseManager::isFirebaseAnalyticInitSuccess = false;
    remote.LogEvent("with_params", {{"a", EventValue(std::int64_t{1})}});
    // An event without parameters is sent even while the flag is down, so it must be the one
    // recorded.
    remote.LogEvent("plain");
    ASSERT_EQ(sdk.events.size(), 1u);
    EXPECT_EQ(sdk.events[0].name, "plain");
    EXPECT_TRUE(sdk.events[0].parameters.empty());
    EXPECT_TRUE(log.Mentions("with_params"));
}

TEST_F(LogEventTest, AnSdkFailureIsLoggedAndNeverReachesTheCaller) {
    sdk.throwMessage = "scripted analytics failure";
    // Both forms of the call, with and without parameters, must contain the exception.
    EXPECT_NO_THROW(remote.LogEvent("boom", {{"a", EventValue(1.5)}}));
    EXPECT_NO_THROW(remote.LogEvent("boom"));
    EXPECT_TRUE(log.Mentions("FirebaseManager.LogEvent boom: scripted analytics failure"));
    EXPECT_TRUE(sdk.events.empty());
}

}  // namespace
