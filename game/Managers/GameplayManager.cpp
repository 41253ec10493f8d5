// Level play: the load sequence in both modes, the camera, moves, timers, boosters, tutorials
// and the end of a map.
#include "game/Managers/GameplayManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Visual/AnimationPlayer.h"
#include "framework/GUI/GUIManager.h"
#include "framework/MessageBus/MessageBus.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Cars/Pedestrian/HitPerdestrianScreenData.h"
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/LevelPlayView.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Managers/PuzzleCarSignals.h"
#include "game/Managers/TutorialPopupData.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/Prefabs/MapThemes.h"
#include "game/UserData/ItemID.h"
#include "game/UserData/UserDataService.h"

namespace {

// The in-level interface, when one is up.
LevelPlayView* View() {
    // Callers ask again each time they need the view and test it for null, as a level can be
    // loaded and played with no interface up. A pointer kept across a co_await could be out of
    // date.
    return LevelPlayView::Current();
}

}  // namespace

using Corvane::GUI::GUIManager;
using Corvane::GUI::GUIName;
using Corvane::Services::ANALYTIC_MODULE;
using Corvane::Services::AnalyticService;
using Engine::Log;

namespace {

constexpr const char* kPedestrianTutorial = "Pedestrian";  // its tutorial table type

AudioController* Audio() {
    return AudioController::Instance();
}

void PlayMusic(float volume) {
    if (AudioController* audio = Audio()) audio->PlayBgMusic(SoundName::MenuBg, volume);
}

// A tie goes to the even digit, so a 9:16 screen (0.5625 becomes 0.562) keeps its view.
int Thousandths(float value) {
    // nearbyint follows the current rounding mode, which is ties-to-even by default. With
    // std::round, 562.5 would become 563, and a screen at 0.562 would then count as narrower than
    // 9:16.
    return static_cast<int>(std::nearbyint(static_cast<double>(value) * 1000.0));
}

}  // namespace

// A camera set on the component wins over the scene's main one. The result can still be null, so
// ApplyCamera tests it.
Engine::Camera* GameplayManager::GetCamera() const {
    return Camera ? Camera : Engine::Camera::Main();
}

// Loads the player's current map and brings it to the point of play. It resets the counters, gets
// the boards through ILoadMaps, applies the map's settings, reports to the caller, shows the
// introductions and only then sets Status to Play. The report comes before the introductions, so
// the caller can uncover the view while input is still blocked.
Engine::Routine GameplayManager::IInit(std::function<void(bool)> _onFinishLoad) {
    // Status is not Play during the whole load, so Update advances no timer and OnUpdateMove
    // spends no move until the end of this routine.
    Status = GameStatus::Load;
    impactCarCount = 0;
    timeUnableTextBox = timeCountSkip = timeCount = timeNoAction = 0.0f;
    isTutorialCar = isTutorialRescueCar = isSupportUser = false;
    isCountTimeNoAction = isCountTimeUnableTextBox = false;
    isCountTime = false;
    skipShown_ = false;
    // Recycle returns at once unless IsInitAllMap is set, so in next-map mode the boards built
    // earlier survive this call and IReuseMaps can pick one of them.
    if (GoPuzzle || !listMapContain.empty()) Recycle();

    if (AnalyticService* analytics = AnalyticService::Instance())
        analytics->LogEvent("playgame", ANALYTIC_MODULE::FIREBASE);
    PlayMusic(0.6f);

    // A level that cannot be built is skipped for the next one, so a broken map never holds
    // the player back; the player is told in plain words once a level is up.
    bool skipped = false;
    // The attempt count starts at 0 and is tested after a failed load, so there are at most
    // kMaxSkippedLevels skips and one more load than that. Each pass reads the level from the
    // player record again, which is how the change made by SkipLevel takes effect.
    for (int attempt = 0;; ++attempt) {
        co_await ILoadMaps();
        // Success is judged by the current map and board, not by loadError_. If the wanted map was
        // built and a later one of the level failed, play still starts.
        if (currentMap_ && Puzzle) break;
        FailLoad(loadError_.empty() ? "no map was made current" : loadError_);
        // An extra map is no level of the player's: nothing to skip to.
        if (attempt >= kMaxSkippedLevels || extraMap_ || !SkipLevel()) {
            ShowScreen(GUIName::GUI_MessagePopupHandler, MessagePopupData{kCannotPlayMessage});
            // The caller gets one report per load: false here or true further down. Status stays
            // Load on this path, so nothing counts behind the message.
            if (_onFinishLoad) _onFinishLoad(false);
            co_return;
        }
        skipped = true;
    }
    if (skipped)
        ShowScreen(GUIName::GUI_MessagePopupHandler, MessagePopupData{kSkippedLevelMessage});
    // A copy, because the rest of the routine waits several times and Recycle may clear
    // currentMap_ during a wait.
    const LevelMapConfig config = *currentMap_;

    ApplyCamera(config);
    totalTime = config.TimeRescue;
    // Input stays blocked through the 0.1 second wait and the hard-level notice, so no car can be
    // tapped before the map's rules are in place.
    ToggleClickable(false);
    TotalMoves = CurrentMoves = config.TotalMoveSteps;
    int boosterTutorial = UnlockBoosters(config);

    if (LevelPlayView* ui = View()) ui->ShowLevel(config.IsRescueCar);
    AnalyticService* analytics = AnalyticService::Instance();
    if (analytics && !extraMap_) analytics->StartLevel(LevelGameplay, SubLevelGameplay);
    co_await Engine::WaitForSeconds(0.1f);

    if (_onFinishLoad) _onFinishLoad(true);

    if (config.IsHard) {
        if (LevelPlayView* ui = View()) co_await ui->ShowIsHard();
        co_await Engine::WaitForSeconds(0.1f);
    }

    ToggleClickable(true);
    if (config.isTutorialCar) {
        isTutorialCar = true;
        if (Puzzle) Puzzle->ShowTutorialCar();
    } else {
        // Reached just for maps without the car tutorial. A map with both flags set gets the
        // tutorial alone, and its idle hints stay off because isSupportUser was reset at the start
        // of the load.
        isSupportUser = config.isSupportUser;
    }
    LevelPlayView* ui = View();
    if (boosterTutorial >= 0 && ui) ui->ShowTutorialBooster(boosterTutorial);

    // This only arms the rescue timer. Update counts it while Status is Play, so the tutorial
    // set-up below costs the player no time.
    isCountTime = config.IsRescueCar;
    if (config.IsRescueCar) {
        if (AudioController* audio = Audio())
            audio->PlayBgHouseBurnSound(SoundName::HouseBurn, 1.0f);
    }
    if (config.isTutorialRescueCar && Puzzle) {
        isTutorialRescueCar = true;
        // On the board, so the tour ends with its map.
        Puzzle->StartCoroutine(Puzzle->ITutorialRescueCar());
    }
    // Started on its own rather than awaited, so the popup's 0.2 second delay does not hold back
    // the switch to Play.
    if (!extraMap_) StartCoroutine(ICheckTutorialPopup());
    if (isSupportUser) isCountTimeNoAction = true;

    Status = GameStatus::Play;
    PlayMusic(1.0f);
}

// Reads the player's place, then either builds all maps of the level or switches to one already
// built. The result is left in currentMap_ and Puzzle, with the reason for a failure in
// loadError_. Without a player record it loads level 1, sub-level 0.
Engine::Routine GameplayManager::ILoadMaps() {
    loadError_.clear();
    UserDataService* user = UserDataService::Instance();
    LevelGameplay = user ? user->GetLevelByUserData() : 1;
    SubLevelGameplay = user ? user->GetSubLevelByUserData() : 0;
    if (extraMap_) {
        SubLevelGameplay = 0;
        SetInitAllMap();  // its one map is built afresh each time
    }

    // In next-map mode the built maps must include the player's map; anything else (neither
    // mode, or nothing built) builds every map afresh.
    bool reuse = !IsInitAllMap && IsNextMapSubMap && SubLevelGameplay >= 0 &&
                 SubLevelGameplay < static_cast<int>(listMapContain.size()) &&
                 listMapContain.size() == listMapData.size();
    // With three boards kept, sub-level 2 is reused, while sub-level 3 is out of range and leads
    // here. SetInitAllMap has to come before Recycle, which otherwise leaves the old boards in the
    // scene.
    if (!IsInitAllMap && !reuse) {
        Log::Warning("GameplayManager: no built map for sub-level " +
                     std::to_string(SubLevelGameplay) + "; building every map of the level");
        SetInitAllMap();
        Recycle();
    }
    // In next-map mode Recycle has not cleared this. Left set, the previous map's settings could
    // make a failed load look like a success to IInit.
    currentMap_.reset();
    if (IsInitAllMap) {
        co_await IBuildAllMaps();
    } else {
        co_await IReuseMaps();
    }
}

// Moves the player record on by one level after a failed load. Returns false when there is no
// record or no catalogue, which makes IInit give up. The coins gathered in the skipped level are
// dropped with it.
bool GameplayManager::SkipLevel() {
    UserDataService* user = UserDataService::Instance();
    if (!user) return false;
    const int level = user->GetLevelByUserData();
    // Without a catalogue there is nothing to go on to; past its end the level stays and the
    // replay rule picks another one.
    if (user->GetMaxLevel() <= 0) return false;
    // The order matters: Recycle only destroys boards in build-all mode. Boards already built for
    // the failed level must go, or the next level's boards would be added behind them in the
    // lists.
    SetInitAllMap();
    Recycle();
    user->ClearMoneyLevel();
    user->SetNextLevel();
    Log::Warning("GameplayManager: level " + std::to_string(level) + " skipped; going on with " +
                 std::to_string(user->GetLevelByUserData()));
    return true;
}

// Builds the level's maps one after another and adds each finished board to the lists. The board
// whose index equals SubLevelGameplay becomes current and active, and the others wait inactive.
// For sub-level 1 of three maps, boards 0 and 2 are hidden and board 1 is shown.
Engine::Routine GameplayManager::IBuildAllMaps() {
    // Copies: the catalogue may be refreshed, or the extra map ended, while the maps build.
    std::vector<LevelMapConfig> maps;
    std::string mapText;
    int theme = MapThemes::ForLevel(LevelGameplay);
    if (extraMap_) {
        maps = {extraMap_->config};
        mapText = extraMap_->mapText;
        theme = extraMap_->theme;
    } else {
        const GameConfigManager* catalogue = GameConfigManager::Instance();
        const ::LevelConfig* level =
            catalogue ? catalogue->GetLevelConfigByLevel(LevelGameplay) : nullptr;
        if (!level || level->LevelMapConfigs.empty()) {
            loadError_ = "level " + std::to_string(LevelGameplay) + " is not in the catalogue";
            co_return;
        }
        maps = level->LevelMapConfigs;
    }
    // Only finished builds raise the count, and the first failure ends the routine, so a board's
    // index here equals its position in listMapContain and listMapData.
    int built = 0;  // counted by the builds' completion, as the sub-level index
    for (const LevelMapConfig& config : maps) {
        Log::Info("MapName: " + config.MapId);
        Engine::GameObject* map = Engine::Prefabs::Instantiate(
            scene(), MapThemes::MapTemplate(config.AssetPrefab, theme), RootPuzzle);
        PuzzleCarManager* board =
            map ? map->GetComponentInChildren<PuzzleCarManager>(true) : nullptr;
        if (!board) {
            loadError_ =
                "map " + config.MapId + ": template \"" + config.AssetPrefab + "\" has no board";
            if (map) scene().Destroy(map);
            co_return;
        }
        map->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (!mapText.empty()) board->MapTextOverride = mapText;
        int index = -1;
        co_await board->IInit(config, [&index, &built] { index = built++; });
        // The build reports failure through isInit. A failed board has not entered the lists yet,
        // so Recycle would not find it and it has to be destroyed here.
        if (!board->isInit) {
            loadError_ = board->buildError.empty() ? "map " + config.MapId + " did not build"
                                                   : board->buildError;
            scene().Destroy(map);
            co_return;
        }
        listMapContain.push_back(board);
        listMapData.push_back(config);
        if (index == SubLevelGameplay) {
            MakeCurrent(board, config);
            map->SetActive(true);
        } else {
            map->SetActive(false);
        }
        // Entries after the end map are not built. With IsEnd on the second of three maps, the
        // lists hold two, and sub-level 2 ends in the error below.
        if (config.IsEnd) break;
    }
    if (!currentMap_) {
        loadError_ = "level " + std::to_string(LevelGameplay) + " has no map for sub-level " +
                     std::to_string(SubLevelGameplay);
    }
}

// Switches to a board built earlier for the same level: hides the others, makes the wanted one
// current and starts its pedestrians again. ILoadMaps has already checked that SubLevelGameplay is
// within both lists and that they have the same length.
Engine::Routine GameplayManager::IReuseMaps() {
    const LevelMapConfig config = listMapData[static_cast<size_t>(SubLevelGameplay)];
    // Pointers are taken first: a pedestrian's start-up may take frames.
    const std::vector<PuzzleCarManager*> boards = listMapContain;
    for (size_t i = 0; i < boards.size(); ++i) {
        Log::Info(std::to_string(i));
        PuzzleCarManager* board = boards[i];
        if (static_cast<int>(i) != SubLevelGameplay) {
            board->gameObject().SetActive(false);
            continue;
        }
        MakeCurrent(board, config);
        board->gameObject().SetActive(true);
        const std::vector<PedestrianBehaviour*> pedestrians = board->GetListPerdestrian();
        for (PedestrianBehaviour* pedestrian : pedestrians) {
            // ForgetPuzzle clears Puzzle when the board reports itself gone, so this test notices
            // a board lost during the wait before the next pedestrian pointer is used.
            if (Puzzle != board) co_return;  // the map went away meanwhile
            co_await pedestrian->IInit(board);
        }
    }
}

// Sets the three fields together. IInit needs both the board and its settings to accept a load, so
// they must describe the same map.
void GameplayManager::MakeCurrent(PuzzleCarManager* board, const LevelMapConfig& config) {
    GoPuzzle = &board->gameObject();
    Puzzle = board;
    currentMap_ = config;
}

void GameplayManager::ApplyCamera(const LevelMapConfig& config) {
    Engine::Camera* camera = GetCamera();
    if (!camera) {
        Log::Error("GameplayManager: no camera to aim at map " + config.MapId);
        return;
    }
    float fieldOfView = config.CameraFoV;
    // Both sides are compared in thousandths. A 1080 by 2400 screen gives 450, below 562, and gets
    // the extra field of view. A 1080 by 1920 screen gives 562 on both sides and keeps the map's
    // own value.
    if (Thousandths(camera->Aspect()) < Thousandths(9.0f / 16.0f)) {
        fieldOfView += kNarrowScreenExtraFoV;
    }
    camera->SetFieldOfView(fieldOfView);
    Engine::Transform& transform = camera->transform();
    transform.SetLocalPosition({config.CameraPos[0], config.CameraPos[1], config.CameraPos[2]});
    transform.SetLocalEulerAngles(
        {config.CameraAngle[0], config.CameraAngle[1], config.CameraAngle[2]});
}

// Grants the boosters this map unlocks and returns the tutorial to show: 0 for the hint, 1 for the
// helicopter, -1 for none. The unlocked flag in the record is set with the grant, so replaying the
// map gives nothing again. If a map unlocks both, both are granted and 0 is returned.
int GameplayManager::UnlockBoosters(const LevelMapConfig& config) {
    UserDataService* user = UserDataService::Instance();
    if (!user) return -1;
    bool hint = config.AddHintUnlock > 0 && !user->IsUnlockBoosterHint();
    if (hint) {
        user->SetUnlockBoosterHint(true);
        user->AddItemsToStorage(ItemID::BoosterHint, config.AddHintUnlock);
    }
    bool heli = config.AddHeliUnlock > 0 && !user->IsUnlockBoosterHelicopter();
    if (heli) {
        user->SetUnlockBoosterHelicopter(true);
        user->AddItemsToStorage(ItemID::BoosterHelicopter, config.AddHeliUnlock);
    }
    return hint ? 0 : heli ? 1 : -1;
}

// Shows the first tutorial entry that matches the level and sub-level being played. The popup
// receives the entry's index in the catalogue list, not the entry itself.
Engine::Routine GameplayManager::ICheckTutorialPopup() {
    const GameConfigManager* catalogue = GameConfigManager::Instance();
    if (!catalogue) co_return;
    const auto& list = catalogue->TutorialConfig.ListTutorialConfig;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Level != LevelGameplay || list[i].SubLevel != SubLevelGameplay) continue;
        co_await Engine::WaitForSeconds(0.2f);
        ShowScreen(GUIName::GUI_TutorialPopupHandler, TutorialPopupData{static_cast<int>(i)});
        co_return;
    }
}

// Logs the failure and sends it as an Error event with the full message in the name field. The
// player sees nothing from here; IInit decides what to show.
void GameplayManager::FailLoad(const std::string& reason) {
    const std::string what =
        extraMap_ ? extraMap_->title : "Level " + std::to_string(LevelGameplay);
    std::string message = what + " cannot be played: " + reason;
    Log::Error(message);
    GameEvent event;
    event.event = "Error";
    event.name = message;
    GameEvents::Emit(std::move(event));
}

void GameplayManager::ShowScreen(int gui, std::any data) {
    if (auto* screens = GUIManager::Instance()) screens->ShowGUI(gui, {std::move(data)});
}

// Runs the rescue timer, the idle help and the delay before the skip button. All three need Status
// to be Play, so a pause, a load or the end of the map freezes them.
void GameplayManager::Update() {
    float dt = Engine::Time::DeltaTime();
    if (isCountTime && Status == GameStatus::Play) {
        timeCount += dt;
        if (LevelPlayView* ui = View()) ui->UpdateSlider(timeCount);
        if (totalTime <= timeCount) {
            // Cleared before the animation starts, so the lost rescue is started once and not
            // again on the next frame.
            isCountTime = false;
            if (Puzzle) StartCoroutine(Puzzle->AnimLoseFire());
        }
    }
    if (isSupportUser && Status == GameStatus::Play) {
        CheckSupportUser();
        CheckUnableTextBox();
    }
    // The counter stops growing once it passes the limit, and skipShown_ limits the slide to one
    // per load, as IInit resets both. Extra maps never get the button from here.
    if (timeCountSkip <= kSkipButtonSeconds && Status == GameStatus::Play && !extraMap_) {
        timeCountSkip += dt;
        if (timeCountSkip > kSkipButtonSeconds && !skipShown_) {
            skipShown_ = true;
            if (LevelPlayView* ui = View()) ui->SlideSkipIn();
        }
    }
}

// First half of the idle-help cycle. After kIdleHintSeconds without a tap, or kIdleHintImpacts
// bumps, whichever comes first, the board shows its hint and the flags swap, so CheckUnableTextBox
// takes over. ResetNoAction swaps them back after kSpeechBoxSeconds or on a tap.
void GameplayManager::CheckSupportUser() {
    timeNoAction += Engine::Time::DeltaTime();
    if (!isCountTimeNoAction) return;
    if (timeNoAction < kIdleHintSeconds && impactCarCount < kIdleHintImpacts) return;
    if (Puzzle) Puzzle->HintHelper();
    impactCarCount = 0;
    isCountTimeNoAction = false;
    isCountTimeUnableTextBox = true;
    if (AudioController* audio = Audio()) audio->PlaySFX(SoundName::CarHorn, 1.0f);
}

void GameplayManager::CheckUnableTextBox() {
    if (!isCountTimeUnableTextBox) return;
    timeUnableTextBox += Engine::Time::DeltaTime();
    if (timeUnableTextBox >= kSpeechBoxSeconds) ResetNoAction();
}

// Takes moves from the counter and announces what is left. With one move left, the next brings it
// to 0 and sends MoveSpent with 0; a move after that changes neither the display nor sends an
// event. Moves reported outside Play are ignored.
void GameplayManager::OnUpdateMove(int moveCount, bool isPunchScale) {
    if (Status != GameStatus::Play) return;
    if (CurrentMoves > 0) {
        CurrentMoves -= moveCount;
        if (LevelPlayView* ui = View()) ui->UpdateMoves(CurrentMoves, isPunchScale);
        GameEvent event;
        event.event = "MoveSpent";
        event.moves = CurrentMoves;
        GameEvents::Emit(std::move(event));
    } else {
        CurrentMoves = 0;
    }
}

// Adding moves also resumes play: SetMoveOut has set Status to Pause, and OnUpdateMove and the
// timers would stay idle without the change back.
void GameplayManager::SetAddMoreMoves(int stepsAdd, bool /*isIncreaseRequirement*/) {
    CurrentMoves += stepsAdd;
    if (LevelPlayView* ui = View()) ui->UpdateMoves(CurrentMoves, false);
    Status = GameStatus::Play;
    ToggleClickable(true);
}

void GameplayManager::AddMoveDefault() {
    PlayMusic(0.6f);
    SetAddMoreMoves(kOutOfMovesReward, false);
}

void GameplayManager::SetUnlimitedMoves() {
    CurrentMoves = -1;
    Status = GameStatus::Play;
    ToggleClickable(true);
}

// Pausing first keeps the rescue timer and idle help still while the player chooses. One callback
// adds kOutOfMovesReward moves and resumes the map, the other restarts the level.
void GameplayManager::SetMoveOut() {
    Status = GameStatus::Pause;
    ShowScreen(GUIName::GUI_OutOfMovePopupHandler,
               OutOfMovePopupData{[this] { AddMoveDefault(); }, [this] { ReloadGamePlay(); }});
}

void GameplayManager::SetEndGame(bool isWin) {
    ToggleClickable(false);
    // A map may report its end more than once, and only the first report counts. Status changes
    // before the event is sent, so a listener that causes another report cannot start a second
    // IEndGame.
    if (Status == GameStatus::End) return;
    Status = GameStatus::End;
    ResultGameplay = isWin;
    GameEvent event;
    event.event = isWin ? "MapWon" : "MapLost";
    GameEvents::Emit(std::move(event));
    StartCoroutine(IEndGame(isWin));
}

// On a loss it shows the result and saves, leaving the player's place as it was. On a win it adds
// the map's coins, shows the result, moves the record on and saves last, so the saved record holds
// both the coins and the new place.
Engine::Routine GameplayManager::IEndGame(bool isWin) {
    if (extraMap_) {
        co_await IEndExtraMap(isWin);
        co_return;
    }
    UserDataService* user = UserDataService::Instance();
    if (!user) co_return;
    int level = user->GetLevelByUserData();
    int subLevel = user->GetSubLevelByUserData();
    AnalyticService* analytics = AnalyticService::Instance();
    if (!isWin) {
        if (analytics) analytics->FailLevel(level, subLevel);
        // Without next-map mode ILoadMaps cannot reuse a board, so a retry builds the maps afresh
        // rather than showing the played one again.
        IsNextMapSubMap = false;
        ShowScreen(GUIName::GUI_ResultScreenHandler, ResultScreenData{});
        user->Save(false);
        co_return;
    }
    if (analytics) analytics->WinLevel(level, subLevel);
    co_await Engine::WaitForSeconds(0.2f);
    // The record service and the sub-level are read again because either may have changed during
    // the wait.
    user = UserDataService::Instance();
    if (!user) co_return;
    subLevel = user->GetSubLevelByUserData();
    if (subLevel < 0 || subLevel >= static_cast<int>(listMapData.size())) {
        // A board built outside the level load (the map tools) has no level to advance.
        Log::Warning("GameplayManager: map won outside a loaded level; no coins or advance");
        co_return;
    }
    const LevelMapConfig config = listMapData[static_cast<size_t>(subLevel)];
    // The map's coins go in before the level total is read.
    user->PlusMoneyLevel(user->GetMoneyMap(Puzzle ? Puzzle->CarFinishCount() : 0, listMapData));
    ResultScreenData result;
    result.IsWin = true;
    if (config.IsEnd) {
        result.IsEndLevel = true;
        result.MoneyLevel = user->GetMoneyLevel();
        result.IsHaveChest = config.AddHintAtLevel > 0 || config.AddHeliAtLevel > 0;
        Log::Info("hint: " + std::to_string(config.AddHintAtLevel));
        Log::Info("heli: " + std::to_string(config.AddHeliAtLevel));
        result.CurMap = config;
        ShowScreen(GUIName::GUI_ResultScreenHandler, std::move(result));
        // The result has already taken its copies of the coin total and the map, so the record can
        // now move on. The coins are cleared after that total is read, so the next level starts
        // from none.
        CheckSubLevel(0, subLevel);
        user->ClearMoneyLevel();
    } else {
        ShowScreen(GUIName::GUI_ResultScreenHandler, std::move(result));
        CheckSubLevel(0, subLevel);
    }
    user->Save(false);
}

// An extra map gives no level coins and moves no level on. A loss shows the normal result screen,
// and a win is handed to the onWin callback. If the extra map ended during the wait, nothing is
// called.
Engine::Routine GameplayManager::IEndExtraMap(bool isWin) {
    if (!isWin) {
        IsNextMapSubMap = false;
        ShowScreen(GUIName::GUI_ResultScreenHandler, ResultScreenData{});
        co_return;
    }
    co_await Engine::WaitForSeconds(0.2f);
    // A copy: the callback usually ends the extra map.
    std::function<void()> onWin = extraMap_ ? extraMap_->onWin : nullptr;
    if (onWin) onWin();
}

// Puts the player's place aside and makes the next load use the given map. If called again before
// EndExtraMap, the place saved first is kept, because the record then holds the extra map's 0. The
// load itself is started elsewhere.
void GameplayManager::BeginExtraMap(ExtraMap map) {
    UserDataService* user = UserDataService::Instance();
    if (user && !levelPlace_) {
        // The extra map plays as map 0 of a level of its own (the progress bar and the board's
        // coin effect read the record's place), so the player's place waits aside.
        ::UserData& record = *user->Record();
        levelPlace_ = LevelPlace{record.SubLevel, record.moneyOfLevel, record.isX3Money};
        record.SubLevel = 0;
        record.isX3Money = false;
    }
    extraMap_ = std::move(map);
    SetInitAllMap();
}

// Undoes BeginExtraMap: a player who was on sub-level 2 is put back there with the same level
// coins and X3 flag, and the record is saved. Calling it with no extra map does nothing.
void GameplayManager::EndExtraMap() {
    if (!extraMap_) return;
    extraMap_.reset();
    SetInitAllMap();
    Recycle();
    UserDataService* user = UserDataService::Instance();
    if (user && levelPlace_) {
        ::UserData& record = *user->Record();
        record.SubLevel = levelPlace_->subLevel;
        record.moneyOfLevel = levelPlace_->moneyOfLevel;
        record.isX3Money = levelPlace_->isX3Money;
        user->Save(true);
    }
    levelPlace_.reset();
}

// Advances the record after a win. The end map leads to the next level with all maps built afresh;
// any other map leads to the next sub-level with the built boards kept. Destroying the old level's
// boards is left to Recycle in the next IInit.
void GameplayManager::CheckSubLevel(int /*level*/, int subLevel) {
    if (extraMap_) return;  // an extra map is no step of the player's level
    const LevelMapConfig* map = GetMapDataContain(subLevel);
    UserDataService* user = UserDataService::Instance();
    if (!map || !user) return;
    if (map->IsEnd) {
        SetInitAllMap();
        user->SetNextLevel();
    } else {
        SetNextMap();
        user->SetNextSubLevel();
    }
}

// Returns null with a log line for an index outside the list. The pointer goes into listMapData,
// so it is valid only until a load, Recycle or ForgetPuzzle changes that list.
const LevelMapConfig* GameplayManager::GetMapDataContain(int sublevel) const {
    if (sublevel < 0 || sublevel >= static_cast<int>(listMapData.size())) {
        Log::Error("GameplayManager: no map data for sub-level " + std::to_string(sublevel) + " (" +
                   std::to_string(listMapData.size()) + " maps)");
        return nullptr;
    }
    return &listMapData[static_cast<size_t>(sublevel)];
}

void GameplayManager::ToggleClickable(bool isOn, bool /*isUIOn*/, bool /*isUIInteractable*/,
                                      bool /*isShowBlockScreen*/) {
    if (ClickableGameObject* router = ClickableGameObject::Instance()) {
        router->IsBlockInput = !isOn;
    }
}

void GameplayManager::Recycle() {
    if (!IsInitAllMap) return;
    // The list is emptied before anything is destroyed. If a board then reports itself gone,
    // ForgetPuzzle finds no entry and leaves listMapData alone, and this loop runs over its own
    // copy.
    const std::vector<PuzzleCarManager*> boards = std::exchange(listMapContain, {});
    for (PuzzleCarManager* board : boards) {
        if (board) scene().Destroy(&board->gameObject());
    }
    listMapData.clear();
    GoPuzzle = nullptr;
    Puzzle = nullptr;
    currentMap_.reset();
}

// Restarts the level by resetting the sub-level and asking for a new load. SetInitAllMap is called
// here as well, so the rebuild also happens without a player record. The signal goes last, so its
// listener finds everything ready.
void GameplayManager::ReloadGamePlay() {
    if (UserDataService* user = UserDataService::Instance()) RestartLevel(*user);
    SetInitAllMap();
    ReloadAsked().Emit();
}

void GameplayManager::OnBtnSetting() {
    ToggleClickable(false);
    if (AudioController* audio = Audio()) audio->PlaySFX(SoundName::BtnPress);
    ShowScreen(GUIName::GUI_SettingPopupHandler, SettingPopupData{[this] { OnCloseSetting(); }});
}

// Starts the idle-help cycle again and takes the hint off the board. The bump count is left alone;
// the listener for IdleHintReset clears it separately.
void GameplayManager::ResetNoAction() {
    timeNoAction = 0.0f;
    timeUnableTextBox = 0.0f;
    isCountTimeNoAction = true;
    isCountTimeUnableTextBox = false;
    if (Puzzle) Puzzle->OnCompleteHintHelper();
}

void GameplayManager::Awake() {
    SingletonBehaviour<GameplayManager>::Awake();
    // A second instance stops here. If it also listened to the board, each car move would be
    // counted twice.
    if (!IsRegisteredInstance()) return;
    SetCurrent(this);
    ListenToBoard();
}

// The listeners hold this manager's pointer and must go before it does. The current host is
// cleared only when it is this object, so destroying a second instance leaves the registered one
// in place.
void GameplayManager::OnDestroy() {
    for (const auto& unsubscribe : boardUnsubscribes_)
        unsubscribe();
    boardUnsubscribes_.clear();
    if (PuzzleCarHost::Current() == this) SetCurrent(nullptr);
    SingletonBehaviour<GameplayManager>::OnDestroy();
}

namespace {

void AnnounceStorageChanged() {
    Corvane::MessageBus::Annouce(Corvane::Message(Corvane::MessageBusType::RefreshItemStorage));
}

// Subscribes a listener and returns the call that removes it. That call keeps a reference to the
// signal, so the signal must outlive it.
template <class... Args, class F>
std::function<void()> Listen(Corvane::Signal<Args...>& signal, F listener) {
    int id = signal.Subscribe(std::move(listener));
    return [&signal, id] { signal.Unsubscribe(id); };
}

}  // namespace

void GameplayManager::ListenToBoard() {
    PuzzleCarSignals& board = PuzzleCarSignals::Get();
    auto& off = boardUnsubscribes_;
    off.push_back(Listen(board.MoveBegan, [this](ObjectCarBehaviour&) { OnUpdateMove(1, false); }));
    // Crossing a light costs a move on top of the one for setting off: with 10 moves left, a car
    // that does both leaves 8.
    off.push_back(Listen(board.LightCrossed, [this] { OnUpdateMove(1, true); }));
    off.push_back(Listen(board.Bumped, [this](CarBehaviour&) {
        if (isSupportUser) ++impactCarCount;
    }));
    off.push_back(Listen(board.MapEnded, [this](bool won) { SetEndGame(won); }));
    // A booster's work is done: the booster bar shows what is left of it.
    off.push_back(Listen(board.VehicleLeft, [](CarBehaviour& car) {
        if (car.isClickByHint) AnnounceStorageChanged();
    }));
    off.push_back(Listen(board.HelicopterLifted, [] { AnnounceStorageChanged(); }));
    off.push_back(Listen(board.IdleHintReset, [this] {
        if (!isSupportUser) return;
        impactCarCount = 0;
        ResetNoAction();
    }));
    off.push_back(Listen(board.VehicleTapped, [this](PuzzleCarManager* tapped) {
        // The current step is completed before the next one is shown, so each tap takes the
        // tutorial one step further. The rescue tour below works the same way.
        if (isTutorialCar && tapped) {
            tapped->OnCompleteShowTutorialCar();
            tapped->ShowTutorialCar();
        }
        if (isTutorialRescueCar && tapped) {
            tapped->OnCompleteTutorialRescueCar();
            tapped->CheckHandTutorialFireTruck();
        }
        if (isSupportUser) ResetNoAction();
    }));
    off.push_back(Listen(board.RescueTimerStopped, [this] { isCountTime = false; }));
    off.push_back(
        Listen(board.BoardGone, [this](const PuzzleCarManager& gone) { ForgetPuzzle(&gone); }));
    off.push_back(Listen(board.HintCarTapped, [] {
        if (LevelPlayView* ui = View()) ui->ClearHint();
    }));
    off.push_back(Listen(board.CoinsEarned, [](CarBehaviour& car) {
        LevelPlayView* ui = View();
        if (!ui) return;
        if (car.Type() == Board::ObjectType::Car) ui->RunSubLevelSlider(false);
        if (car.Type() == Board::ObjectType::FireTruck) ui->RunSubLevelSlider(true);
    }));
    off.push_back(Listen(board.WaterSprayed, [] {
        if (LevelPlayView* ui = View()) ui->UpdateSliderWater();
    }));
    off.push_back(Listen(board.RescueTourShown, [](bool starts) {
        LevelPlayView* ui = View();
        if (!ui) return;
        // When the tour starts, the lock panel is shown. When it is over, the lock is removed and
        // the tour panel takes its place.
        ui->ShowPanel(LevelPlayView::Panel::LockAll, starts);
        if (!starts) ui->ShowPanel(LevelPlayView::Panel::RescueTour, true);
    }));
    off.push_back(Listen(board.CarTutorialShown, [](bool shown) {
        if (LevelPlayView* ui = View()) ui->ShowPanel(LevelPlayView::Panel::CarTutorial, shown);
    }));
    off.push_back(Listen(board.StuckOffered, [] {
        if (LevelPlayView* ui = View()) ui->ShowPanel(LevelPlayView::Panel::Stuck, true);
    }));
}

// No value means there is no interface to ask. IsHintShown and PayoutMultiplier answer false and 0
// in that case.
std::optional<std::int32_t> GameplayManager::HelicopterPrice() const {
    LevelPlayView* ui = View();
    return ui ? ui->HelicopterPrice() : std::nullopt;
}

bool GameplayManager::IsHintShown() const {
    LevelPlayView* ui = View();
    return ui && ui->IsHintShown();
}

int GameplayManager::PayoutMultiplier() const {
    LevelPlayView* ui = View();
    return ui ? ui->PayoutMultiplier() : 0;
}

void GameplayManager::SetX3Reward(bool on) {
    if (!UserDataService::HasInstance()) return;
    UserDataService& user = *UserDataService::Instance();
    on ? user.SetX3Reward() : user.ClearX3Reward();
}

// Opens the same popup as SetMoveOut, but passes no callbacks and leaves Status unchanged.
void GameplayManager::OfferMoreMoves() {
    if (auto* screens = GUIManager::Instance())
        screens->ShowGUI(GUIName::GUI_OutOfMovePopupHandler);
}

// Looks for a pedestrian tutorial at the player's recorded place. True means an entry matched and
// its popup was requested; false lets the caller go on without one.
bool GameplayManager::ShowPedestrianTutorial() {
    GameConfigManager* catalogue =
        GameConfigManager::HasInstance() ? GameConfigManager::Instance() : nullptr;
    UserDataService* user = UserDataService::HasInstance() ? UserDataService::Instance() : nullptr;
    if (!catalogue || !user) return false;
    const auto& list = catalogue->TutorialConfig.ListTutorialConfig;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Level == user->GetLevelByUserData() &&
            list[i].SubLevel == user->GetSubLevelByUserData() &&
            list[i].TutorialType == kPedestrianTutorial) {
            ShowScreen(GUIName::GUI_TutorialPopupHandler, TutorialPopupData{static_cast<int>(i)});
            return true;
        }
    }
    return false;
}

void GameplayManager::AskAfterPedestrianHit(std::function<void()> revive,
                                            std::function<void()> reject) {
    HitPerdestrianScreenData choice;
    choice.OnClickRevice = std::move(revive);
    choice.OnClickReject = std::move(reject);
    ShowScreen(GUIName::GUI_HitPerdestrianScreenHandler, std::move(choice));
}

// Both parts are needed: the record goes back in the level, and the build-all mode keeps the next
// load from reusing played boards.
void GameplayManager::RestartLevel(UserDataService& user) {
    if (HasInstance()) Instance()->SetInitAllMap();
    user.ResetSubLevel();
}

// Drops all references to a board that is going away. The pointer is only compared, not followed.
// Entry i of listMapData describes board i, so removing board 1 of three also removes settings 1.
void GameplayManager::ForgetPuzzle(const PuzzleCarManager* puzzle) {
    if (Puzzle == puzzle) {
        Puzzle = nullptr;
        GoPuzzle = nullptr;
    }
    // The two lists stay in step.
    auto it = std::find(listMapContain.begin(), listMapContain.end(), puzzle);
    if (it == listMapContain.end()) return;
    size_t index = static_cast<size_t>(it - listMapContain.begin());
    listMapContain.erase(it);
    if (index < listMapData.size())
        listMapData.erase(listMapData.begin() + static_cast<std::ptrdiff_t>(index));
}

// Passes the scene pointers held by the manager through the clone map. A new field that points
// into the scene needs a line here too.
void GameplayManager::RemapReferences(const Engine::CloneMap& map) {
    RootPuzzle = map.Remap(RootPuzzle);
    Camera = map.Remap(Camera);
    GoPuzzle = map.Remap(GoPuzzle);
    Puzzle = map.Remap(Puzzle);
    for (auto*& board : listMapContain)
        board = map.Remap(board);
}
