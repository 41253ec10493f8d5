// Button feedback on one element: a press shrinks objBtnScale and, with useAlpha, fades
// graphicColor to half its rest alpha.
#pragma once

#include "framework/GUI/EffectButtonBase.h"

namespace Corvane::GUI {

class EffectButtonCtrl : public EffectButtonBase {
    UNJAM_COMPONENT(EffectButtonCtrl)
public:
    EffectButtonCtrl() = default;

    Engine::Transform* objBtnScale = nullptr;  // default: this element
    Engine::Graphic* graphicColor = nullptr;   // default: this element's graphic
    bool useAlpha = false;
    float currentA = 1.0f;  // rest alpha

    void UpdateCurrentAlpha(float alpha) { currentA = alpha; }
    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void ResolveDefaults() override;
    std::vector<Engine::Transform*> ScaleTargets() const override;
    std::vector<Engine::Graphic*> Graphics() const override;
    void CaptureRestColor(const Engine::Graphic& first) override;
    bool ChangesGraphics() const override { return useAlpha; }
    Engine::Color ColorFor(const Engine::Color& now, bool pressed) const override;
};

}  // namespace Corvane::GUI
