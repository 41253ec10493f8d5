// Ad orchestration over a scripted mediation SDK: the no-ads flag and the developer switch, the
// interstitial cooldown, the loading overlay around rewarded videos, one answer per request,
// and the banner wish kept across full-screen ads and the background.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/Ads/AdsMAXHelper.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Ads/GoogleAdsManager.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "support/Managers.h"
#include "support/ScriptedMediationSdk.h"
#include "support/ScriptedMobileAdsSdk.h"
#include "support/StubScreens.h"
#include "support/TempDir.h"

using Corvane::GUI::GUIManagerBase;
using Corvane::GUI::GUIName;
using namespace Corvane::Services;
using Format = MediationSdk::AdFormat;
using Reward = std::optional<std::pair<bool, std::string>>;

namespace {

// Drives AdsManager against scripted SDKs placed in the mediation and mobile-ads slots. A test
// sets a flag or a preference, makes a request, then plays the SDK's part through calls on max
// such as Displayed, Reward, Hidden or DisplayFailed. Answers come back through callbacks into
// locals, while the fixture's counters record how often the game hooks stopped and resumed the
// music. Cooldowns and waits advance by stepping the scene, so long intervals pass without real
// waiting.
constexpr float kFrame = 1.0f / 60.0f;

class AdsManagerTest : public ::testing::Test {
protected:
    // The managers already exist when this body runs, because members are built first. The hooks
    // go in before Init and read the fixture's fields when called, so a test can change noAds or
    // remoteInterval midway without installing them again.
    AdsManagerTest() {
        Engine::Application::SetDataDir(data_.path());
        Engine::PlayerPrefs::Reset();
        Engine::Testing::InstallStubScreens();
        AdsManager::GameHooks hooks;
        hooks.isNoAds = [this] { return noAds; };
        hooks.stopMusic = [this] { ++musicStops; };
        hooks.resumeMusic = [this] { ++musicResumes; };
        hooks.remoteAdsInterval = [this] { return remoteInterval; };
        AdsManager::SetGameHooks(std::move(hooks));
        ads.Init("key", "reward", "interstitial", "banner", "user");
    }
    // The hooks capture this fixture and are held statically, so they must be cleared before it
    // goes away. Reachability is put back here too, since it is shared by the process and one test
    // switches it off.
    ~AdsManagerTest() override {
        AdsManager::SetGameHooks({});
        Engine::PlayerPrefs::Reset();
        Engine::Application::SetDataDir({});
        Engine::Application::SetInternetReachability(
            Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Converts seconds to whole frames, rounding to the nearest: 1.1 s is 66 steps and 29 s is
    // 1740. Without the 0.5, a quotient just below a whole number would lose a frame.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i)
            scene.Step(kFrame);
    }
    bool Overlay() const {
        return GUIManagerBase::Instance()->IsShowed(GUIName::GUI_LoadingAdsScreenHandler);
    }
    bool Banner() const { return GoogleAdsManager::Instance()->isBannerShown; }
    // The callback writes through a reference, so the Reward passed in must outlive the request.
    // An empty Reward means no answer yet. A later answer overwrites an earlier one, so tests that
    // care about the number of calls keep a counter instead.
    AdsManager::RewardCallback Into(Reward& into) {
        return [&into](bool ok, const std::string& e) { into = {ok, e}; };
    }

    Engine::Testing::TempDir data_;
    Engine::Scene scene;
    // Kept under its scripted type so that tests can steer it; the slot below holds the same
    // object.
    std::shared_ptr<Engine::Testing::ScriptedMediationSdk> max =
        std::make_shared<Engine::Testing::ScriptedMediationSdk>();
    ScopedSdk<MediationSdk> maxSlot{max};
    ScopedSdk<MobileAdsSdk> mobileSlot{std::make_shared<Engine::Testing::ScriptedMobileAdsSdk>()};
    // Declared after both slots, so the scripted SDKs are in place before any manager is created.
    // AdsManager stands last in the list and is the one bound here.
    AdsManager& ads =
        Engine::Testing::MakeManagers<AnalyticService, AdsMAXHelper, GoogleAdsManager, AdsManager>(
            scene);
    bool noAds = false;
    int remoteInterval = 30;
    int musicStops = 0;
    int musicResumes = 0;
};

TEST_F(AdsManagerTest, InitHandsTheKeysToTheMediationSdk) {
    EXPECT_EQ(max->sdkKey, "key");
    EXPECT_EQ(max->userId, "user");
    // The loads do not follow the order of Init's arguments: the interstitial is requested first,
    // although the reward id is passed before it.
    ASSERT_EQ(max->loads.size(), 2u);  // the first load of each full-screen format
    EXPECT_EQ(max->loads[0].adUnitId, "interstitial");
    EXPECT_EQ(max->loads[1].adUnitId, "reward");
    ads.Init("other", "r", "i", "b", "u");  // once only
    EXPECT_EQ(max->initializeCalls, 1);
}

TEST_F(AdsManagerTest, TheCooldownCountsFromStartAndRestartsOnlyWhenAnInterstitialCloses) {
    Seconds(29.0f);
    EXPECT_FALSE(ads.CheckAdsTime());
    // 29.0 + 1.1 gives 30.1 s against an interval of 30. The spare 0.1 s, six frames, keeps
    // rounding in the summed frame times from deciding the result.
    Seconds(1.1f);
    EXPECT_TRUE(ads.CheckAdsTime());
    EXPECT_FLOAT_EQ(ads.TimeIntervalAds, 30.0f);

    // A failed interstitial (no ad within the wait) leaves the ad due.
    std::optional<bool> answer;
    ads.ShowInterstitialAds([&](bool ok) { answer = ok; }, "next_level");
    // Nothing is ready in the script, so the request waits for an ad; 1.2 s is enough for that
    // wait to run out and answer false.
    Seconds(1.2f);
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_TRUE(ads.CheckAdsTime());
    EXPECT_EQ(musicStops, 1);

    // From here the script plays an ad to its end inside the call, so the answer and the closed
    // state are checked without stepping a frame.
    max->AlwaysPlay();
    ads.ShowInterstitialAds([&](bool ok) { answer = ok; }, "next_level");
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_FALSE(ads.AdsShowing);
    EXPECT_FALSE(ads.CheckAdsTime());
    remoteInterval = 5;  // the remote value is read on every check
    // 5.1 s passes only the new interval of 5. Under the earlier 30 the ad would not be due, so
    // this shows the changed value in use.
    Seconds(5.1f);
    EXPECT_TRUE(ads.CheckAdsTime());
}

TEST_F(AdsManagerTest, TheNoAdsFlagSkipsInterstitialsAndBannersButNotRewardedVideos) {
    noAds = true;
    max->AlwaysPlay();
    // Goes past the 30 s cooldown first, so that an ad is due and the false result below can only
    // come from the skipped request restarting the count.
    Seconds(40.0f);
    std::optional<bool> answer;
    ads.ShowInterstitialAds([&](bool ok) { answer = ok; }, "restart_level");
    // A skipped interstitial answers true although nothing was shown, so a caller cannot read true
    // as proof that an ad played.
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_TRUE(max->shows.empty());
    EXPECT_FALSE(ads.CheckAdsTime());  // counted as if one had played

    ads.ShowBannerAds();
    // The wish is recorded even though no banner appears; the wish and the visible banner are
    // separate states.
    EXPECT_TRUE(ads.isShowBannerAds);
    EXPECT_FALSE(Banner());

    Reward reward;
    ads.ShowRewardVideoAds(Into(reward), "gameplay_addmove");
    EXPECT_EQ(reward, std::make_optional(std::make_pair(true, std::string())));
    EXPECT_EQ(max->shows.size(), 1u);
}

TEST_F(AdsManagerTest, AdsSwitchedOffGrantRewardsWithoutTheOverlay) {
    // Written after Init has run, so the switch has to be honoured at the time of the request.
    Engine::PlayerPrefs::SetInt(AdsManager::kEnableAdsKey, 0);
    max->AlwaysPlay();
    Reward reward;
    ads.ShowRewardVideoAds(Into(reward), "gameplay_revive", {"detail"});
    // Here the text accompanies a success, so it is not only an error message: callers must decide
    // by the bool.
    EXPECT_EQ(reward, std::make_optional(std::make_pair(true, std::string("By_GameConfig"))));
    EXPECT_TRUE(max->shows.empty());
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(musicStops, 0);
    // The placement and its detail are recorded even though no ad plays, and both AdsManager and
    // AnalyticService must hold the same pair.
    EXPECT_EQ(ads.CurrentVideoAdsPlacement(), "gameplay_revive");
    EXPECT_EQ(ads.CurrentDetailPlacement(), "detail");
    EXPECT_EQ(AnalyticService::Instance()->CurrentVideoAdsPlacement, "gameplay_revive");
    EXPECT_EQ(AnalyticService::Instance()->CurrentDetailPlacement, "detail");

    std::optional<bool> answer;
    ads.ShowInterstitialAds([&](bool ok) { answer = ok; }, "next_level");
    EXPECT_EQ(answer, std::optional<bool>(true));
}

TEST_F(AdsManagerTest, ARewardedVideoCoversTheGameAndTheBannerComesBackOnlyIfWanted) {
    ads.ShowBannerAds();
    ASSERT_TRUE(Banner());
    max->ready[Format::Rewarded] = true;
    Reward reward;
    ads.ShowRewardVideoAds(Into(reward), "reward_claimX2");
    EXPECT_TRUE(Overlay());
    EXPECT_TRUE(ads.AdsShowing);
    EXPECT_FALSE(Banner());
    EXPECT_EQ(musicStops, 1);
    max->Displayed(Format::Rewarded);
    max->Reward();
    // The reward is answered as soon as the SDK grants it, while the video is still open. The
    // overlay is gone and the music back by then, but AdsShowing stays set until Hidden, which is
    // also when the banner may return.
    EXPECT_EQ(reward, std::make_optional(std::make_pair(true, std::string())));
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(musicResumes, 1);
    max->Hidden(Format::Rewarded);
    EXPECT_FALSE(ads.AdsShowing);
    EXPECT_EQ(musicResumes, 1);  // the cover closed once
    EXPECT_TRUE(Banner());

    // Withdraws the wish before the second video, so closing that video has no banner to bring
    // back.
    ads.HideBannerAds();
    ads.ShowRewardVideoAds(Into(reward), "reward_claimX2");
    // No Displayed or Reward comes before this, so Hidden alone must answer the request, with
    // false, and remove the overlay.
    max->Hidden(Format::Rewarded);  // closed before the reward
    EXPECT_EQ(reward, std::make_optional(std::make_pair(false, std::string("ClosedBeforeReward"))));
    EXPECT_FALSE(Banner());
    EXPECT_FALSE(Overlay());
}

TEST_F(AdsManagerTest, ADisplayFailureEndsTheRequestOnceAndNoEarlierCallbackHearsLaterNews) {
    max->ready[Format::Rewarded] = true;
    // A counter is needed because a second call would only overwrite the optional and go
    // unnoticed.
    int firstCalls = 0;
    Reward first;
    ads.ShowRewardVideoAds(
        [&](bool ok, const std::string& e) {
            ++firstCalls;
            first = {ok, e};
        },
        "gameplay_skip");
    ASSERT_TRUE(Overlay());
    max->DisplayFailed(Format::Rewarded);
    EXPECT_EQ(first, std::make_optional(std::make_pair(false, std::string("DisplayFailed"))));
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(ads.AdsShowing);

    // Runs a full successful sequence after the failure: each of its events must reach this
    // callback, and firstCalls must still be 1 at the end.
    Reward second;
    ads.ShowRewardVideoAds(Into(second), "gameplay_revive");
    max->Displayed(Format::Rewarded);
    max->Reward();
    max->Hidden(Format::Rewarded);
    EXPECT_EQ(second, std::make_optional(std::make_pair(true, std::string())));
    EXPECT_EQ(firstCalls, 1);
}

TEST_F(AdsManagerTest, OfflineARewardedVideoFailsNotReachableAndALateAnswerIsDropped) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    // Taken before the request so that the comparison below shows an offline request does not even
    // ask the SDK for a load.
    const size_t loads = max->loads.size();
    Reward reward;
    ads.ShowRewardVideoAds(Into(reward), "booster_ads");
    EXPECT_EQ(reward, std::make_optional(std::make_pair(false, std::string("NotReachable"))));
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(ads.AdsShowing);
    EXPECT_EQ(max->loads.size(), loads);
    Engine::Application::SetInternetReachability(
        Engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    // A second request joins a first that never answered: only the newer screen hears.
    max->ready[Format::Rewarded] = true;
    int first = 0, second = 0;
    ads.ShowRewardVideoAds([&](bool, const std::string&) { ++first; }, "booster_ads");
    ads.ShowRewardVideoAds([&](bool, const std::string&) { ++second; }, "gameplay_skip");
    // The second request starts no second show; it takes over the one already running. The
    // replaced callback is dropped, not answered with false, so first stays 0 when the reward
    // arrives.
    EXPECT_EQ(max->shows.size(), 1u);
    EXPECT_TRUE(Overlay());
    max->Reward();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Overlay());
}

TEST_F(AdsManagerTest, TheBackgroundDestroysTheBannerAndTheReturnBringsItBack) {
    ads.ShowBannerAds();
    ads.OnApplicationPause(true);
    // Asks for the view itself, since a hidden banner and a destroyed one would both read as not
    // shown.
    EXPECT_FALSE(GoogleAdsManager::Instance()->HasBannerView());
    ads.OnApplicationPause(false);
    EXPECT_TRUE(Banner());
    EXPECT_TRUE(GoogleAdsManager::Instance()->HasBannerView());
    // The same round trip with the wish withdrawn: returning to the foreground restores a banner
    // only if one is still wanted.
    ads.HideBannerAds();
    ads.OnApplicationPause(true);
    ads.OnApplicationPause(false);
    EXPECT_FALSE(Banner());
}

}  // namespace
