// The interface over the board, as the board and level play see it: the booster bar's hint
// flag, the progress bar, the tutorial and message panels, and the move counter text.
#pragma once

#include <string>

#include "engine/Core/Routine.h"
#include "engine/Core/SingletonBehaviour.h"

namespace Engine {
class GameObject;
}

class UISubLevel;

class GameplayUIManager : public Engine::SingletonBehaviour<GameplayUIManager> {
    UNJAM_COMPONENT(GameplayUIManager)
public:
    bool isUseHint = false;              // the hint booster is in use (booster bar)
    ::UISubLevel* UISubLevel = nullptr;  // may be absent
    // Panels the board opens; any may be absent.
    Engine::GameObject* RootUITutorialCar = nullptr;
    Engine::GameObject* RootUITutorialRescueCar = nullptr;
    Engine::GameObject* RootUILockAll = nullptr;
    Engine::GameObject* RootUIMessageStuck = nullptr;
    std::string TxtTurn;  // the move counter
    int punchCount = 0;   // counter punches played
    int waterFills = 0;   // water slider fills played

    Engine::GameObject* RootIsHard = nullptr;             // hard-level banner
    Engine::GameObject* RootUITutorialBooster = nullptr;  // booster tutorial panel
    Engine::GameObject* btnSkip = nullptr;                // the skip button
    // The rescue timer slider: shown on rescue maps, filled as the timer runs.
    bool isShowSlider = false;
    float sliderValue = 0.0f;
    float sliderMax = 0.0f;
    bool isOnWarningSound = false;
    int tutorialBoosterIndex = -1;  // the booster tutorial page last shown

    // Start of a map: the counters and panels back to their start.
    void Init();
    void SetSlider(bool isRescueCar);
    // The timer slider; the first time it reaches 80 % the danger alarm starts.
    void UpdateSlider(float value);
    // The hard-level banner for 2 s.
    Engine::Routine ShowIsHard();
    void ShowTutorialBooster(int index);

    // A negative count (unlimited moves) leaves the counter alone.
    void UpdateMoves(int currentMove, bool isPunchScale);
    // The fire truck's win: the water slider runs (its look comes with the interface).
    void UpdateSliderWater() { ++waterFills; }

    void RemapReferences(const Engine::CloneMap& map) override;
};
