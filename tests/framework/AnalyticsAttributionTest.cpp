// The attribution bridge (start-up, installation id, events as text) and the user properties
// tracker (accepted keys, counters, foreground time kept across runs).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/Analytics/AppsFlyerService.h"
#include "framework/Services/Analytics/LocalAttributionSdk.h"
#include "framework/Services/Analytics/UserPropertiesTracker.h"
#include "support/LogCapture.h"
#include "tests/framework/AnalyticsFixture.h"

using namespace Corvane::Services;
using Corvane::Testing::AnalyticsFixture;
using Engine::PlayerPrefs;
using Text = AttributionSdk::TextParameters;

namespace {

using AppsFlyerServiceTest = AnalyticsFixture;

// The last two arguments of Init are the debug flag and whether to register for conversion data.
// The first call passes true and false, so the SDK starts in debug mode but its weak receiver
// stays expired; the later calls pass false and true, and the answer gets through to the log.
TEST_F(AppsFlyerServiceTest, InitStartsTheSdkAndRegistersOnlyWhenAsked) {
    AppsFlyerService& service = AppsFlyerService::Create(scene);
    service.Init("dev-key", "app-id", true, false);
    EXPECT_EQ(attributionSdk->isDebug, std::optional<bool>(true));
    EXPECT_EQ(attributionSdk->devKey, "dev-key");
    EXPECT_EQ(attributionSdk->appId, "app-id");
    EXPECT_EQ(attributionSdk->starts, 1);
    EXPECT_TRUE(attributionSdk->receiver.expired());
    EXPECT_EQ(service.GetAppsFlyerId(), "scripted-install-id");

    Engine::Testing::LogCapture log;
    // The scripted answer and its delay have to be set before Init, which is the call that asks
    // for the conversion data.
    attributionSdk->conversionAnswer = R"({"af_status":"Non-organic"})";
    attributionSdk->conversionDelaySeconds = 0.5f;
    service.Init("dev-key", "", false, true);
    // Sixty frames carry the scene past the half second the answer is delayed, so it has arrived
    // before the log is read.
    Seconds(1.0f);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, R"(didReceiveConversionData {"af_status")"));

    // The SDK holds the bridge weakly: an answer after it has gone reaches nobody.
    service.Init("dev-key", "", false, true);
    // The bridge goes before a single frame is stepped, while its answer is still half a second
    // away. The second stepped afterwards passes the moment the answer falls due.
    scene.Destroy(&service.gameObject());
    Seconds(1.0f);
    EXPECT_TRUE(attributionSdk->receiver.expired());
}

TEST_F(AppsFlyerServiceTest, EventsCarryTheirValuesAsTextOrTheTestParameter) {
    struct Case {
        const char* what;
        EventParams given;
        Text expected;
    };
    // An empty parameter list is replaced by the pair test/test. Numbers become their shortest
    // text, so 1.25 stays "1.25" and the integer 3 gives "3" without decimals. A none value
    // removes its key, but the remaining keys keep the filler pair out.
    const std::vector<Case> cases = {
        {"no parameters", {}, {{"test", "test"}}},
        {"numbers as text",
         {{"value", 1.25}, {"level", std::int64_t{3}}, {"where", std::string("home")}},
         {{"value", "1.25"}, {"level", "3"}, {"where", "home"}}},
        {"a value that is none is left out",
         {{"placement", EventValue{}}, {"value", 0.5}},
         {{"value", "0.5"}}},
    };
    AppsFlyerService& service = AppsFlyerService::Create(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recording SDK gathers events over the whole test, so without this the size check
        // would fail from the second case on.
        attributionSdk->events.clear();
        service.LogEvent("some_event", c.given);
        ASSERT_EQ(attributionSdk->events.size(), 1u);
        EXPECT_EQ(attributionSdk->events[0].parameters, c.expected);
    }

    Engine::Testing::LogCapture log;
    // From here the scripted SDK fails with this text. LogEvent has to catch the failure and log
    // it, with or without parameters: an exception escaping either call would fail the test.
    attributionSdk->throwMessage = "sdk down";
    service.LogEvent("no_params");
    service.LogEvent("with_params", {{"value", 1.0}});
    EXPECT_TRUE(log.Mentions("AF TrackRichEvent messageError: sdk down"));
}

TEST_F(AppsFlyerServiceTest, TheLocalInstallationIdIsMadeOnceAndKept) {
    LocalAttributionSdk first;
    const std::string id = first.GetInstallationId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(first.GetInstallationId(), id);
    EXPECT_EQ(PlayerPrefs::GetString(LocalAttributionSdk::kInstallIdKey), id);
    PlayerPrefs::Reset();  // the store read back from its file, as in a later run
    // A new instance holds no id of its own, so equality here shows that the id came back from the
    // stored file.
    EXPECT_EQ(LocalAttributionSdk().GetInstallationId(), id);
}

class UserPropertiesTrackerTest : public AnalyticsFixture {
protected:
    UserPropertiesTracker& AddTracker(const std::string& name) {
        return scene.CreateGameObject(name).AddComponent<UserPropertiesTracker>();
    }
};

// SetProperty takes a short key and looks up the property name to send: "ccol" goes out as
// song_end and "sown" as play_time. The full word "level" is not a key, though "lvl" is, so it is
// refused and nothing is sent. A none value is still accepted and is sent as empty text.
TEST_F(UserPropertiesTrackerTest, OnlyTableKeysAreSetUnderTheirPropertyNames) {
    UserPropertiesTracker& tracker = AddTracker("Tracker");
    struct Case {
        const char* key;
        EventValue value;
        bool accepted;
        const char* property;
        const char* text;
    };
    const Case cases[] = {
        {"lvl", std::int64_t{7}, true, "lvl", "7"},       {"level", std::int64_t{7}, false, "", ""},
        {"ccol", std::int64_t{2}, true, "song_end", "2"}, {"sown", 1.5, true, "play_time", "1.5"},
        {"uid", EventValue{}, true, "uid", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        analyticsSdk->userProperties.clear();
        // A capture for each case, so that the refusal logged for one key cannot satisfy the check
        // for another.
        Engine::Testing::LogCapture log;
        EXPECT_EQ(tracker.SetProperty(c.key, c.value), c.accepted);
        if (c.accepted) {
            ASSERT_EQ(analyticsSdk->userProperties.size(), 1u);
            EXPECT_EQ(analyticsSdk->userProperties[0],
                      (std::pair<std::string, std::string>{c.property, c.text}));
        } else {
            EXPECT_TRUE(analyticsSdk->userProperties.empty());
            EXPECT_TRUE(
                log.Mentions("Tracker you are not init for this key, and it not be tracked!"));
        }
    }
    // With analytics not ready even a key from the table is refused. The fixture's destructor
    // clears the flag as well, so it does not need restoring here.
    FirebaseManager::isFirebaseAnalyticInitSuccess = false;
    EXPECT_FALSE(tracker.SetProperty("lvl", std::int64_t{1}));
}

TEST_F(UserPropertiesTrackerTest, CountersAndPlayTimeAreKeptInTheStore) {
    UserPropertiesTracker& tracker = AddTracker("Tracker");
    // A stored count is continued, not restarted: 4 becomes 5, in the store and in the property
    // sent.
    PlayerPrefs::SetInt("session", 4);
    tracker.AddSessionCount();
    EXPECT_EQ(PlayerPrefs::GetInt("session"), 5);
    tracker.AddSongStart();
    // The fixture's wall clock stands still here, so the play time comes from the 120 stepped
    // frames between song start and song end. The tolerance of 0.05 s allows for three frames.
    Seconds(2.0f);
    tracker.AddSongEnd();
    EXPECT_EQ(PlayerPrefs::GetInt("song_start"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("song_end"), 1);
    EXPECT_NEAR(PlayerPrefs::GetFloat("play_time"), 2.0f, 0.05f);
    EXPECT_EQ(analyticsSdk->userProperties.front(),
              (std::pair<std::string, std::string>{"session", "5"}));
}

TEST_F(UserPropertiesTrackerTest, ForegroundTimeAddsUpAcrossRuns) {
    {
        // A scene of its own rather than the fixture's: it ends with the block and takes the
        // tracker with it, which leaves room for the second run's tracker to become the instance.
        Engine::Scene run;  // the first run's scene
        auto& tracker = run.CreateGameObject("Tracker").AddComponent<UserPropertiesTracker>();
        run.NotifyApplicationPause(true);  // no foreground notice yet: only starts the clock
        EXPECT_EQ(PlayerPrefs::GetFloat("total_time"), 0.0f);
        run.NotifyApplicationPause(false);
        now += std::chrono::seconds(30);
        // Each pause or quit adds the time since the last foreground notice to the stored total:
        // 30 s here, then 10 s at the quit, which makes 40 for the first run.
        run.NotifyApplicationPause(true);
        now += std::chrono::hours(5);  // the background does not count
        run.NotifyApplicationPause(false);
        now += std::chrono::seconds(10);
        run.NotifyApplicationQuit();
        EXPECT_EQ(UserPropertiesTracker::Instance(), &tracker);
    }
    PlayerPrefs::Reset();  // the store read back from its file
    {
        Engine::Scene run;
        run.CreateGameObject("Tracker").AddComponent<UserPropertiesTracker>();
        run.NotifyApplicationPause(false);
        now += std::chrono::seconds(5);
        // The new tracker continues from the stored 40 s and adds 5, giving 45. The property
        // carries the whole total, as "45", not the 5 s of this run.
        run.NotifyApplicationQuit();
    }
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("total_time"), 45.0f);
    EXPECT_EQ(analyticsSdk->userProperties.back(),
              (std::pair<std::string, std::string>{"total_time", "45"}));
}

TEST_F(UserPropertiesTrackerTest, TheFirstTrackerStaysAndLaterOnesGo) {
    Engine::Testing::LogCapture log;
    // Asking before any tracker exists answers null and logs a message, so callers must be ready
    // for null.
    EXPECT_EQ(UserPropertiesTracker::Instance(), nullptr);
    EXPECT_TRUE(log.Mentions("InterstitialManager instance is null, is this an error?"));
    UserPropertiesTracker& first = AddTracker("First");
    AddTracker("Second");
    // Exactly one frame is stepped, after which the second tracker has gone and the first is still
    // the instance.
    Seconds(kFrame);
    EXPECT_EQ(UserPropertiesTracker::Instance(), &first);
    EXPECT_EQ(scene.FindObjectsOfType<UserPropertiesTracker>(true).size(), 1u);
}

}  // namespace
