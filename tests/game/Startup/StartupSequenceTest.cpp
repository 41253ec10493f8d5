// The start-up behind the splash: the progress steps and their cap, the remote configuration
// wait (offline, never initialised, a fetch in time and a late one, the shipped text), the
// service set-up, the app-open ad rule, the closing analytics, and the banner rule of a level load.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Storage/PlayerPrefs.h"
#include "engine/UI/Image.h"
#include "framework/GUI/GUIManager.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Ads/GoogleAdsManager.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/Analytics/AppsFlyerService.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "game/GUI/Startup/SplashScreen.h"
#include "game/Managers/GameService.h"
#include "game/UserData/UserDataService.h"
#include "support/LogCapture.h"
#include "support/ScriptedRemoteConfigSdk.h"
#include "tests/game/Startup/StartupFixture.h"

using Corvane::GUI::GUIName;
using namespace Corvane::Services;

namespace {

struct Sample {
    float progress;
    float progressMax;
    float bar;  // the splash bar's fill
    bool home;
};

class StartupSequenceTest : public StartupFixture {
protected:
    // Frames of the start-up, one sample per frame, until home is shown (or 30 s).
    std::vector<Sample> RunSampled() {
        Make();
        session->BeginStartup();
        std::vector<Sample> samples;
        auto sample = [&] {
            auto* splash =
                session->Screens().GetGUI<SplashScreen>(GUIName::GUI_SplashScreenHandler);
            samples.push_back({session->Service().progress, session->Service().progressMax,
                               splash ? splash->progressSlider->FillAmount() : -1.0f,
                               session->Screens().IsShowed(GUIName::GUI_HomeScreenHandler)});
        };
        sample();  // the sequence ran up to its first wait on creation
        for (int i = 0; i < 30 * 60 && !session->Service().isStartupDone; ++i) {
            Frames(1);
            sample();
        }
        return samples;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const AnalyticEvent& e : AnalyticService::Instance()->SentEvents())
            names.push_back(e.name);
        return names;
    }
};

TEST_F(StartupSequenceTest, OfflineTheBarReachesTheConfigStepAndGoesOnTheNextFrame) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    std::vector<Sample> samples = RunSampled();
    size_t at = 0;
    while (at < samples.size() && samples[at].progressMax < 0.11f)
        ++at;
    ASSERT_LT(at + 1, samples.size());
    EXPECT_FLOAT_EQ(samples[at].progressMax, 0.11f);
    EXPECT_GE(samples[at + 1].progressMax, 0.12f);
    EXPECT_TRUE(samples.back().home);
}

TEST_F(StartupSequenceTest, TheBarNeverPassesTheStepAndIsFullBeforeHome) {
    std::vector<Sample> samples = RunSampled();
    ASSERT_FALSE(samples.empty());
    float lastMax = 0.0f;
    for (const Sample& s : samples) {
        EXPECT_LE(s.progress, s.progressMax + 1e-6f);
        EXPECT_GE(s.progressMax, lastMax);  // the steps only go forward
        if (s.bar >= 0.0f && !s.home) {
            EXPECT_LE(s.bar, s.progressMax + 1e-6f);
        }
        lastMax = s.progressMax;
    }
    // The first frame that shows home has the bar full.
    auto home =
        std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.home; });
    ASSERT_NE(home, samples.end());
    EXPECT_FLOAT_EQ(home->progress, 1.0f);
    EXPECT_FALSE(session->Screens().IsShowed(GUIName::GUI_SplashScreenHandler));
    // Step 0 to 9 take at least the waits and the bar's fill: about a second, never 5 s.
    EXPECT_GT(samples.size(), 55u);
    EXPECT_LT(samples.size(), 120u);
}

TEST_F(StartupSequenceTest, ServicesGetTheRemoteValuesAndAnalyticsCloseTheStartup) {
    Engine::PlayerPrefs::SetString(
        FirebaseManager::CONFIG_FIREBASE_LOCAL,
        R"({"AdsInterval":45,"MAXAdsNetwork":{"Key":"mk","RewardIdAndroid":"r","InterstitialIdAndroid":"i"},
            "GoogleAdsNetwork":{"IsEnableOpenAds":false,"OpenIdAndroid":"a:b","BannerIdAndroid":"c"},
            "AppsflyerInfo":{"AppKey":"dev"}})");
    Make();
    ASSERT_TRUE(session->RunStartup());
    GameService& service = session->Service();
    EXPECT_EQ(service.FirebaseRemoteConfig.AdsInterval, 45);
    GoogleAdsManager& google = *GoogleAdsManager::Instance();
    EXPECT_TRUE(google.isInit);
    EXPECT_FALSE(google.config.EnableOpenAds);
    EXPECT_EQ(google.config.OpenAdsId, "a/b");
    EXPECT_EQ(google.config.BannerAdsId, "c");
    EXPECT_EQ(google.config.OpenAdsCapingTime, 30);
    EXPECT_EQ(AppsFlyerService::Instance()->devKey, "dev");
    EXPECT_FALSE(AppsFlyerService::Instance()->GetAppsFlyerId().empty());
    AdsManager& ads = *AdsManager::Instance();
    EXPECT_TRUE(ads.isInit);
    EXPECT_TRUE(ads.StartCount);
    EXPECT_FLOAT_EQ(ads.TimeIntervalAds, 45.0f);
    EXPECT_TRUE(UserDataService::Instance()->IsInited());
    // A first-day player: both closing events, to the remote-configuration module only.
    std::vector<std::string> names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "loading_success"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "loading_success_d0"), 1);
    for (const AnalyticEvent& e : AnalyticService::Instance()->SentEvents()) {
        if (e.name.starts_with("loading_success")) {
            EXPECT_EQ(e.type, ANALYTIC_MODULE::FIREBASE);
        }
    }
}

TEST_F(StartupSequenceTest, APlayerBeyondTheFirstDayGetsNoDayZeroEvent) {
    Engine::PlayerPrefs::SetString(UserDataService::DAY_USER_PLAYED,
                                   UserDataService::FormatShortDate(
                                       std::chrono::system_clock::now() - std::chrono::hours(72)));
    Make();
    ASSERT_TRUE(session->RunStartup());
    std::vector<std::string> names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "loading_success"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "loading_success_d0"), 0);
}

// The app-open ad: switched on remotely and the player's level at least the remote minimum.
struct OpenAdCase {
    const char* config;
    int expectedRequests;
};

class StartupOpenAdTest : public StartupSequenceTest,
                          public ::testing::WithParamInterface<OpenAdCase> {};

TEST_P(StartupOpenAdTest, OnlyAPlayerAtTheRemoteLevelSeesTheAppOpenAd) {
    if (*GetParam().config)
        Engine::PlayerPrefs::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, GetParam().config);
    Make();  // a new player: level 1
    ASSERT_TRUE(session->RunStartup());
    EXPECT_EQ(GoogleAdsManager::Instance()->appOpenRequests, GetParam().expectedRequests);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, StartupOpenAdTest,
    ::testing::Values(OpenAdCase{"", 0},  // built-in minimum 5
                      OpenAdCase{R"({"MinLevelShowOpenAds":2})", 0},
                      OpenAdCase{R"({"MinLevelShowOpenAds":1})", 1},
                      OpenAdCase{R"({"MinLevelShowOpenAds":1,"GoogleAdsNetwork":{}})", 0}));

// A service that says it cannot start is gone past at once; one that never answers is given
// 10 s. Either way the local copy runs the game.
TEST_F(StartupSequenceTest, ARemoteServiceThatCannotStartIsGoneOnFromWithTheLocalCopy) {
    struct Case {
        bool answers;
        const char* logged;
    };
    for (const Case& c : {Case{true, "Could not resolve all Firebase dependencies: missing"},
                          Case{false, "did not start in 10 s"}}) {
        SCOPED_TRACE(c.logged);
        Engine::Testing::LogCapture log;
        auto sdk = std::make_shared<ScriptedRemoteConfigSdk>();
        sdk->dependencyStatus = "missing";
        sdk->dependencyTiming.hold = !c.answers;
        ScopedSdk<RemoteConfigSdk> slot(sdk);
        Engine::PlayerPrefs::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL,
                                       R"({"AdsInterval":12})");
        Make();
        ASSERT_TRUE(session->RunStartup());
        EXPECT_FALSE(FirebaseManager::Instance()->IsInitialized());
        EXPECT_EQ(sdk->fetches, 0);
        if (c.answers)
            EXPECT_LT(session->scene().Clock().realTime, GameService::kRemoteInitLimitSeconds);
        else
            EXPECT_GE(session->scene().Clock().realTime, GameService::kRemoteInitLimitSeconds);
        EXPECT_EQ(session->Service().FirebaseRemoteConfig.AdsInterval, 12);
        EXPECT_TRUE(log.Mentions(c.logged));
        EXPECT_TRUE(session->Screens().IsShowed(GUIName::GUI_HomeScreenHandler));
        session.reset();
    }
}

// With no endpoint the fetch fails at once: a first start reads the shipped text (its update
// rules are in no built-in) and nothing is stored.
TEST_F(StartupSequenceTest, AFirstStartOfflineUsesTheShippedText) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Make();
    ASSERT_TRUE(session->RunStartup());
    const FirebaseConfig& config = session->Service().FirebaseRemoteConfig;
    EXPECT_TRUE(config.UpdateVersion.NotifyUpdate.has_value());
    EXPECT_EQ(config.AdsInterval, 30);
    EXPECT_EQ(config.MinLevelShowOpenAds, 5);
    EXPECT_EQ(config.MAXAdsNetwork.RewardIdAndroid, FirebaseConfig{}.MAXAdsNetwork.RewardIdAndroid);
    EXPECT_FALSE(FirebaseManager::Instance()->IsRemoteConfigFetchComplete());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(FirebaseManager::CONFIG_FIREBASE_LOCAL));
}

// This run's fetch counts only when it completes within the start-up's wait; a later one is
// stored for the next start.
struct LateFetchCase {
    float answerSeconds;
    int adsInterval;
};

class StartupFetchTest : public StartupSequenceTest,
                         public ::testing::WithParamInterface<LateFetchCase> {};

TEST_P(StartupFetchTest, AFetchLaterThanTheWaitIsKeptForTheNextStartOnly) {
    auto sdk = std::make_shared<ScriptedRemoteConfigSdk>();
    sdk->fetchTiming.seconds = GetParam().answerSeconds;
    sdk->parameters = {{"AdsInterval", "45"}};
    ScopedSdk<RemoteConfigSdk> slot(sdk);
    Make();
    ASSERT_TRUE(session->RunStartup());
    Frames(static_cast<int>(GetParam().answerSeconds * 60) + 10);
    EXPECT_EQ(session->Service().FirebaseRemoteConfig.AdsInterval, GetParam().adsInterval);
    EXPECT_FLOAT_EQ(AdsManager::Instance()->TimeIntervalAds,
                    static_cast<float>(GetParam().adsInterval));
    EXPECT_TRUE(FirebaseManager::Instance()->IsRemoteConfigFetchComplete());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL),
              R"({"AdsInterval":45})");
}

INSTANTIATE_TEST_SUITE_P(Timing, StartupFetchTest,
                         ::testing::Values(LateFetchCase{1.0f, 45},
                                           LateFetchCase{
                                               GameService::kRemoteFetchLimitSeconds + 2.0f, 30}));

// The banner goes up with a level load once the player is past the remote level.
struct BannerCase {
    int level;
    bool banner;
};

class PlayGameBannerTest : public StartupFixture,
                           public ::testing::WithParamInterface<BannerCase> {};

TEST_P(PlayGameBannerTest, TheBannerShowsOnlyPastTheRemoteLevel) {
    Make(LevelSession::Start::Level);
    session->Service().FirebaseRemoteConfig.MinLevelBannerAds = 1;
    session->SetLevel(GetParam().level);
    ASSERT_TRUE(session->LoadCurrentLevel());
    EXPECT_EQ(AdsManager::Instance()->isShowBannerAds, GetParam().banner);
    EXPECT_EQ(GoogleAdsManager::Instance()->isBannerShown, GetParam().banner);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayGameBannerTest,
                         ::testing::Values(BannerCase{1, false}, BannerCase{2, true}));

}  // namespace
