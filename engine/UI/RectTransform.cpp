// Anchored rectangles through nested elements, in canvas units and screen pixels.
#include "engine/UI/RectTransform.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"

namespace Engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

Canvas* RectTransform::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas* canvas) {
    // Without a canvas (a template not placed yet) the element lays out on a default one.
    Rect r = canvas ? canvas->GetRect() : Canvas::RectFor(Canvas::kReferenceResolution);
    return {r, {1.0f, 1.0f}, {}};
}

// Climbs until an object fixes the frame. The canvas is tested before the RectTransform, so an
// object carrying both acts as the root. An object with neither is skipped, and its Transform's
// offset and scale do not reach the elements below it. ComputeFrame and this method call each
// other up the tree, and no result is kept between calls.
RectTransform::Frame RectTransform::ParentFrame(const GameObject& object) {
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) {
        if (const Canvas* canvas = p->GetComponent<Canvas>()) return CanvasFrame(canvas);
        if (const RectTransform* rt = p->GetComponent<RectTransform>()) return rt->ComputeFrame();
    }
    return CanvasFrame(nullptr);
}

Rect RectTransform::Layout(const RectTransform& rt, const Rect& parent) {
    Vector2 boxMin = parent.Min() + Mul(parent.Size(), rt.anchorMin);
    Vector2 boxMax = parent.Min() + Mul(parent.Size(), rt.anchorMax);
    // On one axis, a parent from 0 to 200 with anchors 0.25 and 0.75 gives a box from 50 to 150. A
    // sizeDelta of 20 makes the size 120, a pivot of 0.5 sits at 100, and the rectangle starts at
    // 40.
    Vector2 size = boxMax - boxMin + rt.sizeDelta;
    Vector2 pivotAt = boxMin + Mul(boxMax - boxMin, rt.pivot) + rt.anchoredPosition;
    Vector2 min = pivotAt - Mul(size, rt.pivot);
    return {min.x, min.y, size.x, size.y};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) return CanvasFrame(canvas);
    Frame parent = ParentFrame(gameObject());
    Frame f;
    f.local = Layout(*this, parent.local);
    // This element's own map about its pivot: p -> pivot + shift + s * (p - pivot).
    Vector2 pivotAt = f.local.Min() + Mul(f.local.Size(), pivot);
    const Vector3& lp = transform().LocalPosition();
    const Vector3& ls = transform().LocalScale();
    Vector2 s{ls.x, ls.y};
    // Rewrites that map as s * p + offset. With the pivot at 50, a shift of 10 and a scale of 2,
    // the offset is 50 + 10 - 100 = -40, so the pivot itself lands on 2 * 50 - 40 = 60.
    Vector2 ownOffset = pivotAt + Vector2{lp.x, lp.y} - Mul(s, pivotAt);
    // Then the parent's map on top.
    f.scale = Mul(parent.scale, s);
    // The element's offset is in the parent's units, so the parent's scale must multiply it before
    // the parent's own offset is added.
    f.offset = Mul(parent.scale, ownOffset) + parent.offset;
    return f;
}

Rect RectTransform::GetLocalRect() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->GetRect();
    return Layout(*this, ParentFrame(gameObject()).local);
}

Rect RectTransform::GetWorldRect() const {
    Frame f = ComputeFrame();
    // A negative local scale swaps the corners, and FromCorners sorts them so that width and
    // height stay non-negative.
    return Rect::FromCorners(Mul(f.scale, f.local.Min()) + f.offset,
                             Mul(f.scale, f.local.Max()) + f.offset);
}

Rect RectTransform::GetScreenRect() const {
    const Canvas* canvas = GetCanvas();
    // Falls back to the same reference resolution as CanvasFrame, so units and pixels agree when
    // there is no canvas.
    float s = canvas ? canvas->ScaleFactor() : Canvas::ScaleFactorFor(Canvas::kReferenceResolution);
    Vector2 origin = canvas ? canvas->ScreenOrigin() : Vector2{};
    Rect w = GetWorldRect();
    return {w.x * s + origin.x, w.y * s + origin.y, w.width * s, w.height * s};
}

}  // namespace Engine
