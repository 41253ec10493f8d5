// The platform's back key: a press injected here, or Escape from the engine's keys, reads as
// "went down" for the whole of the next frame.
#pragma once

#include "engine/Core/SceneSystem.h"

namespace Corvane::GUI {

class GUIBackKey : public Engine::SceneSystem {
public:
    explicit GUIBackKey(Engine::Scene& scene) : SceneSystem(scene) {}

    void Press() { pending_ = true; }
    bool WentDown() const { return down_; }

    void OnFrameStage(Engine::FrameStage stage) override;

    // The current scene's key; false when there is no scene.
    static bool WentDownThisFrame();

private:
    bool pending_ = false;
    bool down_ = false;
};

}  // namespace Corvane::GUI
