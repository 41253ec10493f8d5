// Defaults and clone remapping of the list-based button feedback.
#include "framework/GUI/EffectButtonGroupBase.h"

#include <algorithm>

#include "engine/Core/Transform.h"
#include "engine/UI/Graphic.h"

namespace Corvane::GUI {

void EffectButtonGroupBase::RemapReferences(const Engine::CloneMap& map) {
    for (Engine::Transform*& t : objBtnScales)
        t = map.Remap(t);
    for (Engine::Graphic*& g : graphicColors)
        g = map.Remap(g);
}

void EffectButtonGroupBase::ResolveDefaults() {
    // Empty entries of a template list would only crash a press.
    std::erase(objBtnScales, nullptr);
    std::erase(graphicColors, nullptr);
    if (objBtnScales.empty()) objBtnScales.push_back(&OwnTransform());
    if (graphicColors.empty()) {
        if (Engine::Graphic* own = OwnGraphic()) graphicColors.push_back(own);
    }
}

}  // namespace Corvane::GUI
