// App-open ads and the banner over a scripted mobile ads SDK: the id rule, the 4-hour expiry,
// the gap between two app-open ads, the start-up step, the banner sequence and consent.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Ads/GoogleAdsManager.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "support/LogCapture.h"
#include "support/Managers.h"
#include "support/ScriptedMobileAdsSdk.h"

using namespace Corvane::Services;
using AppState = MobileAdsSdk::AppState;
using Engine::Testing::ScriptedMobileAdsSdk;

namespace {

// The fixture runs the real manager over a scripted SDK: a test starts a load or a coroutine,
// answers it by hand through the SDK, steps the scene and then reads show counts, pending loads
// and logged events. The game hooks read noAds and level from the fixture at call time, so a test
// can change the player between two calls. The SDK slot is declared before the managers, so it is
// filled before they are built and outlives the reference to them. Init has to run before ads are
// requested, since it passes in the ids and the gap.
class GoogleAdsManagerTest : public ::testing::Test {
protected:
    GoogleAdsManagerTest() {
        AdsManager::GameHooks hooks;
        hooks.isNoAds = [this] { return noAds; };
        hooks.playerLevel = [this] { return level; };
        hooks.minLevelShowOpenAds = [] { return 5; };
        AdsManager::SetGameHooks(std::move(hooks));
    }
    ~GoogleAdsManagerTest() override {
        // The hooks capture this fixture, so they are replaced before it goes away; the settings
        // and reachability are static too and would leak into later tests.
        AdsManager::SetGameHooks({});
        ServiceSettings::Reload();
        Engine::Application::SetInternetReachability(
            Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void Init(std::string openId = "ca-app:123") {
        // The first field switches app-open ads on, and 30 is the gap in seconds that the
        // foreground test crosses.
        google.Init({true, std::move(openId), "banner:1", 30});
    }
    void Seconds(float s, float frame = 0.05f) {
        // Runs whole frames; the small tolerance keeps rounding in the summed time from adding
        // one. With 0.05 s frames, 0.1 s gives two steps, not three.
        for (float t = 0.0f; t < s - 1e-4f; t += frame)
            scene.Step(frame);
    }
    // The app-open events logged since mark.
    std::vector<std::string> OpenAdEvents(size_t mark) const {
        std::vector<std::string> names;
        const auto& sent = AnalyticService::Instance()->SentEvents();
        for (size_t i = mark; i < sent.size(); ++i)
            if (sent[i].name.rfind("af_openad", 0) == 0) names.push_back(sent[i].name);
        return names;
    }
    // The number of events sent so far is also the index of the next one, which is what
    // OpenAdEvents takes as its start.
    size_t Mark() const { return AnalyticService::Instance()->SentEvents().size(); }

    Engine::Scene scene;
    std::shared_ptr<ScriptedMobileAdsSdk> sdk = std::make_shared<ScriptedMobileAdsSdk>();
    ScopedSdk<MobileAdsSdk> slot{sdk};
    GoogleAdsManager& google =
        Engine::Testing::MakeManagers<AnalyticService, GoogleAdsManager>(scene);
    bool noAds = false;
    int level = 10;
};

TEST_F(GoogleAdsManagerTest, TheAppOpenIdUsesSlashesAndFallsBackToTheSetting) {
    ServiceSettings settings;
    settings.mobileAds.fallbackOpenId = "fall:back";
    ServiceSettings::Set(settings);
    const struct {
        const char* remote;
        // The fallback id gets the same colon-to-slash change as the remote one: "fall:back" is
        // requested as "fall/back".
        const char* used;
    } cases[] = {{"ca-app:1:2", "ca-app/1/2"}, {"", "fall/back"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote);
        // The list holds loads still waiting for an answer, and the load of the previous Init was
        // never answered, so it is dropped before counting.
        sdk->appOpenLoads.clear();
        Init(c.remote);
        ASSERT_EQ(sdk->appOpenLoads.size(), 1u);
        EXPECT_EQ(sdk->appOpenLoads[0].adUnitId, c.used);
    }
    GoogleAdsConfig off{false, "x", "y", 30};
    sdk->appOpenLoads.clear();
    google.Init(off);
    EXPECT_TRUE(sdk->appOpenLoads.empty()) << "app-open ads switched off load nothing";
}

TEST_F(GoogleAdsManagerTest, ASecondForegroundReturnWithinTheGapIsRefused) {
    Init();
    // AnswerAppOpen completes the pending load and returns the ad, whose shows count and Close the
    // test then uses.
    auto first = sdk->AnswerAppOpen(true);
    size_t mark = Mark();
    sdk->RaiseAppState(AppState::Foreground);
    EXPECT_EQ(first->shows, 1);
    EXPECT_EQ(OpenAdEvents(mark),
              (std::vector<std::string>{"af_openad_call_show", "af_openad_passed_capping_time",
                                        "af_openad_available", "af_openad_displayed"}));
    first->Close();
    auto second = sdk->AnswerAppOpen(true);
    ASSERT_TRUE(second) << "a close asks for the next ad";

    // 20 s is inside the 30 s gap. The 10.1 s added further down makes 30.1 s, just outside it.
    Seconds(20.0f);
    mark = Mark();
    sdk->RaiseAppState(AppState::Foreground);
    EXPECT_EQ(second->shows, 0);
    // The missing af_openad_passed_capping_time shows that the gap check refused the ad, before
    // its availability was looked at.
    EXPECT_EQ(OpenAdEvents(mark), std::vector<std::string>{"af_openad_call_show"});
    sdk->RaiseAppState(AppState::Background);  // the background does nothing here
    Seconds(10.1f);
    sdk->RaiseAppState(AppState::Foreground);
    EXPECT_EQ(second->shows, 1);
}

TEST_F(GoogleAdsManagerTest, AnAppOpenAdIsShownOnlyFreshOnceAndNotToNoAdsPlayers) {
    Init();
    auto ad = sdk->AnswerAppOpen(true);
    const auto loadedAt = google.deviceNow();
    // Expiry is measured on this replaceable clock, not on scene time, so hours pass without a
    // step. The load time is captured by value and stays fixed.
    google.deviceNow = [loadedAt] {
        return loadedAt + std::chrono::hours(4) + std::chrono::seconds(1);
    };
    EXPECT_FALSE(google.ShowAppOpenAd()) << "older than 4 hours";

    // One minute inside the limit. The same ad is shown further down, so the refusal for age did
    // not discard it.
    google.deviceNow = [loadedAt] { return loadedAt + std::chrono::minutes(239); };
    noAds = true;
    size_t mark = Mark();
    EXPECT_FALSE(google.ShowAppOpenAd());
    // A no-ads player is turned away before even af_openad_call_show is logged.
    EXPECT_TRUE(OpenAdEvents(mark).empty());

    noAds = false;
    // The hook returns 5 and the comparison is strict: level 5 is refused, while 6 would pass.
    level = 5;  // not above the remote minimum
    EXPECT_FALSE(google.ShowAppOpenAd());
    level = 10;
    // Another ad on screen also blocks the app-open ad; once the flag is cleared, the same call
    // succeeds.
    AdsManager::Create(scene).AdsShowing = true;
    EXPECT_FALSE(google.ShowAppOpenAd());
    AdsManager::Instance()->AdsShowing = false;
    EXPECT_TRUE(google.ShowAppOpenAd());
    EXPECT_FALSE(google.IsAppOpenAdAvailable()) << "never shown twice";
    EXPECT_EQ(ad->shows, 1);

    // A failure to present asks for a new ad.
    Engine::Testing::LogCapture log;
    ad->FailedToShow.Emit("gone");
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Warning, "App Open ad failed to present with error: gone"));
    // Answered loads leave the list, so the one entry here is the new request made by the failure.
    EXPECT_EQ(sdk->appOpenLoads.size(), 1u);
    sdk->AnswerAppOpen(false, "No fill");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning,
                        "app open ad failed to load an ad with error : No fill"));
    EXPECT_TRUE(sdk->appOpenLoads.empty()) << "no retry until the next request";
}

TEST_F(GoogleAdsManagerTest, TheStartUpStepShowsAnAdAboveTheMinimumLevelAndWaitsForItsClose) {
    const struct {
        int level;
        bool shown;
    } cases[] = {{5, false}, {6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        level = c.level;
        sdk->appOpenLoads.clear();
        // Clears the time of the last app-open ad, so the gap left by an earlier show cannot
        // refuse this one.
        google.curOpenAdsTime.reset();
        Init();
        Engine::Coroutine step = google.StartCoroutine(google.IShowAppOpenAd());
        Seconds(0.5f);
        EXPECT_TRUE(step.IsRunning()) << "waits for the ad to load";
        auto ad = sdk->AnswerAppOpen(true);
        Seconds(0.1f);
        // At level 5 the step ends once the ad has loaded, without showing it; at level 6 it shows
        // the ad and keeps running until the close.
        EXPECT_EQ(ad->shows, c.shown ? 1 : 0);
        EXPECT_EQ(step.IsRunning(), c.shown) << "waits for the close";
        if (c.shown) {
            ad->Close();
            Seconds(0.1f);
            EXPECT_FALSE(step.IsRunning());
        }
    }
    // An ad that fails to present ends the step too: no close would ever come.
    sdk->appOpenLoads.clear();
    google.curOpenAdsTime.reset();
    Init();
    auto failing = sdk->AnswerAppOpen(true);
    failing->failShow = true;
    Engine::Coroutine failed = google.StartCoroutine(google.IShowAppOpenAd());
    // No frame has passed: with an ad already loaded, the coroutine reaches the show inside
    // StartCoroutine.
    EXPECT_EQ(failing->shows, 1);
    Seconds(0.1f);
    EXPECT_FALSE(failed.IsRunning());

    // Without network the step ends at once; with no ad it gives up after 5 s.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Engine::Coroutine offline = google.StartCoroutine(google.IShowAppOpenAd());
    EXPECT_FALSE(offline.IsRunning());
    Engine::Application::SetInternetReachability(
        Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Drops the held ad so that the step has nothing to show and must run into its time limit,
    // checked at 4.9 s and 5.1 s.
    google.appOpenAd.reset();
    Engine::Coroutine waiting = google.StartCoroutine(google.IShowAppOpenAd());
    Seconds(4.9f);
    EXPECT_TRUE(waiting.IsRunning());
    Seconds(0.2f);
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(GoogleAdsManagerTest, TheBannerIsReusedAfterAHideAndRequestedAnewAfterADestroy) {
    Init();
    google.ShowBanner();
    ASSERT_EQ(sdk->banners.size(), 1u);
    // The scripted SDK keeps destroyed views in its list, so this pointer can still be read after
    // DestroyBannerAd, and the list size counts every view ever requested.
    auto* banner = sdk->LastBanner();
    EXPECT_EQ(banner->adUnitId, "banner/1");
    EXPECT_EQ(banner->loads, 1);
    google.ShowBanner();  // still loading: waits rather than asking again
    Seconds(0.1f);
    EXPECT_EQ(sdk->banners.size(), 1u);
    banner->Loaded.Emit();
    Seconds(0.1f);
    // Two ShowBanner calls were waiting on the load, yet the view is shown once.
    EXPECT_EQ(banner->shows, 1);

    google.HideBanner();
    EXPECT_EQ(banner->hides, 1);
    google.ShowBanner();
    EXPECT_EQ(sdk->banners.size(), 1u);
    // A hidden view stays loaded, so it is shown again at once, with no new request.
    EXPECT_EQ(banner->shows, 2);

    google.DestroyBannerAd();
    EXPECT_TRUE(banner->destroyed);
    EXPECT_FALSE(google.HasBannerView());
    google.ShowBanner();
    EXPECT_EQ(sdk->banners.size(), 2u);
}

TEST_F(GoogleAdsManagerTest, AFailedBannerLoadIsRequestedAgainAtOnceUntilOneLoads) {
    Engine::Testing::LogCapture log;
    Init();
    google.ShowBanner();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        sdk->LastBanner()->LoadFailed.Emit("No network");
        // Each failure destroys its view and creates the next inside the event: after attempt 1
        // there are two views and the first is destroyed. Three failures end with four views.
        EXPECT_EQ(sdk->banners.size(), static_cast<size_t>(attempt + 1));
        EXPECT_TRUE(sdk->banners[attempt - 1]->destroyed);
    }
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Warning, "Banner ad failed to load with error: No network"));
    sdk->LastBanner()->Loaded.Emit();
    EXPECT_TRUE(google.isBannerLoaded);
    EXPECT_EQ(sdk->banners.size(), 4u);

    // A view that fails inside its own load is asked again on the next frame, not recursively.
    google.DestroyBannerAd();
    sdk->bannersFailAtOnce = true;
    google.ShowBanner();
    // The fifth view has already failed inside ShowBanner, but the count stays at 5 until a frame
    // passes. Asking again from within the load would recurse without end while every load fails
    // at once.
    EXPECT_EQ(sdk->banners.size(), 5u);
    scene.Step(0.05f);
    EXPECT_EQ(sdk->banners.size(), 6u);
    sdk->bannersFailAtOnce = false;
    sdk->bannersLoadAtOnce = true;
    scene.Step(0.05f);
    EXPECT_EQ(sdk->banners.size(), 7u);
    EXPECT_TRUE(google.isBannerLoaded);
    // A loaded banner ends the retries, so ten more frames add no view.
    Seconds(0.5f);
    EXPECT_EQ(sdk->banners.size(), 7u);
}

TEST_F(GoogleAdsManagerTest, TheConsentStepAsksTheFormOnlyAfterAGoodUpdate) {
    Engine::Testing::LogCapture log;
    Init();
    sdk->consentUpdateError = "offline";
    Engine::Coroutine failed = google.StartCoroutine(google.IConsentInformation());
    Seconds(0.1f);
    EXPECT_FALSE(failed.IsRunning());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "ConsentInformation.Update:: offline"));
    // The form is requested only after an update without error, so the failed run leaves the count
    // at 0 and the good run below raises it to 1.
    EXPECT_EQ(sdk->consentForms, 0);

    sdk->consentUpdateError.clear();
    sdk->canRequestAds = true;
    Engine::Coroutine good = google.StartCoroutine(google.IConsentInformation());
    Seconds(0.1f);
    EXPECT_EQ(sdk->consentForms, 1);
    EXPECT_TRUE(google.canRequestAd);

    // The update now gets no answer at all, so only the step's own time limit can end it; 3.9 s
    // and 4.1 s bracket that limit.
    sdk->answerConsentUpdate = false;
    Engine::Coroutine silent = google.StartCoroutine(google.IConsentInformation());
    Seconds(3.9f);
    EXPECT_TRUE(silent.IsRunning());
    Seconds(0.2f);
    EXPECT_FALSE(silent.IsRunning()) << "gives up after 4 s";
}

}  // namespace
