// Adds and removes the view's order offset on its sprite and particle renderers.
#include "framework/GUI/GUIBaseOrderController.h"

#include "engine/Core/GameObject.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/SpriteRenderer.h"

namespace Corvane::GUI {

void GUIBaseOrderController::OnEnable() {
    Shift(baseOrder);
    isPlusOrder = true;
}

void GUIBaseOrderController::OnDisable() {
    if (!isPlusOrder) return;
    Shift(-baseOrder);
    isPlusOrder = false;
}

void GUIBaseOrderController::Shift(int delta) {
    for (Engine::Renderer* r : gameObject().GetComponentsInChildren<Engine::Renderer>(true)) {
        if (dynamic_cast<Engine::SpriteRenderer*>(r) || dynamic_cast<Engine::ParticleEmitter*>(r))
            r->sortingOrder += delta;
    }
}

}  // namespace Corvane::GUI
