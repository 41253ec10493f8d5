// The level catalogue manager: the packaged tables, level lookup with the replay rule, and the
// developer refreshes against a local sheet server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "SheetServer.h"
#include "engine/App/Application.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/Managers/GameConfig.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"
#include "support/StepUntil.h"
#include "support/TempDir.h"

using namespace Engine;
using namespace Engine::Testing;
namespace fs = std::filesystem;

namespace {

using Engine::Testing::kBook;
using Engine::Testing::kLevelSheet;
using Engine::Testing::kTutorialSheet;

// Follows the level catalogue from its packaged tables through level lookup to the online
// refreshes. The base fixture points the shared asset and data folders at test data and a
// temporary folder; a derived one adds a local server and a prepared sheet. A refresh runs as a
// coroutine on the manager while the test steps the scene, and its outcome is read from the
// tables, the saved files, the server's requests and the log. Repeated calls to Manager() must
// give the same manager, since tests refresh through one call and inspect through the next.
class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() {
        Application::SetAssetsPath(FixturesDir() / "catalogue");
        Application::SetDataDir(data.path());
        PlayerPrefs::Reset();
    }
    // Runs before the members are destroyed, so the shared data path is cleared while its folder
    // still exists.
    ~CatalogueTest() override {
        PlayerPrefs::Reset();
        Application::SetDataDir({});
        Application::SetAssetsPath({});
    }

    GameConfigManager& Manager() { return GameConfigManager::Create(scene); }

    // A catalogue of levels 1..n, one map each, and a tutorial table on the given levels.
    GameConfigManager& WithLevels(int n, const std::set<int>& tutorialLevels) {
        GameConfigManager& manager = Manager();
        // The manager arrives with the packaged tables loaded, so both are emptied before the
        // made-up entries go in.
        manager.LevelConfig.LevelConfigs.clear();
        for (int level = 1; level <= n; ++level) {
            manager.LevelConfig.LevelConfigs.push_back({level, {LevelMapConfig{}}});
        }
        manager.TutorialConfig.ListTutorialConfig.clear();
        for (int level : tutorialLevels) {
            manager.TutorialConfig.ListTutorialConfig.push_back({level, 0, "Tap"});
        }
        return manager;
    }

    // The scene is declared last and so destroyed first, while the log capture and the folder are
    // still there.
    TempDir data;
    LogCapture log;
    Scene scene;
};

std::vector<std::string> MapIds(const LevelConfig& level) {
    std::vector<std::string> ids;
    for (const LevelMapConfig& map : level.LevelMapConfigs)
        ids.push_back(map.MapId);
    return ids;
}

}  // namespace

TEST_F(CatalogueTest, PackagedCatalogueGroupsRowsIntoLevels) {
    // Has to precede the manager's creation, which builds the catalogue: a map with a registered
    // prefab of its own gets that one, and others get the general template.
    Prefabs::Register("Prefabs/Maps/C", [](GameObject&) {});
    GameConfigManager& manager = Manager();
    const auto& levels = manager.GetLevelConfig().LevelConfigs;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].Level, 1);
    EXPECT_EQ(MapIds(levels[0]), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(levels[1].Level, 2);
    EXPECT_EQ(MapIds(levels[1]), (std::vector<std::string>{"C"}));
    // Only the last map of a level is marked as its end: B in level 1, and C, which is alone in
    // level 2.
    EXPECT_FALSE(levels[0].LevelMapConfigs[0].IsEnd);
    EXPECT_TRUE(levels[0].LevelMapConfigs[1].IsEnd);
    EXPECT_TRUE(levels[1].LevelMapConfigs[0].IsEnd);

    const LevelMapConfig& a = levels[0].LevelMapConfigs[0];
    EXPECT_EQ(a.MapFileURL, "Maps/AGenerate.json");
    EXPECT_EQ(a.AssetPrefab, "Prefabs/Maps/mapGenerate");  // no template of its own
    EXPECT_EQ(levels[1].LevelMapConfigs[0].AssetPrefab, "Prefabs/Maps/C");
    EXPECT_EQ(a.TotalMoveSteps, 12);
    EXPECT_FLOAT_EQ(a.MoneyPerCar, 2.5f);
    EXPECT_FLOAT_EQ(a.CameraFoV, 40.0f);
    EXPECT_FLOAT_EQ(a.CameraPos[0], 0.0f);
    EXPECT_FLOAT_EQ(a.CameraPos[1], 5.5f);  // the sheet's 55
    EXPECT_FLOAT_EQ(a.CameraPos[2], -30.0f);
    EXPECT_FLOAT_EQ(a.CameraAngle[0], -10.0f);  // angles are taken as written
    EXPECT_TRUE(a.isTutorialCar);
    EXPECT_EQ(a.AddHintAtLevel, 1);
    EXPECT_FLOAT_EQ(a.Timer, 60.0f);
    EXPECT_TRUE(levels[0].LevelMapConfigs[1].IsHard);

    const auto& tutorials = manager.GetTutorialConfig().ListTutorialConfig;
    ASSERT_EQ(tutorials.size(), 2u);
    EXPECT_EQ(tutorials[1].Level, 2);
    EXPECT_EQ(tutorials[1].SubLevel, 0);
    EXPECT_EQ(tutorials[1].TutorialType, "Pedestrian");

    // The result is the number of maps in the level, and 0 for a level that is not in the
    // catalogue.
    EXPECT_EQ(manager.GetSubLevelByLevel(1), 2);
    EXPECT_EQ(manager.GetSubLevelByLevel(2), 1);
    EXPECT_EQ(manager.GetSubLevelByLevel(3), 0);
    ASSERT_NE(manager.GetMapContain(), nullptr);
    EXPECT_EQ(manager.GetMapContain()->MapId, "A");
    // Compares addresses: the lookup returns the stored entry itself, so the pointer must not be
    // kept across a change to the table.
    EXPECT_EQ(manager.GetLevelConfigByLevel(2), &levels[1]);
    EXPECT_EQ(log.ErrorCount(), 0u);

    // Set beforehand to make the reset visible. No scene step follows, so the reset has to happen
    // while the coroutine is being started.
    manager.isUsingOnlineConfig = true;
    manager.StartCoroutine(manager.IInit());
    EXPECT_FALSE(manager.isUsingOnlineConfig);
}

TEST_F(CatalogueTest, MissingPackagedTablesLeaveThemEmpty) {
    // The temporary folder is still empty, so neither packaged table can be found there.
    Application::SetAssetsPath(data.path());
    GameConfigManager& manager = Manager();
    EXPECT_TRUE(log.Mentions("no packaged level catalogue"));
    EXPECT_TRUE(log.Mentions("no packaged tutorial table"));
    EXPECT_TRUE(manager.LevelConfig.LevelConfigs.empty());
    EXPECT_TRUE(manager.TutorialConfig.ListTutorialConfig.empty());
    EXPECT_EQ(manager.GetMapContain(), nullptr);
    EXPECT_EQ(manager.GetSubLevelByLevel(1), 0);
}

TEST_F(CatalogueTest, PastTheLastLevelServesRandomNonTutorialLevels) {
    // A fixed seed makes the draws repeatable.
    Random::InitState(61);
    GameConfigManager& manager = WithLevels(60, {1, 12, 30});
    std::set<int> served;
    // With 47 levels to choose from and even draws, the chance that a given one is missed 1000
    // times is below one in a billion, so the set should hold them all.
    for (int i = 0; i < 1000; ++i) {
        const LevelConfig* config = manager.GetLevelConfigByLevel(61);
        ASSERT_NE(config, nullptr);
        served.insert(config->Level);
    }
    // The range 11 to 59 has 49 levels, and removing 12 and 30 leaves 47. Tutorial level 1 lies
    // below the range anyway.
    EXPECT_EQ(*served.begin(), 11);
    EXPECT_EQ(*served.rbegin(), 59);  // the catalogue size itself is never picked
    EXPECT_EQ(served.count(12) + served.count(30), 0u);
    EXPECT_EQ(served.size(), 47u);  // 11..59 without the two tutorial levels
    EXPECT_TRUE(log.Mentions("----> Level is max, get random"));
    EXPECT_TRUE(log.Mentions("level random: "));

    log.Clear();
    // The last level itself is still an ordinary lookup. Level 0 gives null without logging an
    // error.
    EXPECT_EQ(manager.GetLevelConfigByLevel(60)->Level, 60);
    EXPECT_EQ(manager.GetLevelConfigByLevel(0), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(CatalogueTest, CatalogueTooSmallToReplayServesItsLastLevel) {
    struct Case {
        int levels;
        std::set<int> tutorials;
        int served;  // 0: none
        bool fallback;
    };
    // Candidates run from 11 to one below the catalogue size. With 11 levels there are none; with
    // 12 there is only 11, which is lost if it is a tutorial level. Both then fall back to the
    // last level. An empty catalogue has no last level, so the result is null although the
    // fallback is still logged.
    const Case cases[] = {
        {11, {}, 11, true}, {12, {11}, 12, true}, {12, {}, 11, false}, {0, {}, 0, true}};
    for (const Case& c : cases) {
        GameConfigManager& manager = WithLevels(c.levels, c.tutorials);
        // The log is shared by all rounds, so a fallback message from an earlier case would
        // otherwise count for this one.
        log.Clear();
        const LevelConfig* config = manager.GetLevelConfigByLevel(c.levels + 1);
        EXPECT_EQ(config ? config->Level : 0, c.served) << c.levels << " levels";
        EXPECT_EQ(log.Mentions("serving the last level"), c.fallback) << c.levels;
    }
}

// ---- Developer refreshes ------------------------------------------------------------------

namespace {

// Adds a local sheet server and a manager pointed at it. The sheet text is only prepared here; a
// test has to publish it with Answer, and until then a request for it fails with 404.
class RefreshTest : public CatalogueTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Ready());
        GameConfigManager& manager = Manager();
        manager.SheetHost = server.Url();
        manager.SpreadsheetId = kBook;
        manager.LevelOrderSheetId = Engine::Testing::kLevelOrderSheetId;
        manager.TutorialSheetId = Engine::Testing::kTutorialSheetId;
        // Level 1 has two good rows, level 2 loses its first row to a bad id but keeps C, and
        // level 3 has nothing but a bad id. B and E have a download address, while A and C have
        // none.
        sheet =
            "Level,MapId,MapURL,CameraPosY\n"
            "1,A,,55\n"
            "1,B," +
            server.Url() +
            "/maps/B,10\n"
            "2,../evil," +
            server.Url() +
            "/maps/evil,0\n"
            "2,C,,0\n"
            "3,D/x,,0\n"
            "4,E," +
            server.Url() + "/maps/E,0\n";
        server.Answer("/maps/B", "{\"map\":\"B\"}");
        // Answered as well, so that the missing request proves the id was refused and not merely
        // that the file was absent.
        server.Answer("/maps/evil", "{}");
        server.Answer("/maps/E", "{\"map\":\"E\"}");
    }

    // Steps frames until done holds; the real-time limit only guards against a hang.
    bool StepUntil(const std::function<bool()>& done) {
        return Engine::Testing::StepUntil(scene, done);
    }
    // Runs the sequence on the manager until it calls back.
    bool Run(const std::function<Routine(GameConfigManager::DownloadCompleted)>& start) {
        bool done = false;
        Manager().StartCoroutine(start([&done] { done = true; }));
        return StepUntil([&done] { return done; });
    }
    // The target is the path without the host and must match in full.
    bool Requested(const std::string& target) const {
        for (const std::string& r : server.Requests()) {
            if (r == target) return true;
        }
        return false;
    }

    SheetServer server;
    std::string sheet;
};

}  // namespace

TEST_F(RefreshTest, LevelOrderRefreshRebuildsCatalogueAndDownloadsMaps) {
    // Switches on the downloading of map files; the refresh without it is tested separately below.
    GameConfig::SetEnableDebugUI(true);
    server.Answer(kLevelSheet, sheet);
    ASSERT_TRUE(Run([this](auto done) { return Manager().GetUrlOnline(done); }));

    const auto& levels = Manager().LevelConfig.LevelConfigs;
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(MapIds(levels[0]), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(MapIds(levels[1]), (std::vector<std::string>{"C"}));
    // The six rows become three levels: A and B, then C, then E, which moves from sheet level 4 to
    // level 3.
    EXPECT_EQ(MapIds(levels[2]), (std::vector<std::string>{"E"}));
    // Sheet level 3 was skipped whole: level 4 moves up, and every number has its level.
    for (int level = 1; level <= 3; ++level) {
        const LevelConfig* found = Manager().GetLevelConfigByLevel(level);
        ASSERT_TRUE(found) << level;
        EXPECT_EQ(found->Level, level);
    }
    EXPECT_EQ(Manager().GetLevelConfigByLevel(3)->LevelMapConfigs[0].MapId, "E");
    EXPECT_TRUE(log.Mentions("Sheet level 4 is played as level 3"));
    EXPECT_TRUE(levels[0].LevelMapConfigs[1].IsEnd);
    EXPECT_FALSE(levels[0].LevelMapConfigs[0].IsEnd);
    EXPECT_FLOAT_EQ(levels[0].LevelMapConfigs[0].CameraPos[1], 5.5f);
    EXPECT_EQ(levels[0].LevelMapConfigs[1].AssetPrefab, "Prefabs/Maps/mapGenerate");

    // The sheet is saved exactly as received, including the rows that were refused.
    EXPECT_EQ(TempDir::Read(data / "LevelOrder.text"), sheet);
    EXPECT_EQ(TempDir::Read(data / "Maps/BGenerate.json"), "{\"map\":\"B\"}");
    EXPECT_EQ(TempDir::Read(data / "Maps/EGenerate.json"), "{\"map\":\"E\"}");
    // Unsafe ids are refused before anything is fetched or written.
    EXPECT_FALSE(Requested("/maps/evil"));
    EXPECT_FALSE(fs::exists(data.path().parent_path() / "evilGenerate.json"));
    EXPECT_TRUE(log.Mentions("map id '../evil'"));
    EXPECT_TRUE(log.Mentions("map id 'D/x'"));

    EXPECT_TRUE(log.Mentions("URL: " + server.Url() + kLevelSheet));
    // This counts the sheet's rows, refused ones included, not the three levels made from them.
    EXPECT_TRUE(log.Mentions("count levels 6"));
    EXPECT_TRUE(log.Mentions("Download and clone file here Prefabs/Maps/B"));
    EXPECT_TRUE(log.Mentions("Finish Load Level Config"));

    // The downloaded map is the one played, found under the name it was saved as.
    auto& builder = scene.CreateGameObject("Map").AddComponent<PuzzleCarManager>();
    builder.Config = levels[2].LevelMapConfigs[0];
    EXPECT_EQ(builder.ReadMapText(), "{\"map\":\"E\"}");
}

// Debug UI stays off here, so the map addresses in the sheet are not used: a row survives only if
// its map file is packaged. E passes that test and B does not.
TEST_F(RefreshTest, WithoutDeveloperToolsOnlyPackagedMapFilesAreKept) {
    server.Answer(kLevelSheet, sheet);
    ASSERT_TRUE(Run([this](auto done) { return Manager().GetUrlOnline(done); }));

    const auto& levels = Manager().LevelConfig.LevelConfigs;
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(MapIds(levels[0]), (std::vector<std::string>{"A"}));  // B has no packaged file
    // The end mark follows the maps that remain: with B gone, A is the last one of its level.
    EXPECT_TRUE(levels[0].LevelMapConfigs[0].IsEnd);
    EXPECT_EQ(MapIds(levels[2]), (std::vector<std::string>{"E"}));
    EXPECT_EQ(levels[2].LevelMapConfigs[0].AssetPrefab, "Prefabs/Maps/mapGenerate");
    EXPECT_FALSE(Requested("/maps/B"));
    EXPECT_FALSE(Requested("/maps/E"));
}

TEST_F(RefreshTest, SingleMapRefreshKeepsOnlyThatMap) {
    GameConfig::SetEnableDebugUI(true);
    server.Answer(kLevelSheet, sheet);
    // The whole sheet is still downloaded, but B alone is kept, as the only map of a level
    // numbered 1.
    ASSERT_TRUE(Run([this](auto done) { return Manager().GetUrlOnlineFor1Map("B", done); }));

    const auto& levels = Manager().LevelConfig.LevelConfigs;
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].Level, 1);
    EXPECT_EQ(MapIds(levels[0]), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(levels[0].LevelMapConfigs[0].IsEnd);
    // Saved under its own name, apart from the LevelOrder.text of a full refresh.
    EXPECT_EQ(TempDir::Read(data / "LevelOrder1Map.text"), sheet);
    EXPECT_FALSE(Requested("/maps/E"));
    EXPECT_TRUE(log.Mentions("Download and clone file here B"));
    EXPECT_TRUE(log.Mentions("Finish Load 1 Map"));
}

TEST_F(RefreshTest, FailedOrEmptyDownloadsKeepBothTables) {
    GameConfigManager& manager = Manager();
    ASSERT_EQ(manager.LevelConfig.LevelConfigs.size(), 2u);
    ASSERT_EQ(manager.TutorialConfig.ListTutorialConfig.size(), 2u);
    // This call takes no callback, so the test waits for the closing log line of each refresh.
    // Those lines appear after a failure as well, which is why the tables and files are checked
    // separately.
    manager.UpdateInfoOnline();  // both sheets answer 404
    EXPECT_TRUE(StepUntil([this] {
        return log.Mentions("Finish Load Level Config") &&
               log.Mentions("Finish Load Tutorial Config");
    }));
    EXPECT_EQ(manager.LevelConfig.LevelConfigs.size(), 2u);
    EXPECT_FALSE(fs::exists(data / "LevelOrder.text"));
    EXPECT_TRUE(log.Mentions("the level-order download failed; the catalogue is kept"));
    EXPECT_EQ(manager.TutorialConfig.ListTutorialConfig.size(), 2u);
    EXPECT_FALSE(fs::exists(data / "TutorialData.text"));
    // A success line is logged only when something was accepted, so neither refresh may have
    // written one.
    EXPECT_FALSE(log.Mentions("Success "));

    // This time the download itself works but yields no rows, and that must not wipe the catalogue
    // either.
    server.Answer(kLevelSheet, "Level,MapId\n");  // a sheet with its header only
    ASSERT_TRUE(Run([this](auto done) { return Manager().GetUrlOnline(done); }));
    EXPECT_EQ(manager.LevelConfig.LevelConfigs.size(), 2u);
    EXPECT_TRUE(log.Mentions("the level-order sheet has no rows; the catalogue is kept"));
}

TEST_F(RefreshTest, TutorialRefreshReplacesTheTableOnlyWithRows) {
    // A header without rows comes first; its checks have to run before the second refresh, because
    // the log keeps growing and that one does report success.
    server.Answer(kTutorialSheet, "Level,SubLevel,TutorialType\n");
    ASSERT_TRUE(Run([this](auto done) { return Manager().GetUrlOnlineTutorial(done); }));
    EXPECT_EQ(Manager().TutorialConfig.ListTutorialConfig.size(), 2u);
    EXPECT_FALSE(log.Mentions("Success "));

    const std::string table = "Level,SubLevel,TutorialType\n4,1,Helicopter\n";
    // Replaces the earlier answer for the same address.
    server.Answer(kTutorialSheet, table);
    ASSERT_TRUE(Run([this](auto done) { return Manager().GetUrlOnlineTutorial(done); }));
    const auto& tutorials = Manager().TutorialConfig.ListTutorialConfig;
    ASSERT_EQ(tutorials.size(), 1u);
    EXPECT_EQ(tutorials[0].Level, 4);
    EXPECT_EQ(tutorials[0].SubLevel, 1);
    EXPECT_EQ(tutorials[0].TutorialType, "Helicopter");
    EXPECT_EQ(TempDir::Read(data / "TutorialData.text"), table);
    EXPECT_TRUE(log.Mentions("Success TutorialData.text"));
}

TEST_F(RefreshTest, FilesStayInsideTheWritableFolder) {
    // In turn: no name, the folder itself, a climb out of it, an absolute path, a climb hidden
    // behind a subfolder, and a folder without a file name. Each gives an empty path and a log
    // entry.
    for (const char* bad : {"", ".", "../x.txt", "/tmp/unjam-x.txt", "Maps/../../x.txt", "Maps/"}) {
        log.Clear();
        EXPECT_TRUE(GameConfigManager::SaveFile(bad, "data").empty()) << bad;
        EXPECT_TRUE(log.Mentions("SaveFile")) << bad;
    }
    EXPECT_FALSE(fs::exists(data.path().parent_path() / "x.txt"));

    // The old text is longer than the new one, so a save that did not truncate the file would
    // leave old characters behind.
    data.Write("Maps/old.json", "older and longer text");
    const fs::path saved = GameConfigManager::SaveFile("Maps/old.json", "new");
    EXPECT_EQ(saved, data / "Maps/old.json");
    EXPECT_EQ(TempDir::Read(saved), "new");

    bool done = false;
    // Everything is passed as a parameter because the lambda object is gone after this statement,
    // while the coroutine keeps its own copy of its parameters. The flag is a reference to done,
    // which outlives the run.
    Routine escape = [](GameConfigManager& m, std::string url, bool& flag) -> Routine {
        Routine download = m.IGetMapURl(url, "Maps/../../outsideGenerate.json");
        co_await std::move(download);
        flag = true;
    }(Manager(), server.Url() + "/maps/B", done);
    // The routine is handed over by move. No scene step follows, so a refusal that waited for a
    // later frame would leave done false.
    Manager().StartCoroutine(std::move(escape));
    EXPECT_TRUE(done);  // refused at once, before any request
    EXPECT_TRUE(log.Mentions("is not a file in Maps/"));
    EXPECT_FALSE(Requested("/maps/B"));
}
