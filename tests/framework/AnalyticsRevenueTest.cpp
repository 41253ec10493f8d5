// Revenue of paid impressions: the two realtime events, and the threshold event that fires when
// the accumulated revenue of a format reaches 1 or a new calendar day has begun.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <variant>

#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/Analytics/AnalyticsClock.h"
#include "framework/Services/Analytics/AppsFlyerService.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "support/LogCapture.h"
#include "support/Managers.h"
#include "tests/framework/AnalyticsFixture.h"

using namespace Corvane::Services;
using Corvane::Services::ScriptedAnalyticsSdk;
using Corvane::Testing::AnalyticsFixture;
using Corvane::Testing::LocalTime;
using Corvane::Testing::Names;
using Engine::PlayerPrefs;

namespace {

class AnalyticsRevenueTest : public AnalyticsFixture {
protected:
    // What the ad helper does for every paid impression.
    void Impression(double revenue, const std::string& format = "interstitial") {
        // The defaults describe one interstitial impression. Both senders get the same data, the
        // realtime one first, which is why ad_impression comes first in the recorded events.
        ImpressionData data;
        data.CountryCode = "VN";
        data.NetworkName = "demo";
        data.AdUnitIdentifier = "unit";
        data.Placement = "next_level";
        data.Revenue = revenue;
        data.AdFormat = format;
        analytics.SendEventRealtime(data);
        analytics.SendEventThreshold(data);
    }
    // The threshold events the analytics SDK got, with their "value".
    std::vector<double> ThresholdValues() const {
        // Expects the value to be stored as a double; std::get throws for any other type, which
        // fails the test.
        std::vector<double> values;
        for (const ScriptedAnalyticsSdk::Event& e : analyticsSdk->events) {
            if (e.name != "ad_impression_threshold") continue;
            for (const auto& [key, value] : e.parameters)
                if (key == "value") values.push_back(std::get<double>(value));
        }
        return values;
    }

    // Needs the base class's scene, which is built before this member.
    AnalyticService& analytics =
        Engine::Testing::MakeManagers<FirebaseManager, AppsFlyerService, AnalyticService>(scene);
};

TEST_F(AnalyticsRevenueTest, ImpressionsAccumulateUntilTheTotalReachesOne) {
    // 0.4 and 0.4 make 0.8, which is below 1 and is just stored. The next 0.3 brings the total to
    // 1.1, and the event carries that whole sum, not 1 and not the last revenue. The stored total
    // then starts again from 0.
    Impression(0.4);
    Impression(0.4);
    EXPECT_TRUE(ThresholdValues().empty());
    // The total is kept as a float, so sums are compared with a tolerance.
    EXPECT_NEAR(PlayerPrefs::GetFloat(AnalyticService::RevenueKey("interstitial")), 0.8, 1e-6);

    Impression(0.3);
    ASSERT_EQ(ThresholdValues().size(), 1u);
    EXPECT_NEAR(ThresholdValues()[0], 1.1, 1e-6);
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(PlayerPrefs::GetFloat(AnalyticService::RevenueKey("interstitial"), -1.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString(AnalyticService::RevenueDateKey("interstitial")),
              AnalyticsClock::LocalText(now));

    // Realtime events go to analytics only, twice per impression; the threshold to both, with
    // its parameters in order and as text on attribution.
    int realtime = 0;
    // Each match adds 1, so three impressions with two realtime events each give 6.
    for (const auto& name : Names(analyticsSdk->events))
        realtime += name == "ad_impression" || name == "ad_impression_abi";
    EXPECT_EQ(realtime, 6);
    ASSERT_EQ(Names(attributionSdk->events), std::vector<std::string>{"ad_impression_threshold"});
    const auto& sent = attributionSdk->events[0].parameters;
    EXPECT_EQ(sent.at("ad_platform"), "Applovin");
    EXPECT_EQ(sent.at("currency"), "USD");
    EXPECT_EQ(sent.at("placement"), "next_level");
    // The sum has been through a float and its text may carry further digits, so just the first
    // three characters are compared.
    EXPECT_EQ(sent.at("value").substr(0, 3), "1.1");
    const auto& first = analyticsSdk->events[0];
    ASSERT_EQ(first.name, "ad_impression");
    std::vector<std::string> keys;
    for (const auto& [key, value] : first.parameters)
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "currency",
                                        "value", "placement", "country_code", "ad_format"}));
    // The realtime event writes the platform in lower case, the threshold event with a capital A.
    // The two spellings are separate values and cannot share one constant.
    EXPECT_EQ(std::get<std::string>(first.parameters[0].second), "applovin");
}

TEST_F(AnalyticsRevenueTest, ANewDayOrAnUnreadableDateMakesTheThresholdDue) {
    struct Case {
        const char* what;
        std::optional<std::string> storedDate;  // none: never stored
        AnalyticsClock::TimePoint at;
        bool fires;
        bool unreadable;
    };
    const std::string lastEvent = AnalyticsClock::LocalText(LocalTime(2026, 12, 23, 12));
    // The calendar day decides, not the hours elapsed: 23:59 is almost twelve hours after the noon
    // event and does not fire, while 00:01 is two minutes later and does. A date that cannot be
    // read counts as due, and that includes text of the right shape naming 31 February.
    const Case cases[] = {
        {"never fired: now is assumed", std::nullopt, LocalTime(2026, 12, 23, 12), false, false},
        {"later the same day", lastEvent, LocalTime(2026, 12, 23, 23, 59), false, false},
        {"just after midnight", lastEvent, LocalTime(2026, 12, 24, 0, 1), true, false},
        {"days later", lastEvent, LocalTime(2027, 1, 2, 9), true, false},
        {"not a date", std::string("23.12.2026 nonsense"), LocalTime(2026, 12, 23, 12), true, true},
        {"no such day", std::string("02/31/2026 10:00:00"), LocalTime(2026, 12, 23, 12), true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the revenue and date left by the case before, which would otherwise add to this
        // one's total.
        PlayerPrefs::DeleteAll();
        analyticsSdk->events.clear();
        if (c.storedDate)
            PlayerPrefs::SetString(AnalyticService::RevenueDateKey("interstitial"), *c.storedDate);
        // Another format's date says nothing about this one.
        PlayerPrefs::SetString(AnalyticService::RevenueDateKey("video_reward"), "garbage");
        // The fixture's clock reads this variable at each call, so it has to change before the
        // impression is sent.
        now = c.at;
        Engine::Testing::LogCapture log;
        // One hundredth is far below the threshold of 1, so when the event fires it can only be
        // because of the date.
        Impression(0.01);
        if (c.fires) {
            ASSERT_EQ(ThresholdValues().size(), 1u);
            EXPECT_NEAR(ThresholdValues()[0], 0.01, 1e-6);
        } else {
            EXPECT_TRUE(ThresholdValues().empty());
            EXPECT_NEAR(PlayerPrefs::GetFloat(AnalyticService::RevenueKey("interstitial")), 0.01,
                        1e-6);
        }
        // Checked in both directions: a readable or missing date must stay silent. The other
        // format's "garbage" would show up here if it were read.
        EXPECT_EQ(log.Mentions("is not a date"), c.unreadable);
    }
}

}  // namespace
