// The developer refreshes against the local development backend, with the sheet host and ids
// taken from the service settings: the backend's own sheets and maps, and its example book.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "game/Managers/GameConfig.h"
#include "game/Managers/GameConfigManager.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "tools/devserver/DevServer.h"

using namespace Engine;
using namespace Engine::Testing;
using Corvane::Services::ServiceSettings;

namespace {

// Runs the manager's refreshes against a real development backend in the same process. The fixture
// starts the backend on a temporary folder, writes its address and the sheet ids into the shared
// service settings, and only then creates the manager, which takes its host and ids from there. A
// refresh runs as a coroutine while the test steps the scene, and the resulting tables and saved
// files are compared with what the backend was given. The folders, preferences and settings are
// shared by the process and are reset afterwards.
class DevServerSheetTest : public ::testing::Test {
protected:
    DevServerSheetTest() {
        Application::SetAssetsPath(FixturesDir() / "catalogue");
        Application::SetDataDir(data.path());
        PlayerPrefs::Reset();
        DevBackend::DevServer::Options options;
        options.assetsFolder = FixturesDir() / "catalogue";  // its example book: the packaged one
        backend = std::make_unique<DevBackend::DevServer>(std::move(options));
    }
    // The backend reads its files at each request, so a test writes them after the start.
    void SetUp() override {
        // Started here and not in the constructor because a fatal assertion returns from its
        // function, which a constructor does not allow.
        ASSERT_TRUE(backend->Start(0, backendData.path())) << backend->Error();
    }
    // This body runs before the members are destroyed, so the shared paths are cleared while the
    // temporary folders still exist.
    ~DevServerSheetTest() override {
        ServiceSettings::Reload();
        PlayerPrefs::Reset();
        Application::SetDataDir({});
        Application::SetAssetsPath({});
    }

    GameConfigManager& ManagerFor(const std::string& book, const std::string& levels,
                                  const std::string& tutorials) {
        ServiceSettings settings;
        settings.endpoints.sheets = backend->Url();
        settings.sheets.spreadsheetId = book;
        settings.sheets.levelOrderSheetId = levels;
        settings.sheets.tutorialSheetId = tutorials;
        // Must come before the creation below, since the manager is expected to hold these values
        // as soon as it exists.
        ServiceSettings::Set(settings);
        return GameConfigManager::Create(scene);
    }

    // Runs the sequence on the manager until it calls back; the real-time limit only guards
    // against a hang.
    bool Run(const std::function<Routine(GameConfigManager::DownloadCompleted)>& start) {
        bool done = false;
        GameConfigManager::Instance()->StartCoroutine(start([&done] { done = true; }));
        // Wall time is used because the steps below advance game time by 1/60 second each, however
        // long the backend takes to answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            scene.Step(1.0f / 60);
            std::this_thread::yield();
        }
        return done;
    }

    // Flattens the catalogue into "level:map" strings in order, such as "1:X", so that one
    // comparison covers numbering, grouping and order.
    static std::vector<std::string> MapIds(const GameConfigManager& manager) {
        std::vector<std::string> ids;
        for (const LevelConfig& level : manager.LevelConfig.LevelConfigs) {
            for (const LevelMapConfig& map : level.LevelMapConfigs)
                ids.push_back(std::to_string(level.Level) + ":" + map.MapId);
        }
        return ids;
    }

    // Members are destroyed in reverse order: the backend goes first, then the scene with its
    // manager, and last the folders they work on.
    TempDir data;
    TempDir backendData;
    Scene scene;
    std::unique_ptr<DevBackend::DevServer> backend;
};

}  // namespace

TEST_F(DevServerSheetTest, RefreshesReadTheBackendsSheetsAndMapsFromTheSettingsHost) {
    // The path is made of the book id and the sheet id passed to ManagerFor below. The map's
    // address contains the backend's own, which is known here because SetUp has already started
    // it.
    backendData.Write("sheets/book/11.csv", "Level,MapId,MapURL\n3,X,\n3,Y," + backend->Url() +
                                                "/maps/YGenerate.json\n4,Z,\n");
    backendData.Write("sheets/book/22.csv", "Level,SubLevel,TutorialType\n3,1,Helicopter\n");
    backendData.Write("maps/YGenerate.json", "{\"map\":\"Y\"}");
    GameConfigManager& manager = ManagerFor("book", "11", "22");
    EXPECT_EQ(manager.SheetHost, backend->Url());
    EXPECT_EQ(manager.SpreadsheetId, "book");
    EXPECT_EQ(manager.LevelOrderSheetId, "11");
    EXPECT_EQ(manager.TutorialSheetId, "22");

    GameConfig::SetEnableDebugUI(true);
    ASSERT_TRUE(Run([&](auto done) { return manager.GetUrlOnline(done); }));
    // Numbered by place: the sheet's first level is level 1.
    EXPECT_EQ(MapIds(manager), (std::vector<std::string>{"1:X", "1:Y", "2:Z"}));
    EXPECT_EQ(TempDir::Read(data / "Maps/YGenerate.json"), "{\"map\":\"Y\"}");

    ASSERT_TRUE(Run([&](auto done) { return manager.GetUrlOnlineTutorial(done); }));
    ASSERT_EQ(manager.TutorialConfig.ListTutorialConfig.size(), 1u);
    EXPECT_EQ(manager.TutorialConfig.ListTutorialConfig[0].TutorialType, "Helicopter");
}

TEST_F(DevServerSheetTest, TheExampleBookServesThePackagedCatalogueAgain) {
    GameConfigManager& manager = ManagerFor("example", "0", "1");
    const std::vector<std::string> packaged = MapIds(manager);
    const size_t packagedTutorials = manager.TutorialConfig.ListTutorialConfig.size();
    // An empty catalogue would let the comparison at the end pass without proving anything.
    ASSERT_FALSE(packaged.empty());
    // Both tables are emptied, so matching contents afterwards can only have come from the
    // backend.
    manager.LevelConfig.LevelConfigs.clear();
    manager.TutorialConfig.ListTutorialConfig.clear();

    ASSERT_TRUE(Run([&](auto done) { return manager.GetUrlOnline(done); }));
    ASSERT_TRUE(Run([&](auto done) { return manager.GetUrlOnlineTutorial(done); }));
    EXPECT_EQ(MapIds(manager), packaged);
    EXPECT_EQ(manager.TutorialConfig.ListTutorialConfig.size(), packagedTutorials);
}
