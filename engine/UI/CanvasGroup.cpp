// Combining nested alpha groups.
#include "engine/UI/CanvasGroup.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Math/Mathf.h"

namespace Engine {

// Holds one group's alpha and folds nested groups into a single state by walking from an object up
// to its root. A NaN alpha is logged and the old value kept, since clamping is meant for real
// numbers.
void CanvasGroup::SetAlpha(float alpha) {
    if (std::isnan(alpha)) {
        Log::Error("CanvasGroup on '" + gameObject().Name() + "': alpha is not a number");
        return;
    }
    alpha_ = Mathf::Clamp01(alpha);
}

CanvasGroupState CanvasGroup::Combined(const GameObject& object) {
    CanvasGroupState state;
    for (const GameObject* g = &object; g; g = g->Parent()) {
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            // Alphas of 0.5 on both parent and child give 0.25.
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
    }
    return state;
}

}  // namespace Engine
