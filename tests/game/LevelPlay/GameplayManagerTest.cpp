// Level play on the packaged levels: both load modes, the camera rule, moves, timers, the idle
// hint, boosters, tutorials, the end of a map, failed loads and the home switch.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/GUI/GUIHandlerBase.h"
#include "framework/GUI/GUIManager.h"
#include "framework/GUI/GUIName.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/Analytics/AppsFlyerService.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/Prefabs/GamePrefabs.h"
#include "game/UserData/ItemID.h"
#include "game/UserData/UserDataService.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"
#include "support/Managers.h"
#include "support/RecordingScreens.h"
#include "support/TestGlobals.h"

using Corvane::GUI::GUIHandlerBase;
using Corvane::GUI::GUIName;
using Corvane::GUI::GUIParams;

namespace {

// StepSeconds turns seconds into frames with the same 60, so the two have to change together.
constexpr float kFrame = 1.0f / 60;

// Each test gets a fresh scene with the managers, the packaged catalogue and screens that record
// what they are shown. A test loads a map through Load, steps frames by hand, then reads the
// manager's fields, the recorded screens and the events in heard.
class LevelPlayTest : public ::testing::Test {
protected:
    LevelPlayTest() {
        RegisterGamePrefabs();
        Engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->SetMain(true);
        // 9:16 is 0.5625, just on the wide side of the limit that the camera test pins down, so
        // the other tests run with the map's own field of view.
        camera->SetAspect(9.0f / 16.0f);

        catalogue = &GameConfigManager::Create(scene);
        user = &UserDataService::Create(scene);
        Engine::Testing::MakeManagers<
            Corvane::Services::FirebaseManager, Corvane::Services::AppsFlyerService,
            Corvane::Services::AnalyticService, AudioController, ClickableGameObject>(scene);
        // The returned list is indexed by GUIName id, which is how Screen finds a handler.
        handlers = Engine::Testing::InstallRecordingScreens(scene.CreateGameObject("GUIManager"));

        play = &GameplayManager::Create(scene);
        play->RootPuzzle = &scene.CreateGameObject("RootPuzzle");
        service = &GameService::Create(scene);
        events = GameEvents::Subscribe([this](const GameEvent& e) { heard.push_back(e); });
    }
    // The subscribed lambda writes to heard through this. Members are destroyed in reverse order,
    // so heard goes before the scene does; without unsubscribing first, an event raised while the
    // scene is torn down would write to a destroyed vector.
    ~LevelPlayTest() override { GameEvents::Unsubscribe(events); }

    // Runs the load sequence for the player at (level, subLevel) until it has settled.
    void Load(int level, int subLevel) {
        user->Level = level;
        user->SubLevel = subLevel;
        // Without the reset, Settle would see the previous load's answer and, with the status
        // still Play, return before the new load had run.
        result.reset();
        // The coroutine reports through the callback, which fills result once success or failure
        // is known; Settle then steps the frames it needs.
        play->StartCoroutine(play->IInit([this](bool ok) { result = ok; }));
        Settle();
    }
    // Waiting ends on a failed load, or on a successful one once the status is Play. It gives up
    // silently after 600 frames, ten seconds of game time, so tests assert on result themselves.
    void Settle(int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (result.has_value() && (!*result || play->Status == GameStatus::Play)) break;
            Step();
        }
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kFrame);
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just under a
    // whole number does not lose one: 2.6 seconds is 156 frames.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Engine::Testing::RecordingHandler& Screen(int id) { return *handlers[static_cast<size_t>(id)]; }
    // Levels count from 1 and maps within a level from 0, so CatalogueMap(2, 0) reads
    // LevelConfigs[1].LevelMapConfigs[0]. The result is a reference into the live catalogue, so a
    // test can change a map's settings before loading it.
    LevelMapConfig& CatalogueMap(int level, int sub) {
        return catalogue->LevelConfig.LevelConfigs[static_cast<size_t>(level - 1)]
            .LevelMapConfigs[static_cast<size_t>(sub)];
    }
    // With no name given, every event of that kind counts; otherwise the name must match exactly.
    // The condition is a bool and adds 0 or 1.
    int Count(const std::string& event, const std::string& name = "") const {
        int n = 0;
        for (const GameEvent& e : heard)
            n += e.event == event && (name.empty() || e.name == name);
        return n;
    }
    // "Error" events whose text holds every part given.
    int Errors(const std::vector<std::string>& parts) const {
        int n = 0;
        for (const GameEvent& e : heard) {
            if (e.event != "Error") continue;
            // Starts true and falls to false at the first part not found, so an empty list of
            // parts would match every error.
            bool all = true;
            for (const std::string& part : parts)
                all = all && e.name.find(part) != std::string::npos;
            n += all;
        }
        return n;
    }
    // Searches the current puzzle only, so a map must be loaded first. Gives nullptr when no car
    // has that name.
    CarBehaviour* Car(const std::string& name) const {
        for (CarBehaviour* car : play->Puzzle->ListCars)
            if (car->gameObject().Name() == name) return car;
        return nullptr;
    }

    // Declared first, so it is built before the globals and the scene and destroyed after them,
    // and covers what they log on the way up and down.
    Engine::Testing::LogCapture log;
    Engine::Testing::TestGlobals globals{Engine::Testing::TestGlobals::Assets::Catalogue};
    // The raw pointers below refer to objects created in this scene. The fixture frees none of
    // them, and they must not be used once the scene is gone.
    Engine::Scene scene;
    Engine::Camera* camera = nullptr;
    GameConfigManager* catalogue = nullptr;
    UserDataService* user = nullptr;
    GameplayManager* play = nullptr;
    GameService* service = nullptr;
    std::vector<Engine::Testing::RecordingHandler*> handlers;
    // Empty while a load is running, then true or false with its outcome.
    std::optional<bool> result;
    std::vector<GameEvent> heard;
    int events = 0;
};

TEST_F(LevelPlayTest, AllMapsModeBuildsEveryMapAndShowsOnlyThePlayersSubLevel) {
    Load(5, 2);  // level 5 has three maps
    ASSERT_EQ(result, std::optional<bool>(true));
    ASSERT_EQ(play->listMapContain.size(), 3u);
    // All three maps stay built side by side, and being active is what sets the player's map apart
    // from the others.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(play->listMapContain[i]->gameObject().ActiveSelf(), i == 2) << i;
        EXPECT_EQ(play->listMapData[i].MapId, "Level5_" + std::to_string(i));
    }
    EXPECT_EQ(play->Puzzle, play->listMapContain[2]);
    EXPECT_EQ(play->GoPuzzle, &play->Puzzle->gameObject());
    EXPECT_EQ(play->Status, GameStatus::Play);
    EXPECT_EQ(play->CurrentMoves, 9);
    EXPECT_EQ(play->TotalMoves, 9);
    EXPECT_EQ(play->GetCurrentLevelGameplay(), 5);
    EXPECT_EQ(play->GetCurrentSubLevelGameplay(), 2);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "MapName: Level5_2"));
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(LevelPlayTest, NextMapModeReusesTheBuiltMaps) {
    Load(5, 0);
    // A copy of the pointers, so the comparison after the second load is by address and would
    // notice a map that was built again.
    std::vector<PuzzleCarManager*> built = play->listMapContain;
    ASSERT_EQ(built.size(), 3u);
    // Has to come before the second load, since the mode set here is what makes that load keep the
    // built maps.
    play->SetNextMap();
    Load(5, 1);
    ASSERT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(play->listMapContain, built);  // nothing rebuilt
    EXPECT_EQ(play->Puzzle, built[1]);
    EXPECT_FALSE(built[0]->gameObject().ActiveSelf());
    EXPECT_TRUE(built[1]->gameObject().ActiveSelf());
    EXPECT_EQ(play->CurrentMoves, 5);
}

// Neither mode set, or next-map mode with nothing built: every map is built afresh.
TEST_F(LevelPlayTest, WithoutUsableBuiltMapsTheLoadBuildsAllMaps) {
    for (bool nextMap : {false, true}) {
        SCOPED_TRACE(nextMap);
        // Recycle keeps the maps in next-map mode, as the end of this test shows, so all-maps mode
        // is set first to make sure they are dropped.
        play->SetInitAllMap();
        play->Recycle();
        Step();
        // The flags are written directly to reach states the two setters are not used for: neither
        // mode set in the first pass, next-map mode without maps in the second.
        play->IsInitAllMap = false;
        play->IsNextMapSubMap = nextMap;
        Load(5, 1);
        ASSERT_EQ(result, std::optional<bool>(true));
        EXPECT_EQ(play->listMapContain.size(), 3u);
        // The load itself has turned all-maps mode back on after finding nothing to reuse.
        EXPECT_TRUE(play->IsInitAllMap);
        EXPECT_EQ(play->Puzzle, play->listMapContain[1]);
    }
    play->SetNextMap();
    play->Recycle();  // next-map mode keeps the maps
    EXPECT_EQ(play->listMapContain.size(), 3u);
}

TEST_F(LevelPlayTest, CameraTakesTheMapSettingsAndWidensOnNarrowScreens) {
    struct Case {
        float aspect;
        float fieldOfView;
    };
    // The last two cases close in on the limit: 0.5615 keeps the map's 60 degrees and 0.561 widens
    // to 70. 9:19.5 is about 0.46 and is widened too.
    for (Case c : {Case{9.0f / 16.0f, 60.0f}, Case{9.0f / 19.5f, 70.0f}, Case{0.6f, 60.0f},
                   Case{0.5615f, 60.0f}, Case{0.561f, 70.0f}}) {
        camera->SetAspect(c.aspect);
        play->SetInitAllMap();
        Load(1, 0);
        ASSERT_EQ(result, std::optional<bool>(true));
        EXPECT_FLOAT_EQ(camera->FieldOfView(), c.fieldOfView) << c.aspect;
    }
    const LevelMapConfig& map = CatalogueMap(1, 0);
    // Read after the last, narrow case, so it also shows that widening the view leaves the camera
    // at the map's own position.
    Engine::Vector3 position = camera->transform().LocalPosition();
    EXPECT_FLOAT_EQ(position.x, map.CameraPos[0]);
    EXPECT_FLOAT_EQ(position.y, map.CameraPos[1]);
    EXPECT_FLOAT_EQ(position.z, map.CameraPos[2]);
}

TEST_F(LevelPlayTest, MovesRunOutAndTheSixthTapAsksForMoreMoves) {
    Load(2, 0);  // a 5-move map
    ASSERT_EQ(result, std::optional<bool>(true));
    // The car's name contains its coordinates, so this lookup depends on the packaged layout of
    // level 2. The car cannot get away, and each tap costs a move without changing the board.
    CarBehaviour* blocked = Car("Car(-2, -4, 0)");
    ASSERT_NE(blocked, nullptr);
    for (int tap = 0; tap < 5; ++tap) {
        blocked->OnClicked();
        StepSeconds(3.0f);  // the bump and the way back
    }
    EXPECT_EQ(play->CurrentMoves, 0);
    EXPECT_EQ(Count("MoveSpent"), 5);
    EXPECT_TRUE(Screen(GUIName::GUI_OutOfMovePopupHandler).shows.empty());
    // No moves are left, so this tap opens the popup and spends nothing: the count of MoveSpent
    // stays at 5.
    blocked->OnClicked();
    EXPECT_EQ(Screen(GUIName::GUI_OutOfMovePopupHandler).shows.size(), 1u);
    EXPECT_EQ(Count("MoveSpent"), 5);

    play->SetMoveOut();
    EXPECT_EQ(play->Status, GameStatus::Pause);
    const auto* popup = Screen(GUIName::GUI_OutOfMovePopupHandler).LastData<OutOfMovePopupData>();
    ASSERT_NE(popup, nullptr);
    // Calls the callback handed to the popup, as accepting its offer would. The moves go from 0 to
    // 20 and play resumes.
    popup->OnAddMove();
    EXPECT_EQ(play->CurrentMoves, 20);
    EXPECT_EQ(play->Status, GameStatus::Play);
}

// Runs without loading a map, because only the counter and the status are under test.
TEST_F(LevelPlayTest, MoveAccountingOutsidePlayAndWithUnlimitedMoves) {
    play->Status = GameStatus::Pause;
    play->CurrentMoves = 3;
    play->OnUpdateMove(1, false);
    EXPECT_EQ(play->CurrentMoves, 3);  // only while playing
    play->SetUnlimitedMoves();
    EXPECT_EQ(play->Status, GameStatus::Play);
    play->OnUpdateMove(1, false);
    EXPECT_EQ(play->CurrentMoves, 0);  // unlimited reached here becomes 0
    // Added to what is left, here 0 + 4, and not set on top of an unlimited count.
    play->SetAddMoreMoves(4, false);
    EXPECT_EQ(play->CurrentMoves, 4);
}

TEST_F(LevelPlayTest, SettingsPopupSwitchesBoardTouchesOffUntilItCloses) {
    play->OnBtnSetting();
    EXPECT_TRUE(ClickableGameObject::Instance()->IsBlockInput);
    EXPECT_EQ(Count("Sound", "button"), 1);
    const auto* popup = Screen(GUIName::GUI_SettingPopupHandler).LastData<SettingPopupData>();
    ASSERT_NE(popup, nullptr);
    // The popup's own close callback lifts the block, so a settings screen that never calls it
    // would leave the board dead to touches.
    popup->OnClose();
    EXPECT_FALSE(ClickableGameObject::Instance()->IsBlockInput);
}

TEST_F(LevelPlayTest, EndGameShowsOneResultAndMovesToTheNextMap) {
    Load(5, 0);
    ASSERT_EQ(result, std::optional<bool>(true));
    play->SetEndGame(true);
    // The second call must change nothing: one result screen, one MapWon event and a single step
    // forward in the player's progress.
    play->SetEndGame(true);
    StepSeconds(0.5f);
    Engine::Testing::RecordingHandler& screen = Screen(GUIName::GUI_ResultScreenHandler);
    ASSERT_EQ(screen.shows.size(), 1u);
    const auto* data = screen.LastData<ResultScreenData>();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsWin);
    EXPECT_FALSE(data->IsEndLevel);
    // The map's settings come along only with the result that ends a level; compare the test of
    // the last map below.
    EXPECT_FALSE(data->CurMap.has_value());
    EXPECT_EQ(Count("MapWon"), 1);
    EXPECT_EQ(user->GetLevelByUserData(), 5);
    EXPECT_EQ(user->GetSubLevelByUserData(), 1);
    EXPECT_FALSE(play->IsInitAllMap);
    // Winning sets next-map mode by itself, so the following load reuses the maps already built.
    EXPECT_TRUE(play->IsNextMapSubMap);
}

TEST_F(LevelPlayTest, WinningTheLastMapCreditsItsCoinsBeforeTheLevelTotal) {
    Load(4, 1);  // the last of two maps, with a chest
    ASSERT_EQ(result, std::optional<bool>(true));
    // Puts a car on the finished list by hand instead of playing the map. One car at 10 coins
    // gives the total of 10 expected below.
    play->Puzzle->ListCarsFinish.push_back(play->Puzzle->ListCars[0]);  // one car has left
    play->SetEndGame(true);
    StepSeconds(0.5f);
    const auto* data = Screen(GUIName::GUI_ResultScreenHandler).LastData<ResultScreenData>();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsEndLevel);
    EXPECT_EQ(data->MoneyLevel, 10);  // 10 coins a car
    EXPECT_TRUE(data->IsHaveChest);
    ASSERT_TRUE(data->CurMap.has_value());
    EXPECT_EQ(data->CurMap->MapId, "Level4_1");
    // Map 1 was the last of level 4, so progress moves to level 5 and starts again at map 0.
    // All-maps mode is back on because the next level's maps are not built yet.
    EXPECT_EQ(user->GetLevelByUserData(), 5);
    EXPECT_EQ(user->GetSubLevelByUserData(), 0);
    EXPECT_TRUE(play->IsInitAllMap);
    EXPECT_FALSE(play->IsNextMapSubMap);
}

TEST_F(LevelPlayTest, LosingKeepsThePlayerOnTheMap) {
    Load(5, 1);
    // Turns next-map mode on first, so that finding it off afterwards is the work of the loss.
    play->SetNextMap();
    play->SetEndGame(false);
    Step();
    const auto* data = Screen(GUIName::GUI_ResultScreenHandler).LastData<ResultScreenData>();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->IsWin);
    EXPECT_EQ(Count("MapLost"), 1);
    EXPECT_EQ(user->GetSubLevelByUserData(), 1);
    EXPECT_FALSE(play->IsNextMapSubMap);
    // Both modes are off after a loss, the state in which a load builds every map afresh.
    EXPECT_FALSE(play->IsInitAllMap);
}

TEST_F(LevelPlayTest, ReloadRestartsTheLevelFromItsFirstMapBuiltAfresh) {
    Load(5, 0);
    play->SetEndGame(true);
    StepSeconds(0.5f);
    play->SetNextMap();
    Load(5, 1);
    // The address of the map in play, kept to tell it from the one that takes its place.
    PuzzleCarManager* second = play->Puzzle;
    play->ReloadGamePlay();
    // Settle cannot be used here: result still holds the earlier load's answer, so with the status
    // still Play it could stop at once. A fixed two seconds is stepped instead.
    StepSeconds(2.0f);
    EXPECT_EQ(user->GetSubLevelByUserData(), 0);
    ASSERT_EQ(play->listMapContain.size(), 3u);
    EXPECT_NE(play->listMapContain[1], second);  // rebuilt
    EXPECT_EQ(play->Puzzle, play->listMapContain[0]);
    EXPECT_EQ(play->Status, GameStatus::Play);
}

TEST_F(LevelPlayTest, RescueTimerStartsTheFireLossOnceTimeIsUpAndPausesWithTheGame) {
    // Changed in the catalogue before Load, which takes the map's settings from there.
    CatalogueMap(2, 0).IsRescueCar = true;
    CatalogueMap(2, 0).TimeRescue = 1.0f;
    Load(2, 0);
    ASSERT_TRUE(play->isCountTime);
    play->SetPauseGame();
    // Two paused seconds are twice the limit of one second, so a timer that ran on would have
    // expired by now.
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(play->timeCount, 0.0f);
    EXPECT_TRUE(play->isCountTime);
    play->SetResumeGame();
    // 59 frames are about 0.98 seconds, just short of the limit; two more make about 1.02 and go
    // past it.
    Step(59);
    EXPECT_TRUE(play->isCountTime);
    Step(2);
    EXPECT_FALSE(play->isCountTime);
}

TEST_F(LevelPlayTest, IdleHintShowsAfterTwoCollisionsOrTenIdleSecondsForTwoAndAHalf) {
    Load(2, 0);  // an idle-hint map
    ASSERT_TRUE(play->isSupportUser);
    ASSERT_TRUE(play->isCountTimeNoAction);
    // Sets the collision counter directly in place of two real bumps. Showing the hint uses the
    // count up, so it is back at 0 after the frame.
    play->impactCarCount = 2;
    Step();
    EXPECT_TRUE(play->isCountTimeUnableTextBox);
    EXPECT_EQ(play->impactCarCount, 0);
    EXPECT_EQ(Count("Sound", "carhorn"), 1);
    // Just past the hint's 2.5 seconds. When it closes, the idle timer starts again, and about 0.1
    // seconds of it are already used here.
    StepSeconds(2.6f);
    EXPECT_FALSE(play->isCountTimeUnableTextBox);
    EXPECT_TRUE(play->isCountTimeNoAction);

    // With that 0.1 the idle time is about 9.9 seconds and no hint may show; another 0.3 takes it
    // to about 10.2 and the second hint appears.
    StepSeconds(9.8f);
    EXPECT_FALSE(play->isCountTimeUnableTextBox);
    StepSeconds(0.3f);
    EXPECT_TRUE(play->isCountTimeUnableTextBox);
    EXPECT_EQ(Count("Sound", "carhorn"), 2);
}

TEST_F(LevelPlayTest, CarTutorialMapsNeverRunTheIdleHint) {
    Load(1, 0);  // the car tutorial, with a tutorial page
    EXPECT_TRUE(play->isTutorialCar);
    EXPECT_FALSE(play->isSupportUser);
    StepSeconds(0.3f);
    const auto* page = Screen(GUIName::GUI_TutorialPopupHandler).LastData<TutorialPopupData>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Index, 0);
}

TEST_F(LevelPlayTest, BoosterUnlocksOnlyTheFirstTime) {
    Load(3, 0);  // hands out hint boosters
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("IS_UNLOCK_HINT", 0), 1);
    // Only the booster this map hands out is unlocked; the helicopter's flag stays at its default.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("IS_UNLOCK_HELICOPTER", 0), 0);
    EXPECT_EQ(user->CountItemsInStorage(ItemID::BoosterHint), 2);
    play->SetInitAllMap();
    Load(3, 0);
    // Still 2 after a second load of the same map, so the gift comes with the unlocking and not
    // with each load.
    EXPECT_EQ(user->CountItemsInStorage(ItemID::BoosterHint), 2);
}

TEST_F(LevelPlayTest, SkipButtonTimerRunsOncePerLoad) {
    Load(2, 0);
    StepSeconds(31.0f);
    EXPECT_GT(play->timeCountSkip, GameplayManager::kSkipButtonSeconds);
    float settled = play->timeCountSkip;
    // Once past kSkipButtonSeconds the timer stands still, so ten more frames leave the value
    // unchanged.
    Step(10);
    EXPECT_FLOAT_EQ(play->timeCountSkip, settled);
}

// A level that cannot be built is reported with its reason and passed over: the player goes
// on with the next level, told in plain words, never stuck on an empty board or sent home to
// the same broken level again.
TEST_F(LevelPlayTest, LevelsThatCannotBeBuiltAreReportedAndPlayGoesOn) {
    struct Case {
        const char* what;
        const char* reason;  // in the report
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        void (*spoil)(LevelMapConfig&);
    };
    const Case cases[] = {
        {"missing map file", "missing",
         [](LevelMapConfig& m) { m.MapFileURL = "Maps/NoSuchMapGenerate.json"; }},
        {"map that fails to build", "JSON",
         [](LevelMapConfig& m) { m.MapFileURL = "configs/LevelOrder.csv"; }},  // not a map
        {"template without a board", "has no board",
         [](LevelMapConfig& m) { m.AssetPrefab = "Prefabs/NoSuchMap"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loads the catalogue again for each case, so that the damage done by the one before does
        // not stay in it.
        ASSERT_TRUE(catalogue->LoadPackagedConfigs());
        c.spoil(CatalogueMap(2, 0));
        // Errors counts over everything heard, so earlier cases are cleared. The screens keep
        // their history, which is why the number of messages is noted before the load and compared
        // with one more afterwards.
        heard.clear();
        const size_t messages = Screen(GUIName::GUI_MessagePopupHandler).shows.size();
        Load(2, 0);
        // The load counts as a success although level 2 failed, because it went on and finished
        // with level 3. The player's saved level moves along with it.
        EXPECT_EQ(result, std::optional<bool>(true));
        EXPECT_EQ(play->Status, GameStatus::Play);
        EXPECT_EQ(play->LevelGameplay, 3);
        EXPECT_EQ(user->GetLevelByUserData(), 3);
        ASSERT_TRUE(play->Puzzle);
        EXPECT_FALSE(play->Puzzle->ListCars.empty());
        EXPECT_EQ(Errors({"Level 2 cannot be played: ", c.reason}), 1);
        ASSERT_EQ(Screen(GUIName::GUI_MessagePopupHandler).shows.size(), messages + 1);
        const auto* message = Screen(GUIName::GUI_MessagePopupHandler).LastData<MessagePopupData>();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->Message, GameplayManager::kSkippedLevelMessage);
        play->SetInitAllMap();
    }
}

// Two broken levels in a row, one with a missing map file and one that does not build: each is
// reported and the player lands on the first good one.
TEST_F(LevelPlayTest, BrokenLevelsInARowAreEachReportedAndSkipped) {
    ASSERT_TRUE(catalogue->LoadPackagedConfigs());
    CatalogueMap(2, 0).MapFileURL = "Maps/NoSuchMapGenerate.json";
    // This file exists but holds no map, so level 3 fails while being built and not while being
    // looked up, unlike level 2.
    CatalogueMap(3, 0).MapFileURL = "configs/LevelOrder.csv";
    Load(2, 0);
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(play->LevelGameplay, 4);
    EXPECT_EQ(Errors({"Level 2 cannot be played: ", "missing"}), 1);
    EXPECT_EQ(Errors({"Level 3 cannot be played: ", "Level3_0"}), 1);
    EXPECT_TRUE(log.Mentions("Level 3 cannot be played: "));
    const auto* message = Screen(GUIName::GUI_MessagePopupHandler).LastData<MessagePopupData>();
    ASSERT_NE(message, nullptr);
    // The reason with its file path belongs in the error report; the player's message must not
    // contain it.
    EXPECT_EQ(message->Message.find("Maps/"), std::string::npos) << "no developer text";
}

// With nothing to go on to (an empty catalogue) the player is sent home with a plain message.
TEST_F(LevelPlayTest, WithNoLevelToGoOnToThePlayerGoesHomeWithAMessage) {
    ASSERT_TRUE(catalogue->LoadPackagedConfigs());
    // Emptied after loading, so the player's level 2 points at nothing and there is no later level
    // to pass on to.
    catalogue->LevelConfig.LevelConfigs.clear();
    user->Level = 2;
    user->SubLevel = 0;
    play->SetInitAllMap();
    // Started through the service and not through Load, because the way back to the home screen is
    // part of what is checked. The level is set by hand above for the same reason.
    service->PlayGame();
    StepSeconds(2.0f);
    EXPECT_EQ(Screen(GUIName::GUI_HomeScreenHandler).shows.size(), 1u);
    const auto* message = Screen(GUIName::GUI_MessagePopupHandler).LastData<MessagePopupData>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Message, GameplayManager::kCannotPlayMessage);
    EXPECT_NE(play->Status, GameStatus::Play);
    EXPECT_TRUE(play->listMapContain.empty());
    EXPECT_GE(Count("Error"), 1);
}

TEST_F(LevelPlayTest, PlayGameClosesTheLoadingScreenAndHomeGoesThroughIt) {
    service->PlayGame();
    StepSeconds(2.0f);
    EXPECT_EQ(play->Status, GameStatus::Play);

    service->Home();
    Engine::Testing::RecordingHandler& loading = Screen(GUIName::GUI_LoadingScreenVer2Handler);
    const auto* data = loading.LastData<LoadingScreenData>();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(Screen(GUIName::GUI_HomeScreenHandler).shows.empty());
    // The home screen is shown only from this callback, which the test calls itself in place of a
    // loading screen that has finished.
    data->OnComplete();
    EXPECT_EQ(Screen(GUIName::GUI_HomeScreenHandler).shows.size(), 1u);
    Step();
    EXPECT_TRUE(play->listMapContain.empty());  // all-maps mode: the maps go
}

}  // namespace
