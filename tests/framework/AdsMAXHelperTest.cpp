// The mediation ad adapter over a scripted SDK: load retries with their growing delay, the
// interstitial and rewarded wait sequences, one result per request, and impressions.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "framework/Services/Ads/AdsMAXHelper.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "support/LogCapture.h"
#include "support/Managers.h"
#include "support/ScriptedMediationSdk.h"

using namespace Corvane::Services;
using Format = MediationSdk::AdFormat;
using OnShow = Engine::Testing::ScriptedMediationSdk::OnShow;
using Reward = std::optional<std::pair<bool, std::string>>;

namespace {

// The fixture runs the real helper over a scripted SDK. Its constructor subscribes to the close
// events and then calls Init, which sends one interstitial and one rewarded load; these stay open
// until a test answers them. From there a test sets how the SDK treats loads and shows, makes a
// request, steps the scene and checks the answers. Close events and rewarded answers go into one
// list, order, so their sequence can be compared. The SDK slot is declared before the helper, so
// it is filled first.
class AdsMAXHelperTest : public ::testing::Test {
protected:
    AdsMAXHelperTest() {
        helper.OnCloseRewardAds.Subscribe([this] { order.push_back("closed"); });
        helper.OnCloseInterstitialAds.Subscribe([this] { ++interstitialCloses; });
        helper.Init({"user", "key", "inter-unit", "reward-unit", "banner-unit"});
    }
    ~AdsMAXHelperTest() override {
        Engine::Application::SetInternetReachability(
            Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void Step(float seconds, float frame = 0.05f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame)
            scene.Step(frame);
    }
    AdsMAXHelper::FinishRewardedAds Into(Reward& into) {
        // The returned callback keeps a reference to into, so that variable must live until the
        // request is answered.
        return [this, &into](bool ok, const std::string& e) {
            order.push_back("answer");
            into = {ok, e};
        };
    }
    bool Logged(const std::string& name) const {
        // Searches every event sent since the service was made, so a match proves that the event
        // was sent but not when.
        for (const auto& e : AnalyticService::Instance()->SentEvents())
            if (e.name == name) return true;
        return false;
    }

    Engine::Scene scene;
    std::shared_ptr<Engine::Testing::ScriptedMediationSdk> sdk =
        std::make_shared<Engine::Testing::ScriptedMediationSdk>();
    ScopedSdk<MediationSdk> slot{sdk};
    AdsMAXHelper& helper = Engine::Testing::MakeManagers<AnalyticService, AdsMAXHelper>(scene);
    std::vector<std::string> order;
    int interstitialCloses = 0;
};

TEST_F(AdsMAXHelperTest, InitialisationSetsUpEveryFormatWithAnId) {
    EXPECT_EQ(sdk->userId, "user");
    EXPECT_EQ(sdk->sdkKey, "key");
    ASSERT_EQ(sdk->loads.size(), 2u);
    EXPECT_EQ(sdk->loads[0].format, Format::Interstitial);
    EXPECT_EQ(sdk->loads[1].format, Format::Rewarded);
    ASSERT_EQ(sdk->banners.size(), 1u);
    EXPECT_EQ(sdk->banners[0].adUnitId, "banner-unit");
    EXPECT_EQ(sdk->banners[0].position, MediationSdk::BannerPosition::BottomCenter);
    EXPECT_FLOAT_EQ(sdk->banners[0].width, 320.0f);
    // An alpha of 0 makes the banner's background fully transparent.
    EXPECT_FLOAT_EQ(sdk->banners[0].background.a, 0.0f);
    // A second load of a format under way is not sent.
    helper.LoadInterstitial();
    // The load sent by Init has had no answer yet, so the extra request is dropped and the count
    // stays at 1.
    EXPECT_EQ(sdk->Loads(Format::Interstitial), 1);
}

TEST_F(AdsMAXHelperTest, FailedLoadsRetryAfterGrowingDelaysAndASuccessStartsOver) {
    const struct {
        Format format;
        const char* logLine;
    } cases[] = {
        {Format::Interstitial, "Interstitial failed to load with error code: NoFill"},
        {Format::Rewarded, "Rewarded ad failed to load with error code: NoFill"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLine);
        Engine::Testing::LogCapture log;
        // Removes the start-up calls from the record, so that from here on only retries are
        // counted.
        sdk->loads.clear();
        sdk->onLoad = Engine::Testing::ScriptedMediationSdk::OnLoad::Fail;
        const float firstFailure = Engine::Time::RealtimeSinceStartup();
        sdk->AnswerLoad(c.format, false);  // the first load fails
        // The delays add up to 190 s, and the extra 0.5 s lets the seventh retry happen without
        // reaching the eighth, due 64 s after it.
        Step(2.0f + 4 + 8 + 16 + 32 + 64 + 64 + 0.5f);
        ASSERT_EQ(sdk->Loads(c.format), 7);
        std::vector<float> times;
        for (const auto& call : sdk->loads)
            if (call.format == c.format) times.push_back(call.time);
        // A retry can fire only on a frame, so a time may be off by one 0.05 s step plus rounding.
        EXPECT_NEAR(times[0] - firstFailure, 2.0f, 0.06f);
        const float expected[] = {4, 8, 16, 32, 64, 64};
        for (size_t i = 0; i + 1 < times.size(); ++i)
            EXPECT_NEAR(times[i + 1] - times[i], expected[i], 0.06f) << "retry " << i + 2;
        EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, c.logLine));

        // The eighth load succeeds; the next failure waits 2 s again.
        sdk->onLoad = Engine::Testing::ScriptedMediationSdk::OnLoad::Succeed;
        // The seventh retry was at about 190 s and the clock stands at 190.5 s, so 64.1 s more
        // passes the eighth, due at about 254 s.
        Step(64.1f);
        ASSERT_EQ(sdk->Loads(c.format), 8);
        sdk->onLoad = Engine::Testing::ScriptedMediationSdk::OnLoad::Fail;
        if (c.format == Format::Interstitial)
            helper.LoadInterstitial();
        else
            helper.LoadRewardedAd();
        // This is the ninth load, sent directly and failed by the script. The tenth must follow 2
        // s later, not 64 s, which shows that the success reset the count.
        const float failedAt = sdk->loads.back().time;
        Step(2.1f);
        ASSERT_EQ(sdk->Loads(c.format), 10);
        EXPECT_NEAR(sdk->loads.back().time - failedAt, 2.0f, 0.06f);
        sdk->onLoad = Engine::Testing::ScriptedMediationSdk::OnLoad::Succeed;
        // The tenth load failed as well, the second failure in a row, so its retry is due after 4
        // s.
        Step(4.1f);  // let the pending retry succeed before the next format
    }
    EXPECT_FLOAT_EQ(AdsMAXHelper::RetryDelaySeconds(1), 2.0f);
    // The delay doubles with each attempt, 2 to the power of the attempt, and stops growing at the
    // sixth: attempt 40 also gives 64 s.
    EXPECT_FLOAT_EQ(AdsMAXHelper::RetryDelaySeconds(6), 64.0f);
    EXPECT_FLOAT_EQ(AdsMAXHelper::RetryDelaySeconds(40), 64.0f);
}

TEST_F(AdsMAXHelperTest, AnInterstitialNotReadyGivesUpAfterMoreThanOneSecondOfFrames) {
    // A load still under way would swallow the request made by ShowInterstitial, and the count of
    // 2 below could not be reached.
    sdk->AnswerLoad(Format::Interstitial, false);  // the start-up load is over
    std::vector<bool> answers;
    helper.ShowInterstitial([&](bool closed) { answers.push_back(closed); });
    EXPECT_TRUE(Logged("af_inters_logicgame"));
    EXPECT_EQ(sdk->Loads(Format::Interstitial), 2);  // the sequence asked for one
    // Quarter seconds are exact in binary, so four frames add up to exactly 1 s. The fifth frame,
    // at 1.25 s, is the first one over the limit.
    for (int i = 0; i < 4; ++i)
        scene.Step(0.25f);
    EXPECT_TRUE(answers.empty()) << "exactly one second is not more than the limit";
    scene.Step(0.25f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(helper.isInterstitalLoading);
    Step(3.0f);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AdsMAXHelperTest, AClosedInterstitialAnswersTrueOnceAndLoadsTheNext) {
    sdk->ready[Format::Interstitial] = true;
    sdk->AnswerLoad(Format::Interstitial, true);
    std::vector<bool> answers;
    helper.ShowInterstitial([&](bool closed) { answers.push_back(closed); });
    // A ready ad is shown inside the call, with no frame in between.
    ASSERT_EQ(sdk->shows.size(), 1u);
    EXPECT_TRUE(Logged("af_inters_successfullyloaded"));
    sdk->Displayed(Format::Interstitial);
    EXPECT_TRUE(Logged("af_inters_displayed"));
    EXPECT_TRUE(answers.empty());
    sdk->Hidden(Format::Interstitial);
    sdk->Hidden(Format::Interstitial);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The close event is raised for both hidden events, while the request's callback is used up by
    // the first.
    EXPECT_EQ(interstitialCloses, 2);
    // The start-up load plus one more: the first hidden event sends the next load, and the second
    // finds it under way.
    EXPECT_EQ(sdk->Loads(Format::Interstitial), 2);

    // A display failure answers false, once, and loads again.
    sdk->AnswerLoad(Format::Interstitial, true);
    helper.ShowInterstitial([&](bool closed) { answers.push_back(closed); });
    sdk->DisplayFailed(Format::Interstitial);
    // The failure has already answered this request, so the hidden event that follows adds neither
    // an answer nor a load.
    sdk->Hidden(Format::Interstitial);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(sdk->Loads(Format::Interstitial), 3);
}

TEST_F(AdsMAXHelperTest, ARewardedRequestWithoutNetworkClosesThenAnswersWithoutALoad) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    // Ends the start-up load first; if it were still open, a load wrongly sent by the request
    // would be dropped and the unchanged count would prove nothing.
    sdk->AnswerLoad(Format::Rewarded, false);
    const int loads = sdk->Loads(Format::Rewarded);
    Reward reward;
    helper.ShowRewardedAd(Into(reward));
    // No scene step is needed: without network the close event and then the answer arrive within
    // the call.
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "answer"}));
    EXPECT_EQ(reward, std::make_optional(std::make_pair(false, std::string("NotReachable"))));
    EXPECT_EQ(sdk->Loads(Format::Rewarded), loads);
    EXPECT_TRUE(Logged("af_rewarded_logicgame"));
}

TEST_F(AdsMAXHelperTest, ARewardedRequestTimesOutAfterFiveSeconds) {
    Reward reward;
    helper.ShowRewardedAd(Into(reward));
    // Twenty frames of 0.25 s make exactly 5 s, which is not yet over the limit; the next frame,
    // at 5.25 s, times out.
    Step(5.0f, 0.25f);
    EXPECT_FALSE(reward);
    scene.Step(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "answer"}));
    EXPECT_EQ(reward, std::make_optional(std::make_pair(false, std::string("TimeOut"))));
    EXPECT_FALSE(helper.isRewardLoading);
}

TEST_F(AdsMAXHelperTest, EveryRewardedOutcomeAnswersOnceAndLoadsTheNext) {
    const struct {
        OnShow show;
        bool success;
        const char* error;
    } cases[] = {
        {OnShow::PlayThrough, true, ""},
        {OnShow::CloseBeforeReward, false, "ClosedBeforeReward"},
        {OnShow::FailDisplay, false, "DisplayFailed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        order.clear();
        sdk->onShow = c.show;
        // Answers the load left open by Init or by the previous case, so each case starts with a
        // loaded ad.
        sdk->AnswerLoad(Format::Rewarded, true);
        const int loads = sdk->Loads(Format::Rewarded);
        int calls = 0;
        Reward reward;
        helper.ShowRewardedAd([&](bool ok, const std::string& e) {
            ++calls;
            reward = {ok, e};
        });
        sdk->Hidden(Format::Rewarded);  // a stray late event reaches nobody
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(reward, std::make_optional(std::make_pair(c.success, std::string(c.error))));
        // This test's callback does not write to order, so an entry can only come from the close
        // event.
        EXPECT_FALSE(order.empty()) << "the closed event is raised";
        // One new load per request, even though the stray hidden event arrived as well.
        EXPECT_EQ(sdk->Loads(Format::Rewarded), loads + 1);
        EXPECT_FALSE(helper.HasPendingRewarded());
    }
}

TEST_F(AdsMAXHelperTest, PaidImpressionsCarryTheAdAndTheFormat) {
    std::vector<ImpressionData> paid;
    helper.OnImpression.Subscribe([&](const ImpressionData& d) { paid.push_back(d); });
    sdk->countryCode = "VN";
    // The script now plays ads through without further answers, so both requests below finish
    // without a scene step and their impressions arrive in call order, rewarded first.
    sdk->AlwaysPlay();
    helper.ShowRewardedAd([](bool, const std::string&) {});
    helper.ShowInterstitial([](bool) {});
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].AdFormat, "video_reward");
    EXPECT_EQ(paid[1].AdFormat, "interstitial");
    EXPECT_EQ(paid[0].CountryCode, "VN");
    EXPECT_EQ(paid[0].NetworkName, "ScriptedNetwork");
    EXPECT_EQ(paid[0].AdUnitIdentifier, "reward-unit");
    EXPECT_EQ(paid[1].AdUnitIdentifier, "inter-unit");
    EXPECT_EQ(paid[0].Placement, "scripted_placement");
    EXPECT_DOUBLE_EQ(paid[0].Revenue, 0.05);
    EXPECT_EQ(paid[0].AdPlatform, "Applovin");
}

}  // namespace
