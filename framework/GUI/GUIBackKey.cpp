// The back key's per-frame snapshot.
#include "framework/GUI/GUIBackKey.h"

#include "engine/Core/Scene.h"
#include "engine/Input/InputSystem.h"

namespace Corvane::GUI {

// Turns a press injected at any moment into a flag that lasts one frame: pending_ holds it until
// the next Input stage, which moves it to down_ for WentDownThisFrame to read.
void GUIBackKey::OnFrameStage(Engine::FrameStage stage) {
    if (stage != Engine::FrameStage::Input) return;
    down_ = pending_;
    pending_ = false;
}

bool GUIBackKey::WentDownThisFrame() {
    Engine::Scene* scene = Engine::Scene::Current();
    return scene && (scene->GetSystem<GUIBackKey>().WentDown() ||
                     Engine::Input::GetKeyDown(Engine::KeyCode::Escape));
}

}  // namespace Corvane::GUI
