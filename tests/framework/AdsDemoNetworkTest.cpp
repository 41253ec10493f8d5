// The demo ad network without the game: repeatable fill and revenue from the seed, loads that
// answer after their delay or fail without network, and shows that fail with no presenter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "framework/Services/Ads/Demo/DemoAdNetwork.h"
#include "framework/Services/Ads/Demo/DemoAdPresenter.h"
#include "framework/Services/Ads/Demo/DemoMediationSdk.h"

using namespace Corvane::Services;
using Format = MediationSdk::AdFormat;
using Result = DemoAdNetwork::LoadResult;

namespace {

// A scene stepped by hand supplies the time, and each load's answer is checked against the 0.5 s
// delay set here. The first test compares networks directly, by their sequence of answers and
// revenues; the other two put a network behind the mediation SDK and watch the events it raises.
// Internet reachability and the installed presenter are static state shared by the tests, so a
// test sets the one it depends on before it loads or shows anything.
ServiceSettings::DemoAds Settings(float fillRate, unsigned seed) {
    ServiceSettings::DemoAds demo;
    demo.loadDelaySeconds = 0.5f;
    demo.fillRate = fillRate;
    demo.seed = seed;
    return demo;
}

// The destructor puts reachability back to a local network, because the static value would
// otherwise stay unreachable for tests that run later.
class DemoAdNetworkTest : public ::testing::Test {
protected:
    ~DemoAdNetworkTest() override {
        Engine::Application::SetInternetReachability(
            Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // The answers of count loads, each after its delay.
    std::vector<Result> Loads(DemoAdNetwork& network, int count) {
        std::vector<Result> results;
        for (int i = 0; i < count; ++i) {
            // The callback holds results by reference, so a load has to be answered before this
            // method returns.
            network.Load([&](Result r) { results.push_back(r); });
            // 0.25 s is half the delay, so load i must still be open with only i answers in; the
            // 0.3 s step below brings the total to 0.55 s, just past the delay.
            scene.Step(0.25f);
            EXPECT_EQ(results.size(), static_cast<size_t>(i)) << "answered before the delay";
            scene.Step(0.3f);
        }
        return results;
    }
    Engine::Scene scene;
};

TEST_F(DemoAdNetworkTest, FillAndRevenueRepeatFromTheSeed) {
    auto a = std::make_shared<DemoAdNetwork>(Settings(0.5f, 3));
    auto b = std::make_shared<DemoAdNetwork>(Settings(0.5f, 3));
    std::vector<Result> first = Loads(*a, 20);
    // Both networks have made 20 loads by the end of this line, so the revenues compared below are
    // drawn from the same point of the two sequences.
    EXPECT_EQ(first, Loads(*b, 20));
    const auto filled = std::count(first.begin(), first.end(), Result::Filled);
    // A count of 4 to 16 out of 20 passes: enough to show that a rate of 0.5 mixes both answers
    // without fixing the exact split.
    EXPECT_GT(filled, 3);
    EXPECT_LT(filled, 17);
    for (int i = 0; i < 5; ++i) {
        const double revenue = a->NextRevenue();
        EXPECT_DOUBLE_EQ(revenue, b->NextRevenue());
        // Revenue stays within a tenth of 0.02, that is 0.018 to 0.022, with a tiny margin for
        // rounding at the ends.
        EXPECT_NEAR(revenue, 0.02, 0.002 + 1e-12);
    }
    // Rates of 1 and 0 leave nothing to chance, so every answer is known in advance.
    auto full = std::make_shared<DemoAdNetwork>(Settings(1.0f, 9));
    auto none = std::make_shared<DemoAdNetwork>(Settings(0.0f, 9));
    EXPECT_EQ(Loads(*full, 5), std::vector<Result>(5, Result::Filled));
    EXPECT_EQ(Loads(*none, 5), std::vector<Result>(5, Result::NoFill));
}

TEST_F(DemoAdNetworkTest, WithoutNetworkALoadFailsWithTheNoNetworkCode) {
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    // A fill rate of 1 rules out NoFill as the cause of the failure.
    auto sdk =
        std::make_shared<DemoMediationSdk>(std::make_shared<DemoAdNetwork>(Settings(1.0f, 1)));
    std::optional<MediationSdk::ErrorCode> error;
    sdk->Events(Format::Rewarded)
        .LoadFailed.Subscribe(
            [&](const std::string&, MediationSdk::ErrorCode code) { error = code; });
    sdk->LoadAd(Format::Rewarded, "unit");
    scene.Step(0.6f);
    EXPECT_EQ(error, std::optional<MediationSdk::ErrorCode>(MediationSdk::ErrorCode::NoNetwork));
    EXPECT_FALSE(sdk->IsAdReady(Format::Rewarded, "unit"));
}

TEST_F(DemoAdNetworkTest, WithoutAPresenterALoadedAdFailsToDisplay) {
    DemoAdPresenter::Install(nullptr);
    auto sdk =
        std::make_shared<DemoMediationSdk>(std::make_shared<DemoAdNetwork>(Settings(1.0f, 1)));
    // One list takes the entries of all three events, so the final comparison checks their order
    // as well as their presence.
    std::vector<std::string> seen;
    auto& events = sdk->Events(Format::Interstitial);
    events.Loaded.Subscribe([&](const MediationSdk::AdInfo&) { seen.push_back("loaded"); });
    events.Displayed.Subscribe([&](const MediationSdk::AdInfo&) { seen.push_back("displayed"); });
    events.DisplayFailed.Subscribe([&](const MediationSdk::AdInfo&, MediationSdk::ErrorCode c) {
        seen.push_back(MediationSdk::ErrorCodeName(c));
    });
    sdk->ShowAd(Format::Interstitial, "unit");  // nothing loaded yet
    sdk->LoadAd(Format::Interstitial, "unit");
    scene.Step(0.6f);
    ASSERT_TRUE(sdk->IsAdReady(Format::Interstitial, "unit"));
    sdk->ShowAd(Format::Interstitial, "unit");
    // The first entry comes from the show before the load, the last from the show without a
    // presenter; "displayed" must not appear at all.
    EXPECT_EQ(seen, (std::vector<std::string>{"FullscreenAdNotReady", "loaded", "DisplayFailed"}));
}

}  // namespace
