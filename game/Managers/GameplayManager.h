// The level being played: loads the level's maps and has each board built, shows the current
// one and aims the camera, counts moves, runs the rescue, idle-hint and skip timers, unlocks
// boosters, starts tutorials, and ends a map with coins, the result screen and the advance.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Routine.h"
#include "engine/Core/SingletonBehaviour.h"
#include "framework/Utils/Signal.h"
#include "game/Managers/MessagePopupData.h"
#include "game/Managers/PuzzleCarHost.h"
#include "game/Managers/TutorialPopupData.h"
#include "game/Scriptables/LevelMapConfig.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

class PuzzleCarManager;
class UserDataService;

enum class GameStatus : int { Load = 0, Play = 1, Pause = 2, End = 3 };

// What the screens opened from level play receive as their show parameter. They stand here
// until each screen defines its own Data record with these fields.
struct ResultScreenData {
    bool IsWin = false;
    bool IsEndLevel = false;
    int MoneyLevel = 0;
    bool IsHaveChest = false;
    std::optional<LevelMapConfig> CurMap;  // the level's last map, when the level is complete
};
struct OutOfMovePopupData {
    std::function<void()> OnAddMove;
    std::function<void()> OnReplay;
};
struct SettingPopupData {
    std::function<void()> OnClose;
};

// A map played like a level of one map, outside the catalogue (the daily puzzle). It never
// moves the player on: no level advance, map coins, level analytics, tutorials or skip; a win
// goes to onWin instead of the result screen, a loss to the result screen, whose retries play
// it again.
struct ExtraMap {
    LevelMapConfig config;  // IsEnd set: the map is its own level
    std::string mapText;    // the Tiled map, read instead of a packaged file
    std::string title;      // shown where the level number would be
    int theme = 0;          // of MapThemes
    std::function<void()> onWin;
};

class GameplayManager : public Engine::SingletonBehaviour<GameplayManager>, public PuzzleCarHost {
    UNJAM_COMPONENT(GameplayManager)
public:
    // The configured field of view gets this much more on screens narrower than 9:16.
    static constexpr float kNarrowScreenExtraFoV = 10.0f;
    static constexpr float kIdleHintSeconds = 10.0f;
    static constexpr int kIdleHintImpacts = 2;
    static constexpr float kSpeechBoxSeconds = 2.5f;
    static constexpr float kSkipButtonSeconds = 30.0f;
    static constexpr int kOutOfMovesReward = 20;
    // Levels that fail to build are skipped, this many at most per load.
    static constexpr int kMaxSkippedLevels = 5;
    static constexpr const char* kSkippedLevelMessage =
        "A level could not be opened, so you go on with the next one.";
    static constexpr const char* kCannotPlayMessage =
        "This level cannot be opened right now. Please try again later.";

    GameStatus Status = GameStatus::Load;
    Engine::GameObject* RootPuzzle = nullptr;  // parent of the map objects (scene setting)
    Engine::Camera* Camera = nullptr;          // the play camera (scene setting)
    Engine::GameObject* GoPuzzle = nullptr;    // object of the current map
    PuzzleCarManager* Puzzle = nullptr;        // the current board; cleared when it goes
    bool isTutorialCar = false;
    bool isTutorialRescueCar = false;
    bool isSupportUser = false;   // the idle hint runs on this map
    bool IsInitAllMap = true;     // the next load builds every map of the level afresh
    bool IsNextMapSubMap = true;  // the next load reuses the built maps for another sub-level
    std::vector<PuzzleCarManager*> listMapContain;
    std::vector<LevelMapConfig> listMapData;
    int TotalMoves = 0;
    int CurrentMoves = 0;  // -1: unlimited
    int LevelGameplay = 0;
    int SubLevelGameplay = 0;  // 0-based: the map index
    bool isCountTime = false;  // the rescue timer runs
    float totalTime = 30.0f;
    float timeCount = 0.0f;
    float timeNoAction = 0.0f;
    float timeUnableTextBox = 0.0f;
    float timeCountSkip = 0.0f;
    bool isCountTimeNoAction = false;
    bool isCountTimeUnableTextBox = false;
    int impactCarCount = 0;  // vehicle collisions since the last idle-hint reset
    bool ResultGameplay = false;

    int GetCurrentLevelGameplay() const { return LevelGameplay; }
    int GetCurrentSubLevelGameplay() const { return SubLevelGameplay; }
    // The play camera, else the scene's main camera.
    Engine::Camera* GetCamera() const;
    // The configuration of the current map; null before a map is current.
    const LevelMapConfig* CurrentMap() const { return currentMap_ ? &*currentMap_ : nullptr; }

    // The load sequence: builds or reuses the level's maps, makes the player's sub-level
    // current and starts it. A level that cannot be built (a missing level, a missing map file,
    // a map that fails to build) is logged and reported as "Error" with its reason, and the
    // player goes on to the next level, told so by a plain message. _onFinishLoad(false), with
    // a plain message, only when kMaxSkippedLevels levels in a row could not be built.
    Engine::Routine IInit(std::function<void(bool)> _onFinishLoad);

    // Only while playing: spends moveCount while moves remain, and shows the count; at 0 (or
    // unlimited, -1) the count becomes 0. Each spend is reported as "MoveSpent".
    void OnUpdateMove(int moveCount, bool isPunchScale);
    void SetAddMoreMoves(int stepsAdd, bool isIncreaseRequirement);
    void AddMoveDefault();  // the out-of-moves popup's reward
    void SetUnlimitedMoves();
    // Pauses and asks for the out-of-moves popup (add moves, or replay the level).
    void SetMoveOut();
    void SetAddMoreTime(float /*timeAdd*/, bool /*isIncreaseRequirement*/) {}

    // Ends the current map once: touches off, Status End, "MapWon" or "MapLost", coins, the
    // result screen, the player's advance.
    void SetEndGame(bool isWin);
    // Advances the player past subLevel: the next level after the level's last map, else the
    // next map (the level argument is not used).
    void CheckSubLevel(int level, int subLevel);
    // listMapData[sublevel]; null (logged) outside the list.
    const LevelMapConfig* GetMapDataContain(int sublevel) const;

    // Every load plays the extra map until EndExtraMap. The player's place in their level
    // (map, the level's coins, the bonus) is kept aside meanwhile and put back by EndExtraMap.
    void BeginExtraMap(ExtraMap map);
    // Back to the player's level; its next load builds every map afresh.
    void EndExtraMap();
    const ExtraMap* PlayingExtraMap() const { return extraMap_ ? &*extraMap_ : nullptr; }

    // Touches on the board on or off; the interface arguments do nothing here.
    void ToggleClickable(bool isOn, bool isUIOn = true, bool isUIInteractable = true,
                         bool isShowBlockScreen = false);
    // In all-maps mode: destroys every built map; otherwise the maps stay for the next map.
    void Recycle();
    void SetInitAllMap() {
        IsInitAllMap = true;
        IsNextMapSubMap = false;
    }
    void SetNextMap() {
        IsInitAllMap = false;
        IsNextMapSubMap = true;
    }
    // Back to the level's first map, all maps built afresh, through the game's level load.
    void ReloadGamePlay();
    void SetPauseGame() { Status = GameStatus::Pause; }
    void SetResumeGame() { Status = GameStatus::Play; }
    void SetStatus(GameStatus /*status*/) {}
    void OnBtnSetting();
    void OnCloseSetting() { ToggleClickable(true); }

    // Idle hint.
    void ResetNoAction();  // restarts the idle timer and hides the speech box
    void ResetImpactCar() { impactCarCount = 0; }
    void CheckSupportUser();
    void CheckUnableTextBox();

    // Back to the level's first map: every map is built afresh and the record's sub-level and
    // the level's coins are reset.
    static void RestartLevel(UserDataService& user);

    // A board that goes away is forgotten.
    void ForgetPuzzle(const PuzzleCarManager* puzzle);

    // What the board asks of level play.
    PuzzleCarManager* CurrentBoard() const override { return Puzzle; }
    int MovesLeft() const override { return CurrentMoves; }
    bool IsPlaying() const override { return Status == GameStatus::Play; }
    Engine::Camera* ViewCamera() const override { return GetCamera(); }
    bool IsHintShown() const override;
    int PayoutMultiplier() const override;
    void SetX3Reward(bool on) override;
    void OfferMoreMoves() override;
    bool ShowPedestrianTutorial() override;
    void AskAfterPedestrianHit(std::function<void()> revive, std::function<void()> reject) override;
    std::optional<std::int32_t> HelicopterPrice() const override;

    // The level is to be loaded again (a restart); the start-up service does it.
    static Corvane::Signal<>& ReloadAsked() {
        static Corvane::Signal<> asked;
        return asked;
    }

    // Level play listens to the board while it is the registered instance.
    void Awake() override;
    void OnDestroy() override;

    // Every frame: the rescue timer, the idle hint and the skip button's slide-in.
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // What the board tells level play, turned into moves, the end of the map and the
    // interface's panels; in the order the board tells it.
    void ListenToBoard();
    std::vector<std::function<void()>> boardUnsubscribes_;

    // The player's level and sub-level, built afresh or from the maps already built.
    Engine::Routine ILoadMaps();
    // Moves the player past a level that cannot be built; false when there is nothing to go
    // on to.
    bool SkipLevel();
    // Builds every map of the level under RootPuzzle.
    // Both leave currentMap_ unset, with loadError_ saying why, when no map became current.
    Engine::Routine IBuildAllMaps();
    // Shows the built map of SubLevelGameplay and restarts its pedestrians.
    Engine::Routine IReuseMaps();
    void MakeCurrent(PuzzleCarManager* board, const LevelMapConfig& config);
    void ApplyCamera(const LevelMapConfig& config);
    // Unlocks the boosters the map hands out; returns which tutorial to show (0 hint, 1
    // helicopter) or -1.
    int UnlockBoosters(const LevelMapConfig& config);
    Engine::Routine IEndGame(bool isWin);
    Engine::Routine IEndExtraMap(bool isWin);
    Engine::Routine ICheckTutorialPopup();
    void FailLoad(const std::string& reason);
    void ShowScreen(int gui, std::any data);

    std::optional<LevelMapConfig> currentMap_;
    std::optional<ExtraMap> extraMap_;
    struct LevelPlace {
        int subLevel = 0;
        int moneyOfLevel = 0;
        bool isX3Money = false;
    };
    std::optional<LevelPlace> levelPlace_;  // the player's, while an extra map is played
    std::string loadError_;
    bool skipShown_ = false;
};
