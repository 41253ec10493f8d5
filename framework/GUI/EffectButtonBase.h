// What the three button feedback components share: a press shrinks the targets and changes
// the graphics, a click, an exit or a release restores them, all as short tweens.
#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector3.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/PointerHandlers.h"

namespace Engine {
class Graphic;
class Transform;
}  // namespace Engine

namespace Corvane::GUI {

class EffectButtonBase : public Engine::Component,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler,
                         public Engine::IPointerClickHandler,
                         public Engine::IPointerExitHandler {
public:
    struct ScaleOption {
        bool useFixedValue = false;  // rest at fixedValue instead of the scale found at start
        Engine::Vector3 fixedValue = Engine::Vector3::One();
    };

    float duration = 0.2f;  // seconds of each press and return
    ScaleOption scaleOption;
    Engine::Vector3 currentScale = Engine::Vector3::One();  // the targets' rest scale
    bool useConstantAlpha = false;  // keep the template's rest colour instead of the graphic's
    Engine::Vector3 scaleAdd{-0.1f, -0.1f, 0.0f};  // added to the rest scale while pressed

    // Takes the default targets (this element) and the rest scale and colour; runs by itself
    // at Start, or at the first press when that comes earlier.
    void Start() override;
    // Pointer down presses; a click, an exit (the finger slid off) or a release returns. The
    // release also covers a cancelled touch, which sends neither click nor exit.
    void OnPointerDown(const Engine::PointerEventData& event) override;
    void OnPointerUp(const Engine::PointerEventData& event) override;
    void OnPointerClick(const Engine::PointerEventData& event) override;
    void OnPointerExit(const Engine::PointerEventData& event) override;
    // A view hidden mid-press comes back at rest.
    void OnDisable() override;

    void Press();
    void Return();
    bool IsPressed() const { return pressed_; }

protected:
    EffectButtonBase() = default;
    EffectButtonBase(const EffectButtonBase& other);

    // Fill empty target and graphic settings with this element's own.
    virtual void ResolveDefaults() = 0;
    virtual std::vector<Engine::Transform*> ScaleTargets() const = 0;
    virtual std::vector<Engine::Graphic*> Graphics() const = 0;
    // Read the rest colour (or alpha) from the first graphic.
    virtual void CaptureRestColor(const Engine::Graphic& first) = 0;
    // Whether the press changes the graphics at all.
    virtual bool ChangesGraphics() const = 0;
    // The graphic's colour at rest or pressed, given its colour now.
    virtual Engine::Color ColorFor(const Engine::Color& now, bool pressed) const = 0;

    // The fading components' colour: half the rest alpha while pressed.
    static Engine::Color FadedColor(const Engine::Color& now, float restAlpha, bool pressed) {
        return now.WithAlpha(pressed ? restAlpha * 0.5f : restAlpha);
    }
    Engine::Transform& OwnTransform() const;
    Engine::Graphic* OwnGraphic() const;

private:
    void EnsureStarted();
    void TweenTo(bool pressed);

    bool ready_ = false;
    bool pressed_ = false;
};

}  // namespace Corvane::GUI
