// The older loading cover's mask animations.
#include "game/GUI/Startup/LoadingScreen.h"

#include <any>

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"

// Given a Data, starts shrinking the mask and runs OnComplete when it has closed; PlayOpenAnim is
// the way back and ends by hiding the screen. Without a Data the previous one stays and nothing
// animates.
bool LoadingScreen::Show(Corvane::GUI::GUIParams parameter) {
    const Data* given = parameter.empty() ? nullptr : std::any_cast<Data>(&parameter.front());
    if (given) {
        data = *given;
        PlayAnim();
    }
    return GUIBase::Show(std::move(parameter));
}

void LoadingScreen::PlayAnim() {
    // Without a mask no tween starts, so OnComplete is not called either.
    if (!mask) return;
    Engine::Tweens::Scale(mask->transform(), 0.0f, kAnimSeconds)
        .SetEase(Engine::Ease::OutQuart)
        .OnComplete([this] {
            if (data.OnComplete) data.OnComplete();
        });
}

void LoadingScreen::PlayOpenAnim() {
    if (!mask) return;
    Engine::Tweens::Scale(mask->transform(), kOpenScale, kAnimSeconds)
        .SetEase(Engine::Ease::InQuart)
        .OnComplete([this] { Hide(); });
}

void LoadingScreen::RemapReferences(const Engine::CloneMap& map) {
    GUIBase::RemapReferences(map);
    // A clone has to scale its own mask, not the one it was copied from.
    mask = map.Remap(mask);
}
