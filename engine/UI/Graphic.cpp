// Shared behaviour of interface graphics: rectangle, effective colour, hit test.
#include "engine/UI/Graphic.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

// Answers where a graphic is, what colour it draws with and whether a point hits it, looking up
// its rectangle, canvas and alpha groups on each call instead of storing them.
RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

Color Graphic::EffectiveColor() const {
    // With color.a at 0.8 under a group at 0.5 the result is 0.4; color itself stays unchanged.
    return color.WithAlpha(color.a * CanvasGroup::Combined(gameObject()).alpha);
}

bool Graphic::HitTest(Vector2 screenPosition) const {
    if (!raycastTarget || !IsActiveAndEnabled()) return false;
    const RectTransform* rt = GetRectTransform();
    return rt && rt->GetScreenRect().Contains(screenPosition);
}

void Graphic::Awake() {
    if (!GetRectTransform()) gameObject().AddComponent<RectTransform>();
}

}  // namespace Engine
