// The level progress bar of the in-level interface: the first map fills it to half, the last
// map from half to full, one step per car that leaves.
#pragma once

#include <vector>

#include "engine/Core/Component.h"

namespace Engine {
class GameObject;
class Slider;
class VisualStateSwitcher;
}  // namespace Engine

class UISubLevel : public Engine::Component {
    UNJAM_COMPONENT(UISubLevel)
public:
    static constexpr float kPulseScale = 2.0f;
    static constexpr float kPulseSeconds = 0.3f;

    // The view; any may be absent, the bar's model works without it.
    Engine::Slider* slider = nullptr;
    Engine::VisualStateSwitcher* vsPassSubLevel = nullptr;  // a state per finished-map count
    std::vector<Engine::GameObject*> listCheckMark;         // one per map
    float timeRun = 0.0f;
    float timeTarget = 0.1f;

    float value = 0.0f;
    float maxValue = 0.0f;
    int passState = 0;  // finished maps shown (the visual switch's state)
    bool isRunSlider = false;
    float startValue = 0.0f;
    float endValue = 0.0f;

    void Init() { SetDefault(); }
    // Maximum 2 × the cars of the current board; the last map starts at half.
    void SetDefault();
    // One car (or, for a rescue truck, the whole map) further along.
    void RunSlider(bool IsRescueCar);
    void SetState(int stateCount, bool isStartSession);
    // The next car fills this map's part of the bar.
    bool IsLastInProgress() const;

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    float MapTarget() const;  // where this map's part of the bar ends
    void ShowValue();         // the model onto the slider
};
