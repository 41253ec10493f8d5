// The level being played, as the board and actors see it: the current board, the move budget,
// the map's flags and timers, and the end of a map. Level loading comes with level play.
#pragma once

#include <vector>

#include "engine/Core/SingletonBehaviour.h"
#include "game/Scriptables/LevelMapConfig.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

class PuzzleCarManager;

enum class GameStatus : int { Load = 0, Play = 1, Pause = 2, End = 3 };

class GameplayManager : public Engine::SingletonBehaviour<GameplayManager> {
    UNJAM_COMPONENT(GameplayManager)
public:
    GameStatus Status = GameStatus::Load;
    Engine::GameObject* RootPuzzle = nullptr;
    Engine::Camera* Camera = nullptr;        // the play camera (scene setting)
    Engine::GameObject* GoPuzzle = nullptr;  // object of the current map
    PuzzleCarManager* Puzzle = nullptr;      // the current board; cleared when it goes
    bool isTutorialCar = false;
    bool isTutorialRescueCar = false;
    bool isSupportUser = false;  // the idle hint runs on this map
    std::vector<PuzzleCarManager*> listMapContain;
    std::vector<LevelMapConfig> listMapData;
    int TotalMoves = 0;
    int CurrentMoves = 0;      // -1: unlimited
    bool isCountTime = false;  // the rescue timer runs
    float totalTime = 30.0f;
    float timeCount = 0.0f;
    float timeNoAction = 0.0f;
    float timeUnableTextBox = 0.0f;
    bool isCountTimeNoAction = false;
    bool isCountTimeUnableTextBox = false;
    int impactCarCount = 0;  // vehicle collisions since the last idle-hint reset
    bool ResultGameplay = false;

    // The play camera, else the scene's main camera.
    Engine::Camera* GetCamera() const;

    // Only while playing: spends moveCount while moves remain, and shows the count; at 0 (or
    // unlimited, -1) the count becomes 0. Each spend is reported as "MoveSpent".
    void OnUpdateMove(int moveCount, bool isPunchScale);
    // Ends the current map once: touches off, Status End, "MapWon" or "MapLost".
    void SetEndGame(bool isWin);
    // Touches on the board on or off; the interface arguments do nothing here.
    void ToggleClickable(bool isOn, bool isUIOn = true, bool isUIInteractable = true,
                         bool isShowBlockScreen = false);
    // Restarts the idle-hint timer and hides the speech box.
    void ResetNoAction();
    void ResetImpactCar() { impactCarCount = 0; }
    void SetPauseGame() { Status = GameStatus::Pause; }
    void SetResumeGame() { Status = GameStatus::Play; }

    // A board that goes away is forgotten.
    void ForgetPuzzle(const PuzzleCarManager* puzzle);

    void RemapReferences(const Engine::CloneMap& map) override;
};
