// The game's business side end to end: from the start-up to a won first level, once with no
// endpoint configured (nothing may be sent, the outbox only records) and once against the local
// backend (remote values used, events delivered to both collectors, the country found).
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/AutoplayPlayer.h"
#include "app/LevelSession.h"
#include "app/ScriptCommand.h"
#include "app/UIClick.h"
#include "engine/App/Application.h"
#include "engine/Net/WebRequest.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/GUI/GUIManager.h"
#include "framework/GUI/GUIName.h"
#include "framework/Services/Location/LocationService.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "framework/Services/Sdk/AnalyticsSdk.h"
#include "framework/Services/Sdk/AttributionSdk.h"
#include "framework/Services/Sdk/MediationSdk.h"
#include "framework/Services/Sdk/MobileAdsSdk.h"
#include "framework/Services/Sdk/RemoteConfigSdk.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "tools/devserver/DevServer.h"

namespace {

using namespace Corvane::Services;
using Corvane::GUI::GUIName;

void ResetSdks() {
    SdkSlot<RemoteConfigSdk>::Reset();
    SdkSlot<AnalyticsSdk>::Reset();
    SdkSlot<AttributionSdk>::Reset();
    SdkSlot<MediationSdk>::Reset();
    SdkSlot<MobileAdsSdk>::Reset();
}

class ServicesEndToEndTest : public ::testing::Test {
protected:
    ServicesEndToEndTest() {
        Engine::Application::SetDataDir(data_.path());
        Engine::Application::SetAssetsPath(
            Engine::Testing::FixturesDir().parent_path().parent_path() / "assets");
        Engine::PlayerPrefs::Reset();
        ResetSdks();
        // Frames run far faster than real time; each waits for the answers in flight.
        Engine::WebRequest::SetLockstep(true);
        DevBackend::DevServer::Options options;
        options.log = [this](const std::string&) { ++requests_; };
        server_ = std::make_unique<DevBackend::DevServer>(options);
        EXPECT_TRUE(server_->Start(0, backendData_.path())) << server_->Error();
    }
    ~ServicesEndToEndTest() override {
        session_.reset();
        server_.reset();
        Engine::WebRequest::SetLockstep(false);
        ResetSdks();
        ServiceSettings::Reload();
        Engine::Application::SetDataDir({});
        Engine::Application::SetAssetsPath({});
        Engine::PlayerPrefs::Reset();
    }

    void PointAtBackend() {
        const std::string url = server_->Url();
        std::ofstream(data_.path() / "settings.json") << nlohmann::json{
            {"endpoints",
             {{"remoteConfig", url + "/remote-config"},
              {"analytics", url + "/collect/analytics"},
              {"attribution", url + "/collect/attribution"},
              {"geoIp", url + "/json"},
              {"worldTime", url + "/api/timezone/"}}}}.dump();
        ServiceSettings::Reload();
    }

    // Start-up, the home screen's play button, the tutorial page closed, the map played out.
    void PlayFirstMapFromStartup() {
        session_ = std::make_unique<LevelSession>(LevelSession::Start::Startup);
        ASSERT_TRUE(session_->RunStartup());
        ASSERT_TRUE(UIClick::Click(*session_, "GUIRoot/HomeScreen/BtnPlay"));
        ASSERT_TRUE(session_->platform().RunUntil(
            [&] {
                PuzzleCarManager* board = session_->Board();
                return session_->Gameplay().Status == GameStatus::Play && board && board->isInit;
            },
            10.0f));
        session_->platform().RunUntil(
            [&] { return session_->Screens().IsShowed(GUIName::GUI_TutorialPopupHandler); }, 2.0f);
        UIClick::Click(*session_, "GUIRoot/TutorialPopup/Panel/BtnClose");
        AutoplayPlayer player(*session_);
        const MapOutcome outcome = player.PlayMap();
        ASSERT_TRUE(outcome.won) << outcome.error;
        session_->platform().RunFrames(120);  // delivery of the last events
    }

    std::vector<std::string> Names(const std::string& sdk) const {
        DevBackend::EventFilter filter;
        filter.sdk = sdk;
        std::vector<std::string> names;
        for (const auto& line : server_->Events(filter))
            names.push_back(line["name"].get<std::string>());
        return names;
    }

    Engine::Testing::TempDir data_;
    Engine::Testing::TempDir backendData_;
    std::unique_ptr<DevBackend::DevServer> server_;
    std::unique_ptr<LevelSession> session_;
    std::atomic<int> requests_{0};
};

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Outbox(const std::filesystem::path& data, const char* sdk) {
    std::ifstream in(data / "analytics" / (std::string(sdk) + ".jsonl"));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST_F(ServicesEndToEndTest, WithNoEndpointTheWholeGameRunsAndSendsNothing) {
    ServiceSettings::Reload();
    ASSERT_TRUE(ServiceSettings::Get().endpoints.remoteConfig.empty());
    PlayFirstMapFromStartup();

    EXPECT_EQ(requests_.load(), 0);
    EXPECT_TRUE(server_->Events().empty());
    // The shipped configuration ran the game; the events wait in the outboxes.
    EXPECT_EQ(session_->Service().FirebaseRemoteConfig.AdsInterval, 30);
    const std::string analytics = Outbox(data_.path(), "analytics");
    EXPECT_NE(analytics.find("\"loading_success\""), std::string::npos);
    EXPECT_NE(analytics.find("\"level_1_0_win\""), std::string::npos);
    EXPECT_NE(Outbox(data_.path(), "attribution").find("\"level_1_0_win\""), std::string::npos);
    EXPECT_EQ(LocationService::Instance()->GetCountryCode(), "US");
}

TEST_F(ServicesEndToEndTest, AgainstTheLocalBackendValuesArriveAndEventsAreDelivered) {
    PointAtBackend();
    PlayFirstMapFromStartup();

    // The backend's parameters ran this start and were kept for the next one.
    EXPECT_EQ(session_->Service().FirebaseRemoteConfig.AdsInterval, 45);
    EXPECT_NE(Engine::PlayerPrefs::GetString(FirebaseManager::CONFIG_FIREBASE_LOCAL)
                  .find("\"AdsInterval\":45"),
              std::string::npos);
    EXPECT_EQ(LocationService::Instance()->GetCountryCode(), "VN");

    const std::vector<std::string> analytics = Names("analytics");
    for (const char* name : {"loading_success", "loading_success_d0", "playgame",
                             "level_1_0_start_d0", "level_1_0_start", "level_1_0_win"})
        EXPECT_TRUE(Has(analytics, name)) << name;
    const std::vector<std::string> attribution = Names("attribution");
    EXPECT_TRUE(Has(attribution, "level_1_0_win"));
    EXPECT_FALSE(Has(attribution, "loading_success"));  // analytics only
    // Everything delivered is gone from the outboxes.
    EXPECT_EQ(Outbox(data_.path(), "analytics"), "");
    EXPECT_EQ(Outbox(data_.path(), "attribution"), "");
}

// The developer screen reached the way a developer does (settings, five taps on the hidden spot,
// the code on the keypad): clearing the cache wipes the record and ends the run, as the app
// would close, so the script's later lines never run.
TEST_F(ServicesEndToEndTest, ClearingTheCacheFromTheDeveloperScreenEndsAScript) {
    const std::string panel = "GUIRoot/DevToolScreen/Control/";
    std::string script = "click GUIRoot/HomeScreen/BtnSetting\nwait 0.5\n";
    for (int i = 0; i < 5; ++i)
        script += "click GUIRoot/SettingPopup/Panel/BtnShowConfig\n";
    script += "wait 0.5\n";
    for (char key : ServiceSettings::Get().developer.accessCode)
        script += "click " + panel + "PassScreen/Keypad/Key" + key + "\n";
    script += "click " + panel + "PassScreen/BtnOK\nwait 0.3\nclick " + panel +
              "MainScreen/BtnClearCache\nclick GUIRoot/NotThere\n";
    const auto path = data_.path() / "clear.txt";
    std::ofstream(path) << script;

    std::ostringstream out, err;
    EXPECT_EQ(RunScript({path.string(), "", 0}, out, err), 0) << out.str() << err.str();
    // Every click found its button, and the line after the wipe never ran.
    EXPECT_EQ(out.str().find("\"Error\""), std::string::npos) << out.str();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("GameConfig_EnableAds"));
    EXPECT_FALSE(Engine::Application::QuitRequested());  // the next run starts afresh
}
