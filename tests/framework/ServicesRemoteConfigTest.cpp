// The remote configuration bridge against a scripted SDK: the three layers of its text (local
// copy, shipped text, built-in), the dependency check, every fetch outcome, activation and the
// save step, and what the assembled text parses into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "support/LogCapture.h"
#include "support/ScriptedRemoteConfigSdk.h"
#include "support/TempDir.h"

using namespace Corvane::Services;
using Engine::LogLevel;
using FetchOutcome = RemoteConfigSdk::FetchOutcome;
using LastFetchStatus = RemoteConfigSdk::LastFetchStatus;

namespace {

// Drives the configuration bridge by hand: a scripted SDK sits in the slot the bridge uses, and
// the scene moves only when a frame is stepped. Each case scripts the SDK or writes a shipped
// file, starts the bridge, and steps frames, because the dependency check, the fetch and the
// activation each answer in a later frame. Holding one of those answers freezes the chain at that
// point until it is released. The outcome is then read from the bridge's flags and text, the copy
// in the preferences, the list of notifications and the captured log.
constexpr float kFrame = 1.0f / 60.0f;

class RemoteConfigTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so both folders exist when their paths are
    // handed over, and the manager has already been created when the preferences and the static
    // flag are reset.
    RemoteConfigTest() {
        Engine::Application::SetDataDir(data_.path());
        Engine::Application::SetAssetsPath(assets_.path());
        Engine::PlayerPrefs::Reset();
        FirebaseManager::isFirebaseAnalyticInitSuccess = false;
        // The callback is static but captures this fixture, so it has to be cleared in the
        // destructor; otherwise a later fetch would write into a destroyed list.
        FirebaseManager::onRemoteConfigFetchComplete = [this](bool ok) { notified.push_back(ok); };
    }
    // This body runs while the members are still alive, so the callback and the two paths are
    // withdrawn before the list and the folders they point to go away.
    ~RemoteConfigTest() override {
        FirebaseManager::onRemoteConfigFetchComplete = {};
        FirebaseManager::isFirebaseAnalyticInitSuccess = false;
        Engine::PlayerPrefs::Reset();
        Engine::Application::SetDataDir({});
        Engine::Application::SetAssetsPath({});
    }
    void Ship(const std::string& text) {
        std::filesystem::create_directories(assets_.path() / "configs");
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // bridge finds the whole text. A second call replaces the file.
        std::ofstream(assets_.path() / "configs" / "firebaseconfig.json") << text;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kFrame);
    }
    // Init, then frames enough for the check, the fetch and the activation to answer.
    FirebaseManager& Started() {
        remote.Init();
        // One frame brings the answer to the dependency check and starts the fetch; the other
        // three leave room for the fetch and the activation.
        Frames(4);
        return remote;
    }
    // An empty optional means that the key was never written, which a stored empty text would not
    // show. The cases that expect nothing to be saved rely on this difference.
    std::optional<std::string> LocalCopy() const {
        if (!Engine::PlayerPrefs::HasKey(FirebaseManager::CONFIG_FIREBASE_LOCAL))
            return std::nullopt;
        return Engine::PlayerPrefs::GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL);
    }

    Engine::Testing::TempDir data_;
    Engine::Testing::TempDir assets_;
    Engine::Scene scene;
    // The order of these members matters: the scene and the filled SDK slot must exist before the
    // manager is created. The reference below points to the very object in the slot, so scripting
    // it changes what the bridge meets; its cast holds only while the slot contains the scripted
    // type.
    ScopedSdk<RemoteConfigSdk> slot{std::make_shared<ScriptedRemoteConfigSdk>()};
    ScriptedRemoteConfigSdk& sdk = static_cast<ScriptedRemoteConfigSdk&>(*slot);
    FirebaseManager& remote = FirebaseManager::Create(scene);
    std::vector<bool> notified;
};

TEST_F(RemoteConfigTest, TheLocalCopyWinsOverTheShippedTextWhichWinsOverBuiltIns) {
    sdk.fetchTiming.hold = true;  // only the layers the fetch starts from
    EXPECT_EQ(Started().ParseConfig<FirebaseConfig>().AdsInterval, FirebaseConfig{}.AdsInterval);
    EXPECT_TRUE(remote.DefaultsRemoteConfig().empty());

    Ship(R"({"AdsInterval":40})");
    // Init would do nothing now, so the module is called directly to assemble the layers again.
    // Each such call also starts a fetch, hence the count of three at the end: one from Started
    // and two from here on.
    remote.EnableRemoteConfigModule();
    EXPECT_EQ(remote.ParseConfig<FirebaseConfig>().AdsInterval, 40);

    // The shipped file with 40 is still in place, so reading 50 shows that the local copy takes
    // precedence and is not merely the one text available.
    Engine::PlayerPrefs::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, R"({"AdsInterval":50})");
    remote.EnableRemoteConfigModule();
    EXPECT_EQ(remote.ParseConfig<FirebaseConfig>().AdsInterval, 50);
    EXPECT_EQ(sdk.fetches, 3);
}

TEST_F(RemoteConfigTest, TheDependencyCheckAnswersLaterAndOnlyAvailableInitialises) {
    remote.Init();
    EXPECT_FALSE(remote.IsInitialized());  // never inside the call
    Frames(1);
    EXPECT_TRUE(remote.IsInitialized());
    EXPECT_TRUE(FirebaseManager::isFirebaseAnalyticInitSuccess);
    // The fetch starts in the same frame that delivers the check's answer, without a further call.
    EXPECT_EQ(sdk.fetches, 1);
    remote.Init();  // once initialised, a second Init does nothing
    Frames(3);
    EXPECT_EQ(sdk.dependencyChecks, 1);
}

TEST_F(RemoteConfigTest, AFailedDependencyCheckLeavesTheBridgeUninitialised) {
    Engine::Testing::LogCapture log;
    sdk.dependencyStatus = "unavailable_updaterequired";
    Started();
    EXPECT_FALSE(remote.IsInitialized());
    EXPECT_FALSE(FirebaseManager::isFirebaseAnalyticInitSuccess);
    // No fetch was started, so none has ended. This differs from a fetch that fails, which counts
    // as ended but not complete.
    EXPECT_FALSE(remote.IsRemoteConfigFetchEnded());
    EXPECT_EQ(sdk.fetches, 0);
    EXPECT_TRUE(
        log.Mentions("Could not resolve all Firebase dependencies: unavailable_updaterequired"));
    EXPECT_TRUE(notified.empty());
}

// Each way a fetch can end: its log line, and whether it is activated, stored and notified.
struct OutcomeCase {
    const char* name;
    FetchOutcome outcome;
    // Matters only when the outcome is Completed: the cancelled and failed cases carry Success
    // here and are still not activated.
    LastFetchStatus status;
    LogLevel level;
    const char* line;  // empty: no line beyond the fetch's own
    // The expected completion flag, and with it whether one activation and a saved copy are
    // expected.
    bool complete;
    // Cancelled and failed fetches notify false, a successful one true. A completed fetch with any
    // other status does not notify at all, so its list is empty.
    std::vector<bool> notified;
};
// GoogleTest finds this by argument type and prints the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

class RemoteConfigOutcomeTest : public RemoteConfigTest,
                                public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RemoteConfigOutcomeTest, EachOutcomeLogsItsLineAndOnlySuccessIsSaved) {
    const OutcomeCase& c = GetParam();
    Engine::Testing::LogCapture log;
    sdk.fetchOutcome = c.outcome;
    // The status comes first, then the time of the last fetch, then the end of throttling. Both
    // times are plain text that must turn up unchanged in the Success and Throttled lines.
    sdk.lastFetch = {c.status, "2026-12-23T15:00:00Z", "2026-12-23T16:30:00Z"};
    sdk.parameters = {{"AdsInterval", "45"}};
    Started();
    EXPECT_TRUE(log.Has(LogLevel::Info, "Load EnableRemoteConfigModule"));
    // Looks at the first character, so an empty string skips the check.
    if (*c.line) {
        EXPECT_TRUE(log.Has(c.level, c.line)) << c.line;
    }
    // This line depends on the outcome alone: a throttled fetch is Completed, so it logs this line
    // as well as its own error.
    EXPECT_EQ(log.Has(LogLevel::Info, "[RemoteConfig] Fetch completed successfully!"),
              c.outcome == FetchOutcome::Completed);
    EXPECT_TRUE(remote.IsRemoteConfigFetchEnded());
    EXPECT_EQ(remote.IsRemoteConfigFetchComplete(), c.complete);
    EXPECT_EQ(sdk.activations, c.complete ? 1 : 0);
    // The parameter's text 45 goes in without quotes and becomes a JSON number. The other cases
    // must leave no copy at all, not even an empty one.
    EXPECT_EQ(LocalCopy(),
              c.complete ? std::optional<std::string>(R"({"AdsInterval":45})") : std::nullopt);
    EXPECT_EQ(notified, c.notified);
    // Only NoFetchYet gets in here. It has no line of its own to look for, so the absence of
    // errors is checked instead.
    if (!*c.line && c.outcome == FetchOutcome::Completed) {
        EXPECT_EQ(log.ErrorCount(), 0u);
    }
}

// Cancelled and Failed are paired with a Success status to show that the outcome is judged before
// the status. The names become part of the test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fetch, RemoteConfigOutcomeTest,
    ::testing::Values(OutcomeCase{"Cancelled",
                                  FetchOutcome::Cancelled,
                                  LastFetchStatus::Success,
                                  LogLevel::Warning,
                                  "[RemoteConfig] Fetch canceled.",
                                  false,
                                  {false}},
                      OutcomeCase{"Failed",
                                  FetchOutcome::Failed,
                                  LastFetchStatus::Success,
                                  LogLevel::Error,
                                  "[RemoteConfig] Fetch encountered an error.",
                                  false,
                                  {false}},
                      OutcomeCase{"Success",
                                  FetchOutcome::Completed,
                                  LastFetchStatus::Success,
                                  LogLevel::Info,
                                  "[RemoteConfig] Remote data loaded and ready (last fetch time "
                                  "2026-12-23T15:00:00Z).",
                                  true,
                                  {true}},
                      OutcomeCase{"Pending",
                                  FetchOutcome::Completed,
                                  LastFetchStatus::Pending,
                                  LogLevel::Error,
                                  "[RemoteConfig] Latest Fetch call still pending.",
                                  false,
                                  {}},
                      OutcomeCase{"Throttled",
                                  FetchOutcome::Completed,
                                  LastFetchStatus::FailureThrottled,
                                  LogLevel::Error,
                                  "[RemoteConfig] Fetch throttled until 2026-12-23T16:30:00Z",
                                  false,
                                  {}},
                      OutcomeCase{"OtherFailure",
                                  FetchOutcome::Completed,
                                  LastFetchStatus::FailureOther,
                                  LogLevel::Error,
                                  "[RemoteConfig] Fetch failed for unknown reason",
                                  false,
                                  {}},
                      OutcomeCase{"NoFetchYet",
                                  FetchOutcome::Completed,
                                  LastFetchStatus::NoFetchYet,
                                  LogLevel::Info,
                                  "",
                                  false,
                                  {}}),
    [](const ::testing::TestParamInfo<OutcomeCase>& param) { return param.param.name; });

TEST_F(RemoteConfigTest, TheSavedTextIsEveryActiveParameterInOrderWithItsValueAsItStands) {
    Engine::Testing::LogCapture log;
    sdk.parameters = {{"MinLevelBannerAds", "2"},
                      {"AdsInterval", "45"},
                      {"MAXAdsNetwork", R"({"Key":"secret-sdk-key"})"},
                      {"AppId", R"("app")"}};
    // Holding the activation separates a fetch that has answered from one whose values are active:
    // nothing may be saved or reported complete in between.
    sdk.activateTiming.hold = true;
    remote.Init();
    Frames(3);
    EXPECT_FALSE(remote.IsRemoteConfigFetchComplete());  // activation has not answered
    EXPECT_FALSE(LocalCopy());
    // Release lets the held answer go, but the bridge acts on it in the next frame.
    sdk.Release();
    Frames(1);
    const std::string text =
        R"({"MinLevelBannerAds":2,"AdsInterval":45,"MAXAdsNetwork":{"Key":"secret-sdk-key"},"AppId":"app"})";
    // The text built from the SDK, the bridge's own current text and the stored copy must agree to
    // the letter. Parameter order is kept, and AppId has quotes because its value brought them
    // along.
    EXPECT_EQ(remote.GetRemoteConfigJson(), text);
    EXPECT_EQ(remote.DefaultsRemoteConfig(), text);
    EXPECT_EQ(LocalCopy(), text);
    EXPECT_TRUE(remote.IsRemoteConfigFetchComplete());
    // The line shows the text but never an SDK key.
    EXPECT_TRUE(log.Has(LogLevel::Info, R"(ShowAllConfigs::: {"MinLevelBannerAds":2,)"));
    // Masking applies to the log line only; the stored text compared above still holds the key,
    // and parsing needs it.
    EXPECT_TRUE(log.Has(LogLevel::Info, R"("MAXAdsNetwork":{"Key":"***"})"));
    EXPECT_FALSE(log.Has(LogLevel::Info, "secret-sdk-key"));

    // A nested record listing only its key: the ad unit ids are gone, not built in.
    const FirebaseConfig config = remote.ParseConfig<FirebaseConfig>();
    EXPECT_EQ(config.AdsInterval, 45);
    EXPECT_EQ(config.MinLevelBannerAds, 2);
    EXPECT_EQ(config.AppId, "app");
    EXPECT_EQ(config.MAXAdsNetwork.Key, "secret-sdk-key");
    EXPECT_TRUE(config.MAXAdsNetwork.RewardIdAndroid.empty());
    EXPECT_TRUE(config.MAXAdsNetwork.InterstitialIdAndroid.empty());
    // GoogleAdsNetwork is not named in the text, so its built-in record stands, unlike the record
    // that was named and replaced as a whole.
    EXPECT_EQ(config.GoogleAdsNetwork.OpenIdAndroid,
              FirebaseConfig{}.GoogleAdsNetwork.OpenIdAndroid);
}

// A fetch without parameters stores again what the run started from.
TEST_F(RemoteConfigTest, AnEmptyFetchStoresThePreviousTextAgain) {
    Ship(R"({"AdsInterval":40})");
    Started();
    EXPECT_TRUE(remote.IsRemoteConfigFetchComplete());
    EXPECT_EQ(LocalCopy(), R"({"AdsInterval":40})");  // the shipped text, now the local copy
    // Changing the stored copy to 7 while the file still says 40 shows that the second run starts
    // from the local copy.
    Engine::PlayerPrefs::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, R"({"AdsInterval":7})");
    remote.EnableRemoteConfigModule();
    Frames(3);
    EXPECT_EQ(LocalCopy(), R"({"AdsInterval":7})");
    EXPECT_EQ(remote.ParseConfig<FirebaseConfig>().AdsInterval, 7);
    // A fetch that brings no parameters still counts as a success, so both runs notify true.
    EXPECT_EQ(notified, (std::vector<bool>{true, true}));
}

// The local copy is built as one JSON object: awkward keys are escaped, and a value that is not
// JSON text (or nests without end) is left out, so the next start reads every other value.
TEST_F(RemoteConfigTest, TheLocalCopyIsAJsonObjectWhateverTheValues) {
    Engine::Testing::LogCapture log;
    // Each entry tests one rule: a quote inside a key, a value that is not JSON, a good value
    // between bad ones, 50,000 opening brackets to exceed the depth limit, and a key ending in a
    // byte that UTF-8 never uses.
    sdk.parameters = {{"A\"B", "1"},
                      {"AdsInterval", "not json"},
                      {"MinLevelBannerAds", "7"},
                      {"AppId", std::string(50'000, '[')},
                      {"Bad\xff", "2"}};
    Started();
    ASSERT_TRUE(LocalCopy());
    // With false as the last argument, broken text gives a discarded value instead of an
    // exception, so the next check can fail and print the text.
    const nlohmann::json stored = nlohmann::json::parse(*LocalCopy(), nullptr, false);
    ASSERT_TRUE(stored.is_object()) << *LocalCopy();
    EXPECT_EQ(stored.at("A\"B"), 1);
    EXPECT_EQ(stored.at("MinLevelBannerAds"), 7);
    EXPECT_FALSE(stored.contains("AdsInterval"));
    EXPECT_FALSE(stored.contains("AppId"));
    // The byte ff is replaced by U+FFFD, whose UTF-8 form is the three bytes ef bf bd.
    EXPECT_EQ(stored.at("Bad\xef\xbf\xbd"), 2) << "invalid bytes replaced";
    EXPECT_TRUE(log.Mentions("\"AdsInterval\" is not JSON text; left out"));
    EXPECT_TRUE(log.Mentions("nested deeper than"));
    const FirebaseConfig config = remote.ParseConfig<FirebaseConfig>();
    EXPECT_EQ(config.MinLevelBannerAds, 7);
    EXPECT_EQ(config.AdsInterval, FirebaseConfig{}.AdsInterval);
}

TEST_F(RemoteConfigTest, NumbersOutOfRangeGiveTheBuiltInConfiguration) {
    // Each text breaks a limit in its own way: below zero, far beyond any integer type, above the
    // signed 32-bit maximum of 2147483647, and 999999, which fits an int but is still refused.
    for (const char* text :
         {R"({"AdsInterval":-5})", R"({"MinLevelBannerAds":1e30})",
          R"({"MinLevelShowOpenAds":4000000000})", R"({"AdsInterval":999999})"}) {
        SCOPED_TRACE(text);
        Engine::Testing::LogCapture log;
        // The text is put straight into the bridge, so parsing runs without Init, a fetch or a
        // stored copy.
        remote.defaultsConfig = text;
        const FirebaseConfig config = remote.ParseConfig<FirebaseConfig>();
        EXPECT_EQ(config.AdsInterval, FirebaseConfig{}.AdsInterval);
        EXPECT_EQ(config.MinLevelBannerAds, FirebaseConfig{}.MinLevelBannerAds);
        EXPECT_TRUE(log.Mentions("ParseConfig: error: "));
    }
}

TEST_F(RemoteConfigTest, AHugeKeyNameIsMaskedInOnePass) {
    Engine::Testing::LogCapture log;
    // The name ends in Key after 40,000 other letters, so its value must be masked, while the
    // parameter after it still has to appear in full.
    const std::string name = std::string(40'000, 'k') + "Key";
    sdk.parameters = {{name, "\"secret-value\""}, {"AdsInterval", "45"}};
    Started();
    EXPECT_TRUE(log.Has(LogLevel::Info, "\":\"***\""));
    EXPECT_FALSE(log.Has(LogLevel::Info, "secret-value"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "\"AdsInterval\":45"));
}

TEST_F(RemoteConfigTest, AnSdkThatFailsToListItsValuesKeepsTheTextAndLogs) {
    Engine::Testing::LogCapture log;
    Ship(R"({"AdsInterval":40})");
    sdk.throwOnRead = true;
    Started();
    EXPECT_TRUE(log.Mentions("GetRemoteConfigJson: scripted read failure"));
    // Nothing is saved when the listing fails, even though a shipped text was loaded; an empty but
    // successful listing would have stored that text.
    EXPECT_FALSE(LocalCopy());
    EXPECT_EQ(remote.ParseConfig<FirebaseConfig>().AdsInterval, 40);
}

TEST_F(RemoteConfigTest, AnAnswerAfterTheManagerIsGoneIsDropped) {
    sdk.fetchTiming.hold = true;
    Started();
    scene.Destroy(&remote.gameObject());
    Frames(1);
    // From the Destroy on, the manager reference must not be used, so the checks below look only
    // at the callback's list and the stored preferences.
    sdk.Release();
    Frames(2);
    EXPECT_TRUE(notified.empty());
    EXPECT_FALSE(LocalCopy());
}

}  // namespace
