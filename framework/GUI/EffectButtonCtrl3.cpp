// Button feedback on several elements, tinting.
#include "framework/GUI/EffectButtonCtrl3.h"

#include "engine/UI/Graphic.h"

namespace Corvane::GUI {

void EffectButtonCtrl3::CaptureRestColor(const Engine::Graphic& first) {
    currentColor = first.color;
}

Engine::Color EffectButtonCtrl3::ColorFor(const Engine::Color& /*now*/, bool pressed) const {
    return pressed ? targetColor : currentColor;
}

}  // namespace Corvane::GUI
