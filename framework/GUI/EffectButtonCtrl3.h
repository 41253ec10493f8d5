// Button feedback on several elements with a tint: a press shrinks every objBtnScales entry
// and, with useColor, tints every graphicColors entry to targetColor.
#pragma once

#include "framework/GUI/EffectButtonGroupBase.h"

namespace Corvane::GUI {

class EffectButtonCtrl3 : public EffectButtonGroupBase {
    UNJAM_COMPONENT(EffectButtonCtrl3)
public:
    EffectButtonCtrl3() = default;

    bool useColor = true;
    Engine::Color currentColor = Engine::Color::White();  // rest colour
    Engine::Color targetColor = Engine::Color::White();   // pressed colour

protected:
    void CaptureRestColor(const Engine::Graphic& first) override;
    bool ChangesGraphics() const override { return useColor; }
    Engine::Color ColorFor(const Engine::Color& now, bool pressed) const override;
};

}  // namespace Corvane::GUI
