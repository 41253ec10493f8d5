// Button feedback on one element.
#include "framework/GUI/EffectButtonCtrl.h"

#include "engine/Core/Transform.h"
#include "engine/UI/Graphic.h"

namespace Corvane::GUI {

// Binds the shared press feedback to one transform and one graphic: ResolveDefaults fills
// whichever is unset, the two list methods wrap them for the base class, and the captured alpha
// feeds ColorFor.
void EffectButtonCtrl::RemapReferences(const Engine::CloneMap& map) {
    objBtnScale = map.Remap(objBtnScale);
    graphicColor = map.Remap(graphicColor);
}

void EffectButtonCtrl::ResolveDefaults() {
    if (!objBtnScale) objBtnScale = &OwnTransform();
    if (!graphicColor) graphicColor = OwnGraphic();
}

std::vector<Engine::Transform*> EffectButtonCtrl::ScaleTargets() const {
    return {objBtnScale};
}

std::vector<Engine::Graphic*> EffectButtonCtrl::Graphics() const {
    // An element may have no graphic; the empty list keeps the base from dereferencing null.
    if (!graphicColor) return {};
    return {graphicColor};
}

void EffectButtonCtrl::CaptureRestColor(const Engine::Graphic& first) {
    currentA = first.color.a;
}

Engine::Color EffectButtonCtrl::ColorFor(const Engine::Color& now, bool pressed) const {
    return FadedColor(now, currentA, pressed);
}

}  // namespace Corvane::GUI
