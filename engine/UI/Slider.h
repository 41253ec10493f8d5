// A value between a minimum and a maximum, shown as a fill and a handle; a finger pressing or
// dragging along the slider's rectangle sets it while the slider is interactable.
#pragma once

#include "engine/UI/PointerHandlers.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IDragHandler {
    UNJAM_COMPONENT(Slider)
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Either order works (a maximum below the minimum runs the slider backwards); the value
    // is clamped into the new range.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);  // rounds the value at once when turned on

    float Value() const { return value_; }
    // Clamped into the range (and rounded for whole numbers); listeners hear of real changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;  // 0 at the minimum, 1 at the maximum
    void SetNormalizedValue(float t);
    UIEvent<float> onValueChanged;

    SliderDirection direction = SliderDirection::LeftToRight;
    // Optional parts the slider keeps in step: the fill's anchors span 0..value along the
    // direction, the handle's anchors sit at the value.
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void Awake() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(float value, bool notify);
    void SetFromScreen(Vector2 position);
    void UpdateVisuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

}  // namespace Engine
