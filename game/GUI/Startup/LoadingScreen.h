// The older loading cover: a mask that shrinks to close the view before its caller's action
// runs, and grows to open it again before hiding. Nothing in the game opens it any more.
#pragma once

#include <functional>

#include "framework/GUI/GUIBase.h"

namespace Engine {
class GameObject;
}

class LoadingScreen : public Corvane::GUI::GUIBase {
    UNJAM_COMPONENT(LoadingScreen)
public:
    struct Data {
        std::function<void()> OnComplete;  // run once the mask has closed
    };

    static constexpr float kAnimSeconds = 1.0f;
    static constexpr float kOpenScale = 1300.0f;

    Engine::GameObject* mask = nullptr;  // set by the template
    Data data;

    // With a Data in element 0: PlayAnim.
    bool Show(Corvane::GUI::GUIParams parameter = {}) override;
    // The mask's scale to 0 over 1 s (out-quartic), then data.OnComplete.
    void PlayAnim();
    // The mask's scale to 1300 over 1 s (in-quartic), then hide.
    void PlayOpenAnim();
    void RemapReferences(const Engine::CloneMap& map) override;
};
