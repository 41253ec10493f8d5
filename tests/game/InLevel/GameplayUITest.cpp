// The in-level interface on packaged levels: counter, rescue timer, developer jump, skip,
// booster bar and its tutorial, pause and home, and the interface as drawn.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/App/Application.h"
#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/Visual/AnimationPlayer.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "engine/platform/gl/Screenshot.h"
#include "engine/platform_gl/Pixels.h"
#include "framework/GUI/GUIHandlerBase.h"
#include "framework/GUI/GUIManager.h"
#include "framework/GUI/GUIName.h"
#include "framework/MessageBus/MessageBus.h"
#include "framework/Services/Ads/AdsMAXHelper.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Ads/GoogleAdsManager.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/Analytics/AppsFlyerService.h"
#include "framework/Services/RemoteConfig/FirebaseManager.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/GUI/GameScreens.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/GUI/InLevel/PausePopupData.h"
#include "game/GUI/InLevel/SkillManager.h"
#include "game/GUI/InLevel/TutorialBooster.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/UISubLevel.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameConfig.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/Painters/TargetClickable.h"
#include "game/Prefabs/GamePrefabs.h"
#include "game/UserData/ItemID.h"
#include "game/UserData/ItemInStorage.h"
#include "game/UserData/UserDataService.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"
#include "support/Managers.h"
#include "support/RecordingScreens.h"
#include "support/ScriptedMediationSdk.h"
#include "support/TestGlobals.h"

using Corvane::GUI::GUIHandlerBase;
using Corvane::GUI::GUIName;
using Corvane::GUI::GUIParams;
using Corvane::Services::AdsManager;
using Corvane::Services::AdsMAXHelper;
using Corvane::Services::AnalyticService;
using Corvane::Services::AppsFlyerService;
using Corvane::Services::FirebaseManager;
using Corvane::Services::GoogleAdsManager;

namespace {

// One simulated frame. Time in these tests passes only through scene.Step, so durations do not
// depend on the speed of the machine.
constexpr float kFrame = 1.0f / 60;

// Builds the in-level interface with its managers in one scene, with recorders in place of the
// other screens and a scripted SDK in place of real ads. A test usually edits the catalogue or the
// player's record, calls Load, clicks widgets by path, and then reads the outcome from the
// managers, the heard events, the ad placements or the data handed to a recorded screen.
class InLevelTest : public ::testing::Test {
protected:
    InLevelTest() {
        Engine::Screen::SetSize(1080, 1920);
        // The templates have to be registered before the end of this constructor, where
        // kGameplayUITemplate is instantiated.
        RegisterGamePrefabs();
        RegisterInLevelInterface();
        Engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->SetMain(true);
        // The same shape as the 1080 x 1920 screen set above.
        camera->SetAspect(9.0f / 16.0f);
        catalogue = &GameConfigManager::Create(scene);
        user = &UserDataService::Create(scene);
        Corvane::MessageBus::Create(scene).Initialize();
        analytics =
            &Engine::Testing::MakeManagers<FirebaseManager, AppsFlyerService, AnalyticService>(
                scene);
        ads = &Engine::Testing::MakeManagers<AdsMAXHelper, GoogleAdsManager, AdsManager>(scene);
        Engine::Testing::MakeManagers<AudioController, ClickableGameObject>(scene);
        // Rewarded videos answer at once: played to the reward, or closed before it.
        ads->Init("key", "reward", "interstitial", "banner", "user");
        max->AlwaysPlay();
        max->onRequest = [this](const Corvane::Services::AdReport& r) {
            placements.push_back(r.placement);
        };
        // The outcome is chosen when a video is about to show, so a test can set adSucceeds at any
        // time before its click.
        max->beforeShow = [this](Corvane::Services::MediationSdk::AdFormat) {
            max->onShow = adSucceeds
                              ? Engine::Testing::ScriptedMediationSdk::OnShow::PlayThrough
                              : Engine::Testing::ScriptedMediationSdk::OnShow::CloseBeforeReward;
        };
        // Recorders do not run the callbacks they are given. A test that needs a popup or loading
        // screen to finish calls the callback from LastData itself.
        screens = Engine::Testing::InstallRecordingScreens(scene.CreateGameObject("GUIManager"));
        play = &GameplayManager::Create(scene);
        play->RootPuzzle = &scene.CreateGameObject("RootPuzzle");
        service = &GameService::Create(scene);
        play->StartCoroutine(user->Init());  // the booster entries refresh from a loaded record
        // Capped at 600 frames, ten simulated seconds, so a record that never loads cannot hang
        // the run.
        for (int i = 0; i < 600 && !user->IsInited(); ++i)
            Step();
        ui = Engine::Prefabs::Instantiate(scene, kGameplayUITemplate)
                 ->GetComponent<GameplayUIManager>();
        // The listener captures this and copies each event it gets into heard; the returned number
        // is what the destructor needs to unsubscribe.
        events = GameEvents::Subscribe([this](const GameEvent& e) { heard.push_back(e); });
    }
    ~InLevelTest() override {
        // The listener points into this fixture, so it must be gone before the members are. The
        // two developer flags are static and would otherwise carry over into the next test.
        GameEvents::Unsubscribe(events);
        GameConfig::SetEnableDebugUI(false);
        GameConfig::SetEnableCreativeUI(false);
    }

    // Levels count from 1 and maps within a level from 0, so Load(5, 1) plays the second map of
    // level 5. Changes to the catalogue for that map belong before this call.
    void Load(int level, int subLevel) {
        user->Level = level;
        user->SubLevel = subLevel;
        service->PlayGame();
        Settle();
    }
    // Until the level is played (or gave up).
    void Settle() {
        // Gives up silently after 900 frames, or 15 simulated seconds; a test that depends on the
        // level being in play has to assert it.
        for (int i = 0; i < 900 && !(play->Status == GameStatus::Play && play->Puzzle); ++i)
            Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame. Without it a product such as 2.1 x 60 could land
    // just below 126 and lose a frame to truncation.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Returns a reference into the catalogue, so assigning to a field changes what the next load
    // reads. CatalogueMap(5, 1) is LevelConfigs[4].LevelMapConfigs[1]; the map must exist, as the
    // indexes are not checked.
    LevelMapConfig& CatalogueMap(int level, int sub) {
        return catalogue->LevelConfig.LevelConfigs[static_cast<size_t>(level - 1)]
            .LevelMapConfigs[static_cast<size_t>(sub)];
    }
    Engine::Testing::RecordingHandler& Screen(int id) { return *screens[static_cast<size_t>(id)]; }
    // A missing path fails the test but still returns an object, the interface's root, so the
    // caller has no null to handle.
    Engine::GameObject& Find(const std::string& path) {
        Engine::GameObject* found = ui->gameObject().Find(path);
        EXPECT_TRUE(found) << path;
        return found ? *found : ui->gameObject();
    }
    // Invokes the handler directly, without a touch or a raycast. When the button is missing,
    // ASSERT_TRUE leaves only this helper and the test body goes on.
    void Click(const std::string& path) {
        auto* button = Find(path).GetComponent<Engine::Button>();
        ASSERT_TRUE(button) << path;
        button->onClick.Invoke();
    }
    // Counts from the moment the fixture subscribed, since heard is never cleared; a second Load
    // in the same test adds to the same totals.
    int Count(const std::string& event, const std::string& name) const {
        int n = 0;
        for (const GameEvent& e : heard)
            n += e.event == event && e.name == name;
        return n;
    }
    bool Logged(const std::string& name) const {
        for (const auto& e : analytics->SentEvents())
            if (e.name == name) return true;
        return false;
    }
    // No car of the board can leave any more: every one counts as gone.
    void MakeStuck() {
        play->Puzzle->ListCarsFinish = play->Puzzle->ListCars;
        ASSERT_TRUE(play->Puzzle->IsCarStuck());
    }
    int Held(ItemID id) const { return user->CountItemsInStorage(id); }

    Engine::Testing::LogCapture log;
    // Declared before scene, so it is built first and destroyed after the scene and the managers
    // in it.
    Engine::Testing::TestGlobals globals{Engine::Testing::TestGlobals::Assets::Catalogue};
    Engine::Scene scene;
    // These pointers only observe: the objects live in scene, and the fixture deletes none of
    // them.
    Engine::Camera* camera = nullptr;
    GameConfigManager* catalogue = nullptr;
    UserDataService* user = nullptr;
    AnalyticService* analytics = nullptr;
    AdsManager* ads = nullptr;
    GameplayManager* play = nullptr;
    GameService* service = nullptr;
    GameplayUIManager* ui = nullptr;
    std::vector<Engine::Testing::RecordingHandler*> screens;
    std::shared_ptr<Engine::Testing::ScriptedMediationSdk> max =
        std::make_shared<Engine::Testing::ScriptedMediationSdk>();
    // As a member it is in place before the constructor body runs, so ads->Init already meets the
    // scripted SDK.
    Corvane::Services::ScopedSdk<Corvane::Services::MediationSdk> maxSlot{max};
    std::vector<std::string> placements;
    // False by default: a test that does not set it gets videos closed before the reward.
    bool adSucceeds = false;
    std::vector<GameEvent> heard;
    int events = 0;
};

// ---- Counters ----------------------------------------------------------------------------------

TEST_F(InLevelTest, CounterShowsTheMapsMovesAndPunchesRedThenBackToWhite) {
    CatalogueMap(1, 0).TotalMoveSteps = 12;
    user->Record()->CurrentCoin = 345;
    Load(1, 0);
    ASSERT_EQ(play->Status, GameStatus::Play);
    EXPECT_EQ(ui->txtTurn->text, "Turn: 12");
    EXPECT_EQ(ui->TxtLevel->text, "Level 1");
    EXPECT_EQ(ui->txtMoney->text, "345");
    // The developer field holds level and map index as "level-map", the form that SetLevelMap
    // reads back.
    EXPECT_EQ(ui->txtDebugLevel->GetText(), "1-0");

    // With unlimited moves on, passing the current count again leaves the text at 12 and starts no
    // punch.
    play->SetUnlimitedMoves();
    ui->UpdateMoves(play->CurrentMoves, true);
    EXPECT_EQ(ui->txtTurn->text, "Turn: 12");
    EXPECT_EQ(ui->punchCount, 0);

    ui->UpdateMoves(11, true);
    EXPECT_EQ(ui->txtTurn->text, "Turn: 11");
    Engine::Transform& t = ui->txtTurn->transform();
    // Half a second in is the peak of the punch, at 1.3 times the size and fully red; the second
    // sample, at 1.1 s, lies past its end.
    StepSeconds(0.5f);
    EXPECT_NEAR(t.LocalScale().x, 1.3f, 0.02f);
    // White also has red at 1, so it is the green channel near 0 that shows the colour really
    // turned red.
    EXPECT_NEAR(ui->txtTurn->color.g, 0.0f, 0.05f);
    EXPECT_NEAR(ui->txtTurn->color.r, 1.0f, 0.05f);
    StepSeconds(0.6f);
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 0.001f);
    EXPECT_EQ(ui->txtTurn->color, Engine::Color::White());
}

TEST_F(InLevelTest, RescueTimerStartsTheAlarmAtEightyPercentOnce) {
    CatalogueMap(2, 0).IsRescueCar = true;
    CatalogueMap(2, 0).TimeRescue = 30.0f;
    Load(2, 0);
    ASSERT_TRUE(play->isCountTime);
    EXPECT_TRUE(ui->slider->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(ui->slider->MaxValue(), 30.0f);
    // Some rescue time may already have run while the level settled. Subtracting it puts the next
    // check at 15 s on the timer, not 15 s after the load.
    const float started = play->timeCount;
    StepSeconds(15.0f - started);
    // The mask's x scale is a percentage: 15 of 30 s gives 50.
    EXPECT_NEAR(ui->mask->LocalScale().x, 50.0f, 1.0f);
    // The alarm is due at 80% of 30 s, which is 24 s, so the checks sit just before and just after
    // it.
    StepSeconds(8.8f);  // 23.8 s
    EXPECT_EQ(Count("Sound", "sfx_danger_arlam"), 0);
    EXPECT_FALSE(ui->isOnWarningSound);
    StepSeconds(0.4f);  // 24.2 s
    EXPECT_EQ(Count("Sound", "sfx_danger_arlam"), 1);
    // Now at 29.2 s, past the threshold but short of the 30 s limit; the count of 1 shows the
    // sound is not started again while the warning lasts.
    StepSeconds(5.0f);
    EXPECT_EQ(Count("Sound", "sfx_danger_arlam"), 1);

    // The fire truck's win drains the timer into water over 2 s.
    play->isCountTime = false;
    ui->UpdateSliderWater();
    EXPECT_TRUE(ui->waterSlider->ActiveSelf());
    StepSeconds(1.0f);
    // Halfway through the drain, what the fire's mask loses the water's mask gains, so together
    // they stay at 100.
    EXPECT_NEAR(ui->maskWater->LocalScale().x + ui->mask->LocalScale().x, 100.0f, 0.01f);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(ui->slider->Value(), 0.0f);
    EXPECT_NEAR(ui->maskWater->LocalScale().x, 100.0f, 0.01f);
}

TEST_F(InLevelTest, TimerIsHiddenOnOrdinaryMapsAndHomeCanHideIt) {
    Load(1, 0);
    EXPECT_FALSE(ui->slider->gameObject().ActiveSelf());
    CatalogueMap(2, 0).IsRescueCar = true;
    CatalogueMap(2, 0).TimeRescue = 30.0f;
    Load(2, 0);
    EXPECT_TRUE(ui->slider->gameObject().ActiveSelf());
    ui->slider->gameObject().SetActive(false);  // what the home screen does
    // A frame has to pass here, or a per-frame update that switched the slider back on would go
    // unnoticed.
    Step();
    EXPECT_FALSE(ui->slider->gameObject().ActiveSelf());
    // Hiding lasts only until the next load, which shows the slider again for a rescue map.
    Load(2, 0);
    EXPECT_TRUE(ui->slider->gameObject().ActiveSelf());
}

// ---- Developer controls ------------------------------------------------------------------------

TEST(LevelJumpText, SplitsLevelAndMapWithDefaults) {
    struct Case {
        const char* text;
        int level, subLevel;
    };
    // The fallback level passed below is 3. "x-2" and "-2" have no readable level, so they take 3
    // but keep map 2; "12abc" is refused as a whole instead of being read as 12; a missing or
    // unreadable map becomes 0.
    const Case cases[] = {
        {"7-5", 7, 5}, {" 4 - 1 ", 4, 1}, {"9", 9, 0},     {"x-2", 3, 2},
        {"", 3, 0},    {"3-y", 3, 0},     {"12abc", 3, 0}, {"-2", 3, 2},
    };
    for (const Case& c : cases) {
        GameplayUIManager::LevelJump jump = GameplayUIManager::ParseLevelJump(c.text, 3);
        EXPECT_EQ(jump.level, c.level) << c.text;
        EXPECT_EQ(jump.subLevel, c.subLevel) << c.text;
    }
}

TEST_F(InLevelTest, DeveloperJumpLoadsTheLevelWithItsMapLimitedToTheLevel) {
    // Index 6 is level 7. It has a single map, so two copies are added to give the limit something
    // to work on.
    auto& level7 = catalogue->LevelConfig.LevelConfigs[6].LevelMapConfigs;
    ASSERT_EQ(level7.size(), 1u);
    level7.push_back(level7[0]);
    level7.push_back(level7[0]);
    // The copies inherit the only map's IsEnd, so the flags are set again to leave just the third
    // map as the end of the level.
    level7[0].IsEnd = level7[1].IsEnd = false;
    level7[2].IsEnd = true;
    Load(2, 0);
    // Map 5 does not exist in a level of three, so the jump must stop at the last index, 2.
    ui->txtDebugLevel->SetText("7-5");
    ui->SetLevelMap();
    Settle();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "DevTool only"));
    EXPECT_EQ(user->GetLevelByUserData(), 7);
    EXPECT_EQ(user->GetSubLevelByUserData(), 2);
    EXPECT_EQ(play->GetCurrentLevelGameplay(), 7);
    EXPECT_EQ(play->GetCurrentSubLevelGameplay(), 2);
    EXPECT_EQ(play->listMapContain.size(), 3u);

    user->Level = 4;  // the player's own level, as a bad text leaves it
    // No number can be read from this text, so the jump falls back to the player's level 4 and to
    // map 0.
    ui->txtDebugLevel->SetText("seven");
    ui->SetLevelMap();
    Settle();
    EXPECT_EQ(play->GetCurrentLevelGameplay(), 4);
    EXPECT_EQ(play->GetCurrentSubLevelGameplay(), 0);
}

TEST_F(InLevelTest, DeveloperGroupIsInertUnlessADeveloperInterfaceIsOn) {
    struct Case {
        bool debug, creative, shown, cheats;
    };
    // Debug alone shows the group without the cheats; creative brings both.
    for (const Case c : {Case{false, false, false, false}, Case{true, false, true, false},
                         Case{false, true, true, true}}) {
        GameConfig::SetEnableDebugUI(c.debug);
        GameConfig::SetEnableCreativeUI(c.creative);
        ui->CheckDebug();
        // All three canvas group settings must change together: a group that is only transparent
        // would still catch touches meant for what lies under it.
        EXPECT_EQ(ui->RootUIController->Alpha(), c.shown ? 1.0f : 0.0f);
        EXPECT_EQ(ui->RootUIController->interactable, c.shown);
        EXPECT_EQ(ui->RootUIController->blocksRaycasts, c.shown);
        EXPECT_EQ(ui->cheatGroup->ActiveSelf(), c.cheats);
    }
    user->Record()->CurrentCoin = 5;
    // The creative flag is still on from the last case. The button adds 1000 to the record at
    // once, 5 to 1005, while the label takes about two seconds to catch up.
    Click("RootUIController/BtnAddCoin");
    EXPECT_EQ(user->Record()->CurrentCoin, 1005);
    StepSeconds(2.1f);  // the coin counter counts up to the new balance
    EXPECT_EQ(ui->txtMoney->text, "1005");
}

// ---- Skip --------------------------------------------------------------------------------------

TEST_F(InLevelTest, FailedSkipAdChangesNothing) {
    Load(5, 1);
    user->PlusMoneyLevel(40);
    Click("BtnSkip");
    // Proves that an ad was really requested, so the unchanged values below come from the failed
    // video and not from a click that did nothing.
    ASSERT_EQ(placements, std::vector<std::string>{"gameplay_skip"});
    EXPECT_EQ(user->GetLevelByUserData(), 5);
    EXPECT_EQ(user->GetSubLevelByUserData(), 1);
    EXPECT_EQ(user->GetMoneyLevel(), 40);
    EXPECT_EQ(Screen(GUIName::GUI_LoadingScreenVer2Handler).shows.size(), 0u);
    EXPECT_FALSE(Logged("ads_skip_level_5_1"));
}

TEST_F(InLevelTest, SkippingAdvancesLikeAWinAndTheLastMapDropsTheLevelsCoins) {
    adSucceeds = true;
    Load(5, 1);
    user->PlusMoneyLevel(40);
    // The scripted video answers within the call, so its effects can be checked without stepping.
    ui->OnClickSkip();
    EXPECT_TRUE(Logged("ads_skip_level_5_1"));
    // The record moves on at once, but the board follows only when the loading screen's OnComplete
    // runs.
    EXPECT_EQ(user->GetSubLevelByUserData(), 2);
    EXPECT_EQ(user->GetMoneyLevel(), 40);  // kept for the level's end
    EXPECT_TRUE(ui->btnSkip->GetComponent<Engine::AnimationPlayer>()->IsPlaying("SkipButtonOut"));
    auto* loading = Screen(GUIName::GUI_LoadingScreenVer2Handler).LastData<LoadingScreenData>();
    ASSERT_TRUE(loading && loading->OnComplete);
    loading->OnComplete();
    Settle();
    EXPECT_EQ(play->GetCurrentSubLevelGameplay(), 2);

    // Taken before the last skip, to show that the 40 coins gathered in the level are dropped and
    // do not reach the balance.
    const int coins = user->Record()->CurrentCoin;
    ui->OnClickSkip();  // the level's last map
    EXPECT_EQ(user->GetLevelByUserData(), 6);
    EXPECT_EQ(user->GetSubLevelByUserData(), 0);
    EXPECT_EQ(user->GetMoneyLevel(), 0);
    EXPECT_EQ(user->Record()->CurrentCoin, coins);  // nothing credited
}

// ---- Booster bar -------------------------------------------------------------------------------

TEST_F(InLevelTest, OnlyUnlockedBoostersAreShownAndABoosterInUseLocksTheBar) {
    Load(1, 0);
    EXPECT_FALSE(ui->skillManager->btnHint->gameObject().ActiveSelf());
    EXPECT_FALSE(ui->skillManager->btnHelicopter->gameObject().ActiveSelf());
    user->SetUnlockBoosterHint(true);
    user->AddItemsToStorage(ItemID::BoosterHint, 2);
    // The hint was unlocked after the load, so the bar has to be set up again before it shows the
    // new entry.
    ui->InitSkill();
    Step();
    ItemInStorage& hint = *ui->skillManager->btnHint;
    ASSERT_TRUE(hint.gameObject().ActiveSelf());
    EXPECT_FALSE(ui->skillManager->btnHelicopter->gameObject().ActiveSelf());

    // Using a hint from stock takes one of the two, marks the hint as running and locks the bar
    // until the refresh message below. The "by_owner" ending of the logged name tells this path
    // from "by_ads" and "by_money".
    Click("BoosterBar/BtnHint");
    EXPECT_EQ(Held(ItemID::BoosterHint), 1);
    EXPECT_TRUE(ui->isUseHint);
    EXPECT_EQ(hint.vsItemState->CurrentState(), SkillManager::kStateLocked);
    EXPECT_TRUE(Logged("use_hint_level_1_0_by_owner"));
    // The refresh after the hinted car leaves gives the bar its look back.
    Corvane::MessageBus::Annouce(Corvane::Message(Corvane::MessageBusType::RefreshItemStorage));
    Step();
    EXPECT_EQ(hint.vsItemState->CurrentState(), ItemInStorage::kStateHeld);
}

TEST_F(InLevelTest, HintOnAStuckBoardShowsTheStuckMessageAndKeepsTheCount) {
    user->SetUnlockBoosterHint(true);
    user->AddItemsToStorage(ItemID::BoosterHint, 2);
    Load(1, 0);
    MakeStuck();
    // With no car able to leave, a hint has nothing to point at, so the click must open the
    // message and spend nothing.
    Click("BoosterBar/BtnHint");
    EXPECT_TRUE(ui->RootUIMessageStuck->ActiveSelf());
    EXPECT_EQ(Held(ItemID::BoosterHint), 2);
    EXPECT_FALSE(ui->isUseHint);
    Click("RootUIMessageStuck/BtnClose");
    EXPECT_FALSE(ui->RootUIMessageStuck->ActiveSelf());
}

TEST_F(InLevelTest, HelicopterOnAStuckBoardSpendsOneAndBringsAHelicopter) {
    user->SetUnlockBoosterHelicopter(true);
    user->AddItemsToStorage(ItemID::BoosterHelicopter, 1);
    Load(1, 0);
    MakeStuck();
    // The same stuck board as for the hint, but here the booster applies: it is spent and no
    // message opens.
    Click("BoosterBar/BtnHelicopter");
    EXPECT_EQ(Held(ItemID::BoosterHelicopter), 0);
    EXPECT_FALSE(ui->RootUIMessageStuck->ActiveSelf());
    EXPECT_TRUE(Logged("use_helicopter_level_1_0_by_owner"));
    StepSeconds(1.0f);
    int brought = 0;
    // isSpawnBySkill separates the helicopter brought by the booster from any that belong to the
    // map.
    for (HelicopterBehaviour* h : scene.FindObjectsOfType<HelicopterBehaviour>())
        brought += h->isSpawnBySkill;
    EXPECT_EQ(brought, 1);
}

TEST_F(InLevelTest, WithoutABoosterThePopupOffersAdOrCoinsAndEachPathApplies) {
    user->SetUnlockBoosterHint(true);
    // Less than the hint costs, which the check of moneyCount against 50 confirms, so
    // isEnoughMoney must be false.
    user->Record()->CurrentCoin = 50;
    Load(1, 0);
    ASSERT_EQ(Held(ItemID::BoosterHint), 0);
    ui->skillManager->OnClickUseHint();
    const auto* offer = Screen(GUIName::GUI_PopupBoosterHandler).LastData<PopupBoosterData>();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->isHint);
    EXPECT_FALSE(offer->isHelicopter);
    EXPECT_FALSE(offer->isEnoughMoney);
    EXPECT_EQ(offer->moneyCount, ui->skillManager->btnHint->moneyUseForItem);
    EXPECT_GT(offer->moneyCount, 50);
    EXPECT_FALSE(ui->isUseHint);

    // The test acts as the popup here. Finishing the ad path starts the hint although none is in
    // stock.
    offer->OnCompleteAds();
    EXPECT_TRUE(ui->isUseHint);
    EXPECT_TRUE(Logged("use_hint_level_1_0_by_ads"));

    user->Record()->CurrentCoin = 500;
    // Only the hint was unlocked in this test; calling the manager directly does not go through
    // the helicopter's button.
    ui->skillManager->OnClickUseHelicopter();
    const auto* heli = Screen(GUIName::GUI_PopupBoosterHandler).LastData<PopupBoosterData>();
    ASSERT_TRUE(heli && heli->isHelicopter && heli->isEnoughMoney);
    EXPECT_EQ(heli->moneyCount, TargetClickable::HelicopterPrice());
    heli->OnCompleteMoney();
    // The price is taken from the balance exactly once, and it is the same amount the popup was
    // given.
    EXPECT_EQ(user->Record()->CurrentCoin, 500 - heli->moneyCount);
    EXPECT_TRUE(Logged("use_helicopter_level_1_0_by_money"));
}

TEST_F(InLevelTest, AMapGrantingBothBoostersShowsOnlyTheHintTutorial) {
    // The map hands out three hints and two helicopters on loading, so both tutorials would have a
    // reason to open.
    CatalogueMap(1, 0).AddHintUnlock = 3;
    CatalogueMap(1, 0).AddHeliUnlock = 2;
    Load(1, 0);
    StepSeconds(0.5f);
    ASSERT_TRUE(ui->RootUITutorialBooster->ActiveSelf());
    TutorialBooster& tutorial = *ui->tutorialBooster;
    EXPECT_EQ(tutorial.stateTutorial->CurrentState(), TutorialBooster::kHint);
    ASSERT_TRUE(tutorial.button);
    // The card shows a copy of the bar's entry, placed under buttonPos; its id and its count of 3
    // must match the hints just granted.
    auto* copy = tutorial.button->GetComponent<ItemInStorage>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->id, static_cast<int>(ItemID::BoosterHint));
    EXPECT_EQ(copy->itemCount->text, "3");
    EXPECT_EQ(tutorial.button->transform().Parent(), tutorial.buttonPos);

    Click("RootUITutorialBooster/Card/BtnClose");
    Step();
    EXPECT_FALSE(ui->RootUITutorialBooster->ActiveSelf());
    EXPECT_EQ(tutorial.button, nullptr);
    // Inactive entries are counted too, so 2 means the bar's own hint and helicopter entries with
    // no copy left behind.
    EXPECT_EQ(ui->gameObject().GetComponentsInChildren<ItemInStorage>(true).size(), 2u);

    // The helicopter's page, once it comes alone; replacing a page drops the earlier copy.
    ui->ShowTutorialBooster(TutorialBooster::kHint);
    ui->ShowTutorialBooster(TutorialBooster::kHelicopter);
    Step();
    EXPECT_EQ(tutorial.stateTutorial->CurrentState(), TutorialBooster::kHelicopter);
    ASSERT_TRUE(tutorial.button);
    EXPECT_EQ(tutorial.button->GetComponent<ItemInStorage>()->id,
              static_cast<int>(ItemID::BoosterHelicopter));
    // The bar's two entries and one copy; a hint copy that survived the change of page would make
    // it 4.
    EXPECT_EQ(ui->gameObject().GetComponentsInChildren<ItemInStorage>(true).size(), 3u);
}

// ---- Pause, home, panels -----------------------------------------------------------------------

TEST_F(InLevelTest, PauseStopsPlayUntilThePopupCloses) {
    Load(1, 0);
    Click("GroupInfo/BtnPause");
    EXPECT_EQ(play->Status, GameStatus::Pause);
    EXPECT_EQ(Count("Sound", "button"), 1);
    const auto* pause = Screen(GUIName::GUI_PausePopupHandler).LastData<PausePopupData>();
    ASSERT_TRUE(pause && pause->OnClose);
    // The recorded popup does not close by itself, so the test calls the callback that puts the
    // game back into play.
    pause->OnClose();
    EXPECT_EQ(play->Status, GameStatus::Play);
}

TEST_F(InLevelTest, HomeStartsTheLevelOverAndGoesThroughTheLoadingScreen) {
    Load(5, 2);
    Click("GroupInfo/BtnHome");
    // Leaving from the third map goes back to the first map of the same level; the level number
    // stays at 5.
    EXPECT_EQ(user->GetSubLevelByUserData(), 0);
    EXPECT_EQ(user->GetLevelByUserData(), 5);
    EXPECT_EQ(Screen(GUIName::GUI_LoadingScreenVer2Handler).shows.size(), 1u);
}

TEST_F(InLevelTest, ClosingTheRescueTutorialRestartsTheTimerAndEasesTheCameraBack) {
    Load(27, 0);  // a rescue map
    const Engine::Vector3 start = ui->camPosCurrent;
    // Moves the camera 4 units up, so the way back to camPosCurrent can be measured on y alone.
    camera->transform().SetPosition(start + Engine::Vector3(0, 4, 0));
    ui->RootUITutorialRescueCar->SetActive(true);
    play->isCountTime = false;
    Click("RootUITutorialRescueCar/BtnClose");
    EXPECT_TRUE(play->isCountTime);
    EXPECT_FALSE(ui->RootUITutorialRescueCar->ActiveSelf());
    // Halfway through a two-second move. An in-sine ease has covered 1 - cos(45°), about 0.29 of
    // the way, so roughly 1.17 of the 4 units.
    StepSeconds(1.0f);
    // In-sine: slow at first, so less than halfway after half the time.
    float moved = 4.0f - (camera->transform().Position().y - start.y);
    EXPECT_GT(moved, 0.5f);
    EXPECT_LT(moved, 2.0f);
    StepSeconds(1.1f);
    EXPECT_NEAR(camera->transform().Position().y, start.y, 1e-4f);
}

TEST_F(InLevelTest, ALeftoverRescueCardDoesNotStartAFireOnAnOrdinaryMap) {
    Load(1, 0);
    // Switched on by hand to stand for a card left open from an earlier map. Closing it must hide
    // it without starting the timer, as this map has no rescue.
    ui->RootUITutorialRescueCar->SetActive(true);
    Click("RootUITutorialRescueCar/BtnClose");
    EXPECT_FALSE(play->isCountTime);
    EXPECT_FALSE(ui->RootUITutorialRescueCar->ActiveSelf());
}

TEST_F(InLevelTest, HidingTheInterfaceClosesEveryPanel) {
    Load(1, 0);
    // The panels are opened by hand, so the check after hiding covers each of the four whichever
    // one the game would have opened.
    for (Engine::GameObject* panel : {ui->RootUITutorialCar, ui->RootUIMessageStuck,
                                      ui->RootUILockAll, ui->RootUITutorialBooster})
        panel->SetActive(true);
    ui->SetActive(false);
    EXPECT_EQ(ui->RootUI->Alpha(), 0.0f);
    EXPECT_FALSE(ui->RootUI->interactable);
    for (Engine::GameObject* panel : {ui->RootUITutorialCar, ui->RootUIMessageStuck,
                                      ui->RootUILockAll, ui->RootUITutorialBooster})
        EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
    ui->SetActive(true);
    EXPECT_EQ(ui->RootUI->Alpha(), 1.0f);
}

TEST_F(InLevelTest, HardLevelBannerShowsForTwoSeconds) {
    CatalogueMap(1, 0).IsHard = true;
    user->Level = 1;
    user->SubLevel = 0;
    // Load is not used here, as its wait for play could run past part of the banner's two seconds.
    // Stepping until the banner appears starts the measurement on its first frame.
    service->PlayGame();
    for (int i = 0; i < 600 && !ui->RootIsHard->ActiveSelf(); ++i)
        Step();
    ASSERT_TRUE(ui->RootIsHard->ActiveSelf());
    // 1.9 s is just inside the two seconds, and the next step to 2.1 s is just past them.
    StepSeconds(1.9f);
    EXPECT_TRUE(ui->RootIsHard->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(ui->RootIsHard->ActiveSelf());
}

TEST_F(InLevelTest, ProgressBarChecksOffTheFirstMapAtHalf) {
    Load(5, 0);
    UISubLevel& bar = *ui->UISubLevel;
    const int cars = play->Puzzle->GetCarInMap();
    ASSERT_GT(cars, 0);
    // The range is twice the cars on this map, so finishing it fills half: with 6 cars the maximum
    // is 12 and the value goes to 6.
    EXPECT_FLOAT_EQ(bar.slider->MaxValue(), 2.0f * static_cast<float>(cars));
    EXPECT_EQ(bar.vsPassSubLevel->CurrentState(), 0);
    bar.RunSlider(true);  // a rescue truck finishes the map at once
    EXPECT_FLOAT_EQ(bar.slider->Value(), static_cast<float>(cars));
    EXPECT_EQ(bar.vsPassSubLevel->CurrentState(), 1);
    // The check mark swells to double size at about 0.3 s and is back to normal by 0.65 s.
    StepSeconds(0.3f);
    EXPECT_NEAR(bar.listCheckMark[0]->transform().LocalScale().x, 2.0f, 0.05f);
    StepSeconds(0.35f);
    EXPECT_NEAR(bar.listCheckMark[0]->transform().LocalScale().x, 1.0f, 0.05f);
}

// ---- As drawn ----------------------------------------------------------------------------------

TEST_F(InLevelTest, DrawnOverTheLevelWithTheCounterOnTopAndTheBoostersAtTheBottom) {
    user->SetUnlockBoosterHint(true);
    user->AddItemsToStorage(ItemID::BoosterHint, 2);
    CatalogueMap(2, 0).TotalMoveSteps = 12;
    Load(2, 0);
    std::string error;
    // Half the reference size on both axes, so two reference units make one pixel.
    constexpr int kW = 540, kH = 960;
    std::optional<Engine::RgbaImage> image = Engine::Screenshot::Capture(scene, kW, kH, error);
    // Without a picture there is nothing to compare, so the test is skipped with the reason
    // Capture gave instead of failing.
    if (!image) GTEST_SKIP() << error;
    if (const char* out = std::getenv("UNJAM_INLEVEL_PNG")) Engine::WritePng(out, *image);
    // Reference units (1080 × 1920, centred, y up) to screen pixels.
    auto at = [&](float x, float y) {
        // Example: (-230, -800) becomes pixel (155, 80), counted from the bottom left.
        return Engine::Testing::PixelAt(*image, (x + 540.0f) * kW / 1080.0f,
                                        (y + 960.0f) * kH / 1920.0f);
    };
    auto near = [](Engine::Testing::Rgba p, Engine::Color c) {
        // The pixel's own alpha is copied into the wanted colour, so only red, green and blue
        // decide; 24 is the tolerance for blending and rounding.
        Engine::Testing::Rgba want = Engine::Testing::ToRgba(c.WithAlpha(1.0f));
        want.a = p.a;
        return Engine::Testing::Close(p, want, 24);
    };
    // The counter's pill is blue with white letters somewhere across its middle row.
    const float row = ui->txtTurn->GetRectTransform()->GetWorldRect().Center().y - 960.0f;
    EXPECT_TRUE(near(at(-140, row), UIKit::Colors::Primary));
    int white = 0;
    // Steps of two units visit neighbouring pixels. Where the letters fall depends on the text and
    // font, so the test asks for more than five white hits and not for fixed positions.
    for (float x = -130; x <= 130; x += 2)
        white += near(at(x, row), Engine::Color::White());
    EXPECT_GT(white, 5);
    // The hint button sits at the bottom in its held colour.
    EXPECT_TRUE(near(at(-230, -800), UIKit::Colors::Primary));
    // Nothing of the interface lies over the board's middle.
    ui->SetActive(false);
    // No frame is stepped between the two captures, so the board is the same and a difference can
    // only come from the interface. The first capture worked, so a failure here is an error and
    // not a reason to skip.
    std::optional<Engine::RgbaImage> bare = Engine::Screenshot::Capture(scene, kW, kH, error);
    ASSERT_TRUE(bare) << error;
    // Three points down the centre column, where x = 0 is pixel 270. The tolerance is only 2,
    // because both pictures should show the same board there.
    for (float y : {-300.0f, 0.0f, 300.0f})
        EXPECT_TRUE(Engine::Testing::Close(
            at(0, y), Engine::Testing::PixelAt(*bare, kW / 2.0f, (y + 960.0f) / 2), 2))
            << y;
}

}  // namespace
