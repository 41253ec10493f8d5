// The remote configuration bridge: the three layers of its text (local copy, shipped text,
// built-in), the fetch's save step, and reading the text into the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Corvane::Services;

namespace {

class RemoteConfigTest : public ::testing::Test {
protected:
    RemoteConfigTest() {
        Engine::Application::SetDataDir(data_.path());
        Engine::Application::SetAssetsPath(assets_.path());
        Engine::PlayerPrefs::Reset();
    }
    ~RemoteConfigTest() override {
        Engine::PlayerPrefs::Reset();
        Engine::Application::SetDataDir({});
        Engine::Application::SetAssetsPath({});
    }
    void Ship(const std::string& text) {
        std::filesystem::create_directories(assets_.path() / "configs");
        std::ofstream(assets_.path() / "configs" / "firebaseconfig.json") << text;
    }
    FirebaseManager& Started() {
        FirebaseManager& remote = *FirebaseManager::Instance();
        remote.Init();
        return remote;
    }

    Engine::Scene scene;

private:
    Engine::Testing::TempDir data_;
    Engine::Testing::TempDir assets_;
};

TEST_F(RemoteConfigTest, TheLocalCopyWinsOverTheShippedTextWhichWinsOverBuiltIns) {
    FirebaseConfig builtIn;
    EXPECT_EQ(Started().ParseConfig<FirebaseConfig>().AdsInterval, builtIn.AdsInterval);
    EXPECT_TRUE(FirebaseManager::Instance()->DefaultsRemoteConfig().empty());

    Ship(R"({"AdsInterval":40})");
    FirebaseManager::Instance()->EnableRemoteConfigModule();
    EXPECT_EQ(FirebaseManager::Instance()->ParseConfig<FirebaseConfig>().AdsInterval, 40);

    Engine::PlayerPrefs::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, R"({"AdsInterval":50})");
    FirebaseManager::Instance()->EnableRemoteConfigModule();
    EXPECT_EQ(FirebaseManager::Instance()->ParseConfig<FirebaseConfig>().AdsInterval, 50);
}

TEST_F(RemoteConfigTest, WithoutAFetchServiceTheFetchEndsUnsuccessfully) {
    Engine::Testing::LogCapture log;
    FirebaseManager& remote = Started();
    EXPECT_TRUE(remote.IsInitialized());
    EXPECT_TRUE(FirebaseManager::isFirebaseAnalyticInitSuccess);
    EXPECT_TRUE(remote.IsRemoteConfigFetchEnded());
    EXPECT_FALSE(remote.IsRemoteConfigFetchComplete());
    EXPECT_TRUE(log.Mentions("[RemoteConfig] Fetch encountered an error."));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(FirebaseManager::CONFIG_FIREBASE_LOCAL));
}

TEST_F(RemoteConfigTest, AFailedDependencyCheckLeavesTheBridgeUninitialised) {
    Engine::Testing::LogCapture log;
    FirebaseManager& remote = *FirebaseManager::Instance();
    remote.dependencyStatus = "unavailable_updaterequired";
    remote.Init();
    EXPECT_FALSE(remote.IsInitialized());
    EXPECT_FALSE(remote.IsRemoteConfigFetchEnded());
    EXPECT_TRUE(log.Mentions("unavailable_updaterequired"));
}

TEST_F(RemoteConfigTest, ACompletedFetchIsStoredAndAnEmptyOneStoresThePreviousTextAgain) {
    Engine::PlayerPrefs::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, R"({"AdsInterval":7})");
    FirebaseManager& remote = *FirebaseManager::Instance();
    std::vector<bool> notified;
    FirebaseManager::onRemoteConfigFetchComplete = [&](bool ok) { notified.push_back(ok); };
    remote.fetchAdapter = [](FirebaseManager::FetchDone done) { done(true, ""); };
    remote.Init();
    EXPECT_TRUE(remote.IsRemoteConfigFetchComplete());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL),
              R"({"AdsInterval":7})");

    remote.fetchAdapter = [](FirebaseManager::FetchDone done) {
        done(true, R"({"AdsInterval":8})");
    };
    remote.EnableRemoteConfigModule();
    EXPECT_EQ(Engine::PlayerPrefs::GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL),
              R"({"AdsInterval":8})");
    EXPECT_EQ(remote.ParseConfig<FirebaseConfig>().AdsInterval, 8);
    FirebaseManager::onRemoteConfigFetchComplete = {};
    EXPECT_EQ(notified, (std::vector<bool>{true, true}));
}

// Reading a configuration text: what each shape of member does to the record.
TEST_F(RemoteConfigTest, TextsReadIntoTheRecordByFieldName) {
    const FirebaseConfig builtIn;
    FirebaseManager& remote = *FirebaseManager::Instance();
    auto parse = [&remote](const std::string& text) {
        remote.defaultsConfig = text;
        return remote.ParseConfig<FirebaseConfig>();
    };

    FirebaseConfig only = parse(R"({"AdsInterval":45})");
    EXPECT_EQ(only.AdsInterval, 45);
    EXPECT_EQ(only.MinLevelBannerAds, builtIn.MinLevelBannerAds);
    EXPECT_EQ(only.MAXAdsNetwork.RewardIdAndroid, builtIn.MAXAdsNetwork.RewardIdAndroid);
    EXPECT_TRUE(only.GoogleAdsNetwork.IsEnableOpenAds);

    // Names in any case; unknown members ignored.
    FirebaseConfig anyCase =
        parse(R"({"minlevelbannerads":2,"SomethingNew":[1,2],"enableump":false})");
    EXPECT_EQ(anyCase.MinLevelBannerAds, 2);
    EXPECT_FALSE(anyCase.EnableUMP);

    // A nested record is replaced as a whole: what it leaves out is empty, not built in.
    FirebaseConfig nested = parse(R"({"MAXAdsNetwork":{"key":"k2"}})");
    EXPECT_EQ(nested.MAXAdsNetwork.Key, "k2");
    EXPECT_TRUE(nested.MAXAdsNetwork.RewardIdAndroid.empty());
    EXPECT_TRUE(nested.MAXAdsNetwork.InterstitialIdAndroid.empty());
    EXPECT_EQ(nested.GoogleAdsNetwork.OpenIdAndroid, builtIn.GoogleAdsNetwork.OpenIdAndroid);

    FirebaseConfig emptyText = parse("");
    EXPECT_EQ(emptyText.AdsInterval, builtIn.AdsInterval);
}

TEST_F(RemoteConfigTest, UnreadableTextsGiveTheBuiltInsAndAnError) {
    FirebaseManager& remote = *FirebaseManager::Instance();
    for (const char* text : {R"({"AdsInterval":45,"AppId":plain text})",  // an unquoted value
                             R"({"AdsInterval":"forty"})",                // a wrong type
                             R"([1,2])", R"({"MAXAdsNetwork":3})"}) {
        SCOPED_TRACE(text);
        Engine::Testing::LogCapture log;
        remote.defaultsConfig = text;
        FirebaseConfig config = remote.ParseConfig<FirebaseConfig>();
        EXPECT_EQ(config.AdsInterval, 30);
        EXPECT_EQ(config.MAXAdsNetwork.Key, FirebaseConfig{}.MAXAdsNetwork.Key);
        EXPECT_TRUE(log.Mentions("ParseConfig: error: "));
    }
}

}  // namespace
