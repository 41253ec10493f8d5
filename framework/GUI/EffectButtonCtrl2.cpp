// Button feedback on several elements, fading.
#include "framework/GUI/EffectButtonCtrl2.h"

#include "engine/UI/Graphic.h"

namespace Corvane::GUI {

void EffectButtonCtrl2::CaptureRestColor(const Engine::Graphic& first) {
    currentA = first.color.a;
}

Engine::Color EffectButtonCtrl2::ColorFor(const Engine::Color& now, bool pressed) const {
    return FadedColor(now, currentA, pressed);
}

}  // namespace Corvane::GUI
