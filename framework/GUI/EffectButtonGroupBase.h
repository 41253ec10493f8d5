// Button feedback over lists of elements and graphics (EffectButtonCtrl2 and 3): empty lists
// mean this element and its own graphic.
#pragma once

#include <vector>

#include "framework/GUI/EffectButtonBase.h"

namespace Corvane::GUI {

class EffectButtonGroupBase : public EffectButtonBase {
public:
    std::vector<Engine::Transform*> objBtnScales;  // default: this element
    std::vector<Engine::Graphic*> graphicColors;   // default: this element's graphic

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    EffectButtonGroupBase() = default;
    EffectButtonGroupBase(const EffectButtonGroupBase& other) = default;

    void ResolveDefaults() override;
    std::vector<Engine::Transform*> ScaleTargets() const override { return objBtnScales; }
    std::vector<Engine::Graphic*> Graphics() const override { return graphicColors; }
};

}  // namespace Corvane::GUI
