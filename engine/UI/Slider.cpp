// Slider value rules, finger input along the rectangle, and the fill and handle it drives.
#include "engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Math/Mathf.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {

bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

bool Vertical(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}

}  // namespace

void Slider::SetMinValue(float value) {
    if (std::isnan(value)) {
        Log::Error("Slider on '" + gameObject().Name() + "': minimum is not a number");
        return;
    }
    min_ = value;
    // The stored value goes back through Set, so a narrower range pulls it in and listeners hear
    // of the change.
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value)) {
        Log::Error("Slider on '" + gameObject().Name() + "': maximum is not a number");
        return;
    }
    max_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    // Equal ends would divide by zero below, so an empty range counts as being at its minimum.
    if (min_ == max_) return 0.0f;
    // The signs cancel in a backwards range: with a minimum of 10, a maximum of 0 and a value of
    // 7.5, -2.5 / -10 gives 0.25.
    return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(t)));
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) {
        Log::Error("Slider on '" + gameObject().Name() + "': value is not a number");
        return;
    }
    // The ends are sorted here because min_ may be above max_, while a clamp needs its lower bound
    // first.
    float clamped = Mathf::Clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) clamped = std::round(clamped);
    bool changed = clamped != value_;
    value_ = clamped;
    // Runs even when the value is unchanged, because a new range moves its fraction: 5 is halfway
    // along 0 to 10 but a quarter of the way along 0 to 20. It also comes before the listeners,
    // which then find the fill and handle already in place.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetFromScreen(Vector2 position) {
    if (!IsInteractable()) return;
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->GetScreenRect();
    float length = Vertical(direction) ? r.height : r.width;
    // A rectangle without length has no position along it, and the division below would fail.
    if (length <= 0.0f) return;
    float along = Vertical(direction) ? position.y - r.y : position.x - r.x;
    float t = Mathf::Clamp01(along / length);
    // On a RightToLeft slider whose rectangle starts at x = 100 and is 200 wide, a finger at 150
    // gives t = 0.25, which is set as 0.75. A finger beyond either end holds the value at that
    // end.
    SetNormalizedValue(Reversed(direction) ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    // The override hides the base handler, which must still run to record the pressed state.
    Selectable::OnPointerDown(event);
    SetFromScreen(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    SetFromScreen(event.position);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    int axis = Vertical(direction) ? 1 : 0;
    auto setAxis = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (fillRect) {
        fillRect->anchorMin = {0.0f, 0.0f};
        fillRect->anchorMax = {1.0f, 1.0f};
        // A reversed fill grows from the far edge: at t = 0.25 its anchors span 0.75 to 1, where a
        // forward fill spans 0 to 0.25. Both anchors are reset first, so a changed direction
        // leaves nothing behind from the old axis.
        setAxis(Reversed(direction) ? fillRect->anchorMin : fillRect->anchorMax,
                Reversed(direction) ? 1.0f - t : t);
    }
    if (handleRect) {
        Vector2 at{0.5f, 0.5f};
        setAxis(at, Reversed(direction) ? 1.0f - t : t);
        handleRect->anchorMin = at;
        handleRect->anchorMax = at;
    }
}

void Slider::Awake() {
    UpdateVisuals();
}

void Slider::RemapReferences(const CloneMap& map) {
    fillRect = map.Remap(fillRect);
    handleRect = map.Remap(handleRect);
}

}  // namespace Engine
