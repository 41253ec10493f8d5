// The splash cover of the start-up: a progress bar polled from its caller every frame, the
// percentage, and the app's version.
#pragma once

#include <functional>

#include "framework/GUI/GUIBase.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

class SplashScreen : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(SplashScreen)
public:
    struct Data {
        std::function<float()> GetProgress;  // 0..1
    };

    // Set by the template.
    Engine::Image* progressSlider = nullptr;  // a filled bar, 0..1
    Engine::Text* percentText = nullptr;
    Engine::Text* versionText = nullptr;
    Data data;

    // Progress 0, the version, and element 0 of parameter as data (empty without one).
    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    // The bar and "{0}%" with the truncated percentage.
    void OnProgressChanged(float value);
    // Polls data.GetProgress, clamped to 0..1.
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;
};
