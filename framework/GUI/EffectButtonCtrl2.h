// Button feedback on several elements: a press shrinks every objBtnScales entry and, with
// useAlpha, fades every graphicColors entry to half the rest alpha.
#pragma once

#include "framework/GUI/EffectButtonGroupBase.h"

namespace Corvane::GUI {

class EffectButtonCtrl2 : public EffectButtonGroupBase {
    UNJAM_COMPONENT(EffectButtonCtrl2)
public:
    EffectButtonCtrl2() = default;

    bool useAlpha = false;
    float currentA = 1.0f;  // rest alpha, read from the first graphic

    void UpdateCurrentAlpha(float alpha) { currentA = alpha; }

protected:
    void CaptureRestColor(const Engine::Graphic& first) override;
    bool ChangesGraphics() const override { return useAlpha; }
    Engine::Color ColorFor(const Engine::Color& now, bool pressed) const override;
};

}  // namespace Corvane::GUI
