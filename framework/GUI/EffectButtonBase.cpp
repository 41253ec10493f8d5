// Button feedback: defaults, press and return tweens.
#include "framework/GUI/EffectButtonBase.h"

#include <utility>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Graphic.h"

namespace Corvane::GUI {

// Pointer events drive a two-state feedback: Press and Return set the flag and hand over to
// TweenTo, which computes its scale from the stored rest scale, so an interrupted tween does not
// shift the target values. EnsureStarted captures that rest state once, from Start or the first
// press, before any tween runs. Subclasses supply targets, graphics and colours through the
// virtual methods. OnDisable restores rest values at once instead of tweening. Copying leaves
// ready_ and pressed_ false, so a clone captures its own rest state.
EffectButtonBase::EffectButtonBase(const EffectButtonBase& other)
    : Component(other),
      duration(other.duration),
      scaleOption(other.scaleOption),
      currentScale(other.currentScale),
      useConstantAlpha(other.useConstantAlpha),
      scaleAdd(other.scaleAdd) {}

Engine::Transform& EffectButtonBase::OwnTransform() const {
    return transform();
}

Engine::Graphic* EffectButtonBase::OwnGraphic() const {
    return gameObject().GetComponent<Engine::Graphic>();
}

void EffectButtonBase::Start() {
    EnsureStarted();
}

void EffectButtonBase::EnsureStarted() {
    if (ready_) return;
    ready_ = true;
    // Must come first: ScaleTargets and Graphics return the fields this fills in.
    ResolveDefaults();
    std::vector<Engine::Transform*> targets = ScaleTargets();
    if (scaleOption.useFixedValue) {
        currentScale = scaleOption.fixedValue;
    } else if (!targets.empty()) {
        currentScale = targets.front()->LocalScale();
    }
    std::vector<Engine::Graphic*> graphics = Graphics();
    if (!useConstantAlpha && !graphics.empty()) CaptureRestColor(*graphics.front());
}

void EffectButtonBase::OnPointerDown(const Engine::PointerEventData& /*event*/) {
    Press();
}
void EffectButtonBase::OnPointerUp(const Engine::PointerEventData& /*event*/) {
    // A release and a click can both follow one press; the first to arrive clears pressed_, so the
    // second does not restart the tween.
    if (pressed_) Return();
}
void EffectButtonBase::OnPointerClick(const Engine::PointerEventData& /*event*/) {
    if (pressed_) Return();
}
void EffectButtonBase::OnPointerExit(const Engine::PointerEventData& /*event*/) {
    if (pressed_) Return();
}

void EffectButtonBase::Press() {
    EnsureStarted();
    pressed_ = true;
    TweenTo(true);
}

void EffectButtonBase::Return() {
    EnsureStarted();
    pressed_ = false;
    TweenTo(false);
}

void EffectButtonBase::TweenTo(bool pressed) {
    // With a rest scale of (1, 1, 1) and the default scaleAdd, the pressed scale is (0.9, 0.9, 1).
    const Engine::Vector3 scale = pressed ? currentScale + scaleAdd : currentScale;
    for (Engine::Transform* target : ScaleTargets()) {
        Engine::Tweens::Kill(target);
        Engine::Tweens::Scale(*target, scale, duration);
    }
    if (!ChangesGraphics()) return;
    for (Engine::Graphic* graphic : Graphics()) {
        // Finds the earlier colour tween through the SetTarget below; without it two tweens would
        // write the same colour.
        Engine::Tweens::Kill(graphic);
        Engine::Tweens::To([graphic] { return graphic->color; },
                           [graphic](Engine::Color c) { graphic->color = c; },
                           ColorFor(graphic->color, pressed), duration)
            .SetTarget(graphic);
    }
}

void EffectButtonBase::OnDisable() {
    if (!ready_) return;
    const bool wasPressed = std::exchange(pressed_, false);
    for (Engine::Transform* target : ScaleTargets()) {
        // Skipping idle targets leaves a scale set by other code untouched.
        if (!wasPressed && !Engine::Tweens::IsTweening(target)) continue;  // at rest
        Engine::Tweens::Kill(target);
        target->SetLocalScale(currentScale);
    }
    if (!ChangesGraphics()) return;
    for (Engine::Graphic* graphic : Graphics()) {
        if (!wasPressed && !Engine::Tweens::IsTweening(graphic)) continue;
        Engine::Tweens::Kill(graphic);
        graphic->color = ColorFor(graphic->color, false);
    }
}

}  // namespace Corvane::GUI
