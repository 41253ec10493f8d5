// Reading the remote configuration text into its record: names in any case, nested records
// replaced whole, the update rules by version, the built-ins from the service settings, the
// shipped text, and choosing a value by version.
#include <gtest/gtest.h>

#include <string>

#include "engine/App/Application.h"
#include "engine/App/TextAssets.h"
#include "engine/Core/Scene.h"
#include "framework/Services/RemoteConfig/FirebaseConfigReader.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace Corvane::Services;

namespace {

// Covers the way from a configuration text to a FirebaseConfig. Parse gives the text to a
// FirebaseManager in a short-lived scene as its defaults and lets ParseConfig read it; text that
// cannot be read yields the built-in record. The built-ins come from the shared ServiceSettings
// when a record is constructed, so tests that change the settings or the assets path must restore
// them. The ConfigByVersion tests need neither manager nor scene and work on plain lists of
// entries.
FirebaseConfig Parse(const std::string& text) {
    Engine::Scene scene;
    FirebaseManager& remote = FirebaseManager::Create(scene);
    remote.defaultsConfig = text;
    return remote.ParseConfig<FirebaseConfig>();
}

TEST(RemoteConfigParseTest, TextsReadIntoTheRecordByFieldName) {
    // Comparing with a fresh record instead of fixed texts lets the checks follow whatever the
    // service settings hold.
    const FirebaseConfig builtIn;

    FirebaseConfig only = Parse(R"({"AdsInterval":45})");
    EXPECT_EQ(only.AdsInterval, 45);
    EXPECT_EQ(only.MinLevelBannerAds, builtIn.MinLevelBannerAds);
    EXPECT_EQ(only.MinLevelShowOpenAds, builtIn.MinLevelShowOpenAds);
    EXPECT_EQ(only.MAXAdsNetwork.Key, builtIn.MAXAdsNetwork.Key);
    EXPECT_EQ(only.MAXAdsNetwork.RewardIdAndroid, builtIn.MAXAdsNetwork.RewardIdAndroid);
    EXPECT_EQ(only.GoogleAdsNetwork.BannerIdAndroid, builtIn.GoogleAdsNetwork.BannerIdAndroid);
    EXPECT_TRUE(only.GoogleAdsNetwork.IsEnableOpenAds);
    EXPECT_EQ(only.AppsflyerInfo.AppKey, builtIn.AppsflyerInfo.AppKey);
    EXPECT_EQ(only.UpdateVersion.GetUpdateURL(), builtIn.UpdateVersion.AndroidUrl);
    EXPECT_TRUE(only.EnableUMP);

    // Names in any case; unknown members ignored.
    FirebaseConfig anyCase =
        Parse(R"({"minlevelbannerads":2,"SomethingNew":[1,2],"ENABLEUMP":false})");
    EXPECT_EQ(anyCase.MinLevelBannerAds, 2);
    EXPECT_FALSE(anyCase.EnableUMP);

    // A nested record is replaced as a whole: what it leaves out is empty, not built in.
    FirebaseConfig nested = Parse(R"({"MAXAdsNetwork":{"key":"k2"},"UpdateVersion":{}})");
    EXPECT_EQ(nested.MAXAdsNetwork.Key, "k2");
    EXPECT_TRUE(nested.MAXAdsNetwork.RewardIdAndroid.empty());
    EXPECT_TRUE(nested.MAXAdsNetwork.InterstitialIdAndroid.empty());
    EXPECT_EQ(nested.GoogleAdsNetwork.OpenIdAndroid, builtIn.GoogleAdsNetwork.OpenIdAndroid);
    // Even an empty object counts as a replacement, so the built-in address is gone.
    EXPECT_TRUE(nested.UpdateVersion.AndroidUrl.empty());

    EXPECT_EQ(Parse("").AdsInterval, builtIn.AdsInterval);
}

TEST(RemoteConfigParseTest, UpdateRulesReadTheirVersionEntries) {
    FirebaseConfig config = Parse(R"({"UpdateVersion":{"androidurl":"a","iOSUrl":"i",
        "ForceUpdate":{"configs":[{"version":"1.0","value":false},{"Version":"2.0","VALUE":true}],
                       "AndroidUrl":"fa","isDirty":false}}})");
    EXPECT_EQ(config.UpdateVersion.GetUpdateURL(), "a");
    EXPECT_EQ(config.UpdateVersion.iOSUrl, "i");
    // An absent rule stays unset, which differs from a rule with an empty list; that is why
    // ForceUpdate is tested before it is dereferenced.
    EXPECT_FALSE(config.UpdateVersion.NotifyUpdate);
    ASSERT_TRUE(config.UpdateVersion.ForceUpdate);
    // Not const, because asking for a value stores the choice in the object.
    BoolConfigByVersion& force = *config.UpdateVersion.ForceUpdate;
    EXPECT_EQ(force.AndroidUrl, "fa");
    ASSERT_EQ(force.configs.size(), 2u);
    EXPECT_EQ(force.configs[1].version, "2.0");
    EXPECT_TRUE(force.configs[1].value);
    EXPECT_TRUE(force.isDirty);  // not part of the stored form
    // Both entries, 1.0 and 2.0, are at or below 2.1; the higher one wins and its value is true.
    EXPECT_TRUE(force.GetValueGreaterEqualTo("2.1"));
}

TEST(RemoteConfigParseTest, UnreadableTextsGiveTheBuiltInsAndAnError) {
    // Reading is all or nothing. Several texts hold a good AdsInterval of 45 next to a fault, and
    // the result must still be the built-in 30. The 32-bit case is 3000000000 against a maximum of
    // 2147483647, and the last text lacks its closing brace.
    for (const char* text : {
             R"({"AdsInterval":45,"AppId":plain text})",  // an unquoted value
             R"({"AdsInterval":"forty"})",                // a wrong type
             R"({"AdsInterval":45.5})",                   // not a whole number
             R"({"AdsInterval":3000000000})",             // past a 32-bit integer
             R"({"EnableUMP":1})",
             R"({"MAXAdsNetwork":{"IsEnableOpenAds":"yes"}})",
             R"({"UpdateVersion":{"ForceUpdate":{"configs":{"version":"1"}}}})",
             R"({"UpdateVersion":{"ForceUpdate":{"configs":[{"value":2}]}}})",
             R"([1,2])",
             R"({"MAXAdsNetwork":3})",
             R"({"AdsInterval":45)",
         }) {
        SCOPED_TRACE(text);
        // A new capture for each text, so an error logged for an earlier one cannot satisfy the
        // check.
        Engine::Testing::LogCapture log;
        FirebaseConfig config = Parse(text);
        EXPECT_EQ(config.AdsInterval, 30);
        EXPECT_EQ(config.MAXAdsNetwork.Key, FirebaseConfig{}.MAXAdsNetwork.Key);
        EXPECT_TRUE(log.Mentions("ParseConfig: error: "));
    }
    // The error names the member that did not read.
    std::string error;
    FirebaseConfig untouched;
    // 1 differs from the built-in 30, so the check below tells a record left alone from one reset
    // to its defaults.
    untouched.AdsInterval = 1;
    EXPECT_FALSE(FirebaseConfigReader::Read(R"({"MAXAdsNetwork":{"Key":5}})", untouched, error));
    // The path runs from the outer member to the inner one, so a fault deep in a record can be
    // located.
    EXPECT_NE(error.find("MAXAdsNetwork: Key: "), std::string::npos) << error;
    EXPECT_EQ(untouched.AdsInterval, 1);
}

TEST(RemoteConfigParseTest, TheBuiltInIdsAreTheServiceSettings) {
    ServiceSettings settings;
    settings.mediation = {"mediation-key", "aaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbb"};
    settings.mobileAds.appId = "app-id";
    settings.mobileAds.openId = "open-id";
    settings.mobileAds.bannerId = "banner-id";
    settings.attribution.devKey = "dev-key";
    settings.store = {"https://store.test/android", "https://store.test/ios"};
    ServiceSettings::Set(settings);
    // Built between Set and Reload, so it takes the test values. The checks run after the settings
    // are restored, which also shows that the record keeps its own copies.
    const FirebaseConfig config;
    ServiceSettings::Reload();
    EXPECT_EQ(config.MAXAdsNetwork.Key, "mediation-key");
    EXPECT_EQ(config.MAXAdsNetwork.RewardId(), "aaaaaaaaaaaaaaaa");
    EXPECT_EQ(config.MAXAdsNetwork.InterstitialId(), "bbbbbbbbbbbbbbbb");
    // The settings carry one id per ad kind, and it lands in the Android field; the iOS field
    // stays empty.
    EXPECT_TRUE(config.MAXAdsNetwork.RewardIdiOS.empty());
    EXPECT_FALSE(config.MAXAdsNetwork.IsEnableOpenAds);
    EXPECT_EQ(config.GoogleAdsNetwork.Key, "app-id");
    EXPECT_EQ(config.GoogleAdsNetwork.OpenId(), "open-id");
    EXPECT_EQ(config.GoogleAdsNetwork.BannerId(), "banner-id");
    EXPECT_TRUE(config.GoogleAdsNetwork.IsEnableOpenAds);
    EXPECT_EQ(config.AppsflyerInfo.AppKey, "dev-key");
    EXPECT_EQ(config.UpdateVersion.GetUpdateURL(), "https://store.test/android");
    EXPECT_EQ(config.UpdateVersion.iOSUrl, "https://store.test/ios");
    EXPECT_FALSE(config.UpdateVersion.ForceUpdate);
}

// The game's own default text reads without error into the built-in values.
TEST(RemoteConfigParseTest, TheShippedTextMatchesTheBuiltIns) {
    Engine::Application::SetAssetsPath(Engine::Testing::FixturesDir().parent_path().parent_path() /
                                       "assets");
    // Reloaded after the path changes, so the built-ins and the shipped text come from the same
    // assets folder.
    ServiceSettings::Reload();
    const auto shipped = Engine::TextAssets::Load(FirebaseManager::kShippedConfig);
    ASSERT_TRUE(shipped);
    Engine::Testing::LogCapture log;
    const FirebaseConfig config = Parse(*shipped);
    // Both records are complete before the path is cleared, so restoring the shared state first
    // does not affect the comparisons.
    const FirebaseConfig builtIn;
    Engine::Application::SetAssetsPath({});
    ServiceSettings::Reload();
    // This check gives the comparisons below their meaning: a text that failed to parse would fall
    // back to the built-ins and match them just as well.
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_EQ(config.AdsInterval, 30);
    EXPECT_EQ(config.MinLevelShowOpenAds, builtIn.MinLevelShowOpenAds);
    EXPECT_EQ(config.MinLevelIntertitialAds, builtIn.MinLevelIntertitialAds);
    EXPECT_EQ(config.MinLevelBannerAds, builtIn.MinLevelBannerAds);
    EXPECT_EQ(config.MinLevelShowRewardAdsRechallenge, builtIn.MinLevelShowRewardAdsRechallenge);
    EXPECT_EQ(config.MAXAdsNetwork.Key, builtIn.MAXAdsNetwork.Key);
    // A length check as well, because two empty keys would also be equal.
    EXPECT_EQ(config.MAXAdsNetwork.Key.size(), 86u);
    EXPECT_EQ(config.MAXAdsNetwork.RewardIdAndroid, builtIn.MAXAdsNetwork.RewardIdAndroid);
    EXPECT_EQ(config.MAXAdsNetwork.InterstitialIdAndroid,
              builtIn.MAXAdsNetwork.InterstitialIdAndroid);
    EXPECT_EQ(config.GoogleAdsNetwork.Key, builtIn.GoogleAdsNetwork.Key);
    EXPECT_EQ(config.GoogleAdsNetwork.OpenIdAndroid, builtIn.GoogleAdsNetwork.OpenIdAndroid);
    EXPECT_EQ(config.GoogleAdsNetwork.BannerIdAndroid, builtIn.GoogleAdsNetwork.BannerIdAndroid);
    EXPECT_TRUE(config.GoogleAdsNetwork.IsEnableOpenAds);
    EXPECT_EQ(config.AppsflyerInfo.AppKey, builtIn.AppsflyerInfo.AppKey);
    EXPECT_EQ(config.UpdateVersion.AndroidUrl, builtIn.UpdateVersion.AndroidUrl);
    EXPECT_EQ(config.UpdateVersion.iOSUrl, builtIn.UpdateVersion.iOSUrl);
    EXPECT_TRUE(config.EnableUMP);
}

// Entries 1.0 -> false, 1.4 -> true, 2.0 -> false, listed out of order.
struct VersionCase {
    const char* version;
    bool value;
};

TEST(ConfigByVersionTest, TheHighestEntryNotAboveTheVersionElseTheLowest) {
    // Version parts compare as numbers: 1.10 is above 1.4, so it picks 1.4 and gives true, and
    // 1.3.9 is below 1.4, so it falls to 1.0 and gives false. 0.9 is below every entry and takes
    // the lowest, 1.0.
    const VersionCase cases[] = {
        {"1.5", true},    {"0.9", false},           {"1.4", true}, {"1.4.0", true},
        {"1.10", true},   {"2.0", false},           {"9", false},  {"1.0", false},
        {"1.3.9", false}, {"not a version", false},  // nothing qualifies: the lowest entry
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.version);
        // A new object for each case, since the first answer is kept and would be repeated for the
        // next version.
        ConfigByVersion<bool> config;
        config.configs = {{"2.0", false}, {"1.0", false}, {"1.4", true}};
        EXPECT_EQ(config.GetValueGreaterEqualTo(c.version), c.value);
        // isDirty starts true and is cleared once a choice is made; currentValue then holds that
        // choice.
        EXPECT_FALSE(config.isDirty);
        EXPECT_EQ(config.currentValue, c.value);
    }
    // The lowest entry is the one with the lowest version, not the first listed.
    ConfigByVersion<int> numbers;
    numbers.configs = {{"3.0", 3}, {"1.2", 12}, {"1.10", 110}, {"x", 99}};
    // 1.0 is below every readable entry, so the lowest is taken: 1.2 with 12. The unreadable "x"
    // does not count as lowest, or the answer would be 99.
    EXPECT_EQ(numbers.GetValueGreaterEqualTo("1.0"), 12);
    // A second object with the same entries, because numbers has already settled on 12.
    ConfigByVersion<int> tenth;
    tenth.configs = numbers.configs;
    EXPECT_EQ(tenth.GetValueGreaterEqualTo("2.5"), 110);  // 1.10 is above 1.2
}

TEST(ConfigByVersionTest, TheFirstChoiceStandsAndSmallListsNeedNoVersion) {
    ConfigByVersion<bool> config;
    config.configs = {{"1.0", false}, {"1.4", true}, {"2.0", false}};
    EXPECT_TRUE(config.GetValueGreaterEqualTo("1.5"));
    // A fresh object would give false here, through the lowest entry 1.0; the kept answer from 1.5
    // is returned instead.
    EXPECT_TRUE(config.GetValueGreaterEqualTo("0.9"));  // the first answer stands
    // An explicit value replaces the kept one, and later queries return it without consulting the
    // list.
    config.SetValue(false);
    EXPECT_FALSE(config.GetValueGreaterEqualTo("1.5"));

    ConfigByVersion<bool> none;
    // With no entries the answer is the type's zero value, and even that counts as a settled
    // choice.
    EXPECT_FALSE(none.GetValueGreaterEqualTo("1.0"));
    EXPECT_FALSE(none.isDirty);
    ConfigByVersion<bool> single;
    // The only entry, 5.0, is above the version asked for, yet its value is used.
    single.configs = {{"5.0", true}};
    EXPECT_TRUE(single.GetValueGreaterEqualTo("1.0"));  // whatever its version
}

}  // namespace
