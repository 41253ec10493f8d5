// The in-level interface as level play drives it: level play names no screen, the interface
// registers itself here while it lives. With none (a tool, a test of level play alone), level
// play runs without showing anything.
#pragma once

#include "game/Managers/CurrentInstance.h"

#include <cstdint>
#include <optional>

#include "engine/Core/Routine.h"

class LevelPlayView : public CurrentInstance<LevelPlayView> {
public:
    // The panels the board asks for during play.
    enum class Panel { LockAll, RescueTour, CarTutorial, Stuck };

    virtual ~LevelPlayView() = default;

    virtual void ShowLevel(bool isRescueCar) = 0;  // a map is ready: counters reset, shown
    virtual Engine::Routine ShowIsHard() = 0;
    virtual void ShowTutorialBooster(int index) = 0;
    virtual void UpdateMoves(int currentMove, bool isPunchScale) = 0;
    virtual void UpdateSlider(float value) = 0;  // the rescue timer
    virtual void UpdateSliderWater() = 0;
    virtual void SlideSkipIn() = 0;
    virtual void RunSubLevelSlider(bool isFireTruck) = 0;
    virtual void ShowPanel(Panel panel, bool isOn) = 0;
    virtual bool IsHintShown() const = 0;
    virtual void ClearHint() = 0;
    // 3 on the last map of a level, else 1; 0 without the level progress bar.
    virtual int PayoutMultiplier() const = 0;
    virtual std::optional<std::int32_t> HelicopterPrice() const = 0;
};
