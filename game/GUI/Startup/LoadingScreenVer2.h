// The loading cover between home and play and on every restart: runs its caller's action at
// once (the load happens behind it), animates "Loading" with one to three dots, and closes
// 0.2 s after the start-up and scene flow says so.
#pragma once

#include <functional>

#include "engine/Core/Routine.h"
#include "framework/GUI/GUIBase.h"
#include "game/Managers/LoadingScreenData.h"

namespace Engine {
class Text;
}

class LoadingScreenVer2 : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(LoadingScreenVer2)
public:
    using Data = LoadingScreenData;

    static constexpr float kCloseDelaySeconds = 0.2f;
    static constexpr float kDotSeconds = 0.3f;    // one more dot every 0.3 s
    static constexpr float kCycleSeconds = 1.5f;  // then the count starts over

    Engine::Text* txtLoading = nullptr;  // set by the template
    float countTime = 0.0f;
    Data data;

    // Element 0 of parameter as data (empty when it is none), the text back to "Loading",
    // data.OnComplete run at once, then the base show.
    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    // Hides after kCloseDelaySeconds; a second call while waiting changes nothing.
    void CloseLoading();
    // The dots.
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Routine ICloseLoading();
    Engine::Coroutine closing_;
};
