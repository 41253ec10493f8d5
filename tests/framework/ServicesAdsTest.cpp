// Ad orchestration without an ad network: the no-ads flag and the developer switch, the
// interstitial cooldown, the loading overlay around rewarded videos, and the banner wish kept
// across full-screen ads and the background.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Ads/GoogleAdsManager.h"
#include "support/StubScreens.h"
#include "support/TempDir.h"

using Corvane::GUI::GUIManagerBase;
using Corvane::GUI::GUIName;
using namespace Corvane::Services;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AdsManagerTest : public ::testing::Test {
protected:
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
    ~AdsManagerTest() override {
        AdsManager::SetGameHooks({});
        Engine::PlayerPrefs::Reset();
        Engine::Application::SetDataDir({});
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i)
            scene.Step(kFrame);
    }
    bool Overlay() const {
        return GUIManagerBase::Instance()->IsShowed(GUIName::GUI_LoadingAdsScreenHandler);
    }
    bool Banner() const { return GoogleAdsManager::Instance()->isBannerShown; }

    Engine::Testing::TempDir data_;
    Engine::Scene scene;
    AdsManager& ads = *AdsManager::Instance();
    bool noAds = false;
    int remoteInterval = 30;
    int musicStops = 0;
    int musicResumes = 0;
};

TEST_F(AdsManagerTest, TheCooldownCountsFromStartAndRestartsOnlyWhenAnInterstitialCloses) {
    Seconds(29.0f);
    EXPECT_FALSE(ads.CheckAdsTime());
    Seconds(1.1f);
    EXPECT_TRUE(ads.CheckAdsTime());
    EXPECT_FLOAT_EQ(ads.TimeIntervalAds, 30.0f);

    // A failed interstitial (no network behind the offline adapter) leaves the ad due.
    std::optional<bool> answer;
    ads.ShowInterstitialAds([&](bool ok) { answer = ok; }, "next_level");
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_TRUE(ads.CheckAdsTime());
    EXPECT_EQ(musicStops, 1);

    ads.interstitialAdapter = [](const std::string&, AdsManager::InterstitialCallback done) {
        done(true);
    };
    ads.ShowInterstitialAds([&](bool ok) { answer = ok; }, "next_level");
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_FALSE(ads.AdsShowing);
    EXPECT_FALSE(ads.CheckAdsTime());
    remoteInterval = 5;  // the remote value is read on every check
    Seconds(5.1f);
    EXPECT_TRUE(ads.CheckAdsTime());
}

TEST_F(AdsManagerTest, TheNoAdsFlagSkipsInterstitialsAndBannersButNotRewardedVideos) {
    noAds = true;
    bool adapterAsked = false;
    ads.interstitialAdapter = [&](const std::string&, AdsManager::InterstitialCallback done) {
        adapterAsked = true;
        done(true);
    };
    Seconds(40.0f);
    std::optional<bool> answer;
    ads.ShowInterstitialAds([&](bool ok) { answer = ok; }, "restart_level");
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_FALSE(adapterAsked);
    EXPECT_FALSE(ads.CheckAdsTime());  // counted as if one had played

    ads.ShowBannerAds();
    EXPECT_TRUE(ads.isShowBannerAds);
    EXPECT_FALSE(Banner());

    std::optional<std::pair<bool, std::string>> reward;
    ads.rewardAdapter = [](const std::string&, AdsManager::RewardCallback done) { done(true, ""); };
    ads.ShowRewardVideoAds(
        [&](bool ok, const std::string& e) {
            reward = {ok, e};
        },
        "gameplay_addmove");
    ASSERT_TRUE(reward);
    EXPECT_TRUE(reward->first);
    EXPECT_EQ(reward->second, "");
}

TEST_F(AdsManagerTest, AdsSwitchedOffGrantRewardsWithoutTheOverlay) {
    Engine::PlayerPrefs::SetInt(AdsManager::kEnableAdsKey, 0);
    bool overlaySeen = false;
    ads.rewardAdapter = [&](const std::string&, AdsManager::RewardCallback) { overlaySeen = true; };
    std::optional<std::pair<bool, std::string>> reward;
    ads.ShowRewardVideoAds(
        [&](bool ok, const std::string& e) {
            reward = {ok, e};
        },
        "gameplay_revive", {"detail"});
    ASSERT_TRUE(reward);
    EXPECT_EQ(*reward, std::make_pair(true, std::string("By_GameConfig")));
    EXPECT_FALSE(overlaySeen);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(musicStops, 0);
    EXPECT_EQ(ads.CurrentVideoAdsPlacement(), "gameplay_revive");
    EXPECT_EQ(ads.CurrentDetailPlacement(), "detail");

    std::optional<bool> answer;
    ads.ShowInterstitialAds([&](bool ok) { answer = ok; }, "next_level");
    EXPECT_EQ(answer, std::optional<bool>(true));
}

TEST_F(AdsManagerTest, ARewardedVideoCoversTheGameAndTheBannerComesBackOnlyIfWanted) {
    ads.ShowBannerAds();
    ASSERT_TRUE(Banner());
    AdsManager::RewardCallback pending;
    ads.rewardAdapter = [&](const std::string&, AdsManager::RewardCallback done) {
        pending = std::move(done);
    };
    std::optional<std::pair<bool, std::string>> reward;
    ads.ShowRewardVideoAds(
        [&](bool ok, const std::string& e) {
            reward = {ok, e};
        },
        "reward_claimX2");
    EXPECT_TRUE(Overlay());
    EXPECT_TRUE(ads.AdsShowing);
    EXPECT_FALSE(Banner());
    EXPECT_EQ(musicStops, 1);
    pending(true, "");
    EXPECT_EQ(reward, std::make_optional(std::make_pair(true, std::string())));
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(ads.AdsShowing);
    EXPECT_EQ(musicResumes, 1);
    EXPECT_TRUE(Banner());

    ads.HideBannerAds();
    ads.ShowRewardVideoAds(
        [&](bool ok, const std::string& e) {
            reward = {ok, e};
        },
        "reward_claimX2");
    pending(false, "TimeOut");
    EXPECT_EQ(reward, std::make_optional(std::make_pair(false, std::string("TimeOut"))));
    EXPECT_FALSE(Banner());
}

TEST_F(AdsManagerTest, OfflineARewardedVideoFailsNotReachableAndALateAnswerIsDropped) {
    std::optional<std::pair<bool, std::string>> reward;
    ads.ShowRewardVideoAds([&](bool ok, const std::string& e) { reward = {ok, e}; }, "booster_ads");
    EXPECT_EQ(reward, std::make_optional(std::make_pair(false, std::string("NotReachable"))));
    EXPECT_FALSE(Overlay());

    // A second request replaces a first that never answered: the first's late answer is lost.
    std::vector<AdsManager::RewardCallback> pending;
    ads.rewardAdapter = [&](const std::string&, AdsManager::RewardCallback done) {
        pending.push_back(std::move(done));
    };
    int first = 0, second = 0;
    ads.ShowRewardVideoAds([&](bool, const std::string&) { ++first; }, "booster_ads");
    ads.ShowRewardVideoAds([&](bool, const std::string&) { ++second; }, "gameplay_skip");
    ASSERT_EQ(pending.size(), 2u);
    pending[0](true, "");
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(Overlay());
    pending[1](true, "");
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Overlay());
}

TEST_F(AdsManagerTest, TheBackgroundDestroysTheBannerAndTheReturnBringsItBack) {
    ads.ShowBannerAds();
    ads.OnApplicationPause(true);
    EXPECT_FALSE(GoogleAdsManager::Instance()->hasBannerView);
    ads.OnApplicationPause(false);
    EXPECT_TRUE(Banner());
    ads.HideBannerAds();
    ads.OnApplicationPause(true);
    ads.OnApplicationPause(false);
    EXPECT_FALSE(Banner());
}

}  // namespace
