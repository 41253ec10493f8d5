// Position and size of an interface element, anchored to its parent's rectangle, beside the
// object's ordinary Transform.
//
// The parent rectangle is that of the nearest parent with a RectTransform, or the canvas when
// the nearest such parent is the canvas object (objects with neither are passed through). The
// anchors pick a point or a box in it (0..1 of its size); the element's pivot sits at the
// anchor point, or at the same fraction of the anchor box, plus anchoredPosition; its size is
// the anchor box's size plus sizeDelta.
//
// The Transform adds to that, as screens animate it: its local position is an extra offset in
// the parent's units, its local scale (x, y) scales the element and everything below it about
// the pivot. Rotation is left to drawing; rectangles and touches ignore it.
#pragma once

#include "engine/Core/Component.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/Rect.h"

namespace Engine {

class Canvas;

class RectTransform final : public Component {
    UNJAM_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // Anchors on the whole parent, no margins: the element covers its parent.
    void StretchToParent();

    // Canvas reference units, origin at the canvas's lower-left corner, after the Transform.
    Rect GetWorldRect() const;
    // Screen pixels, origin bottom-left like touches.
    Rect GetScreenRect() const;
    // The anchored rectangle in the parent's units, before the Transform (what layouts read).
    Rect GetLocalRect() const;
    Vector2 Size() const { return GetLocalRect().Size(); }

    // The canvas above (or on) this object, inactive ones included; null if there is none.
    Canvas* GetCanvas() const;

private:
    // Maps a point of this element's units to canvas units: canvas = scale * p + offset.
    struct Frame {
        Rect local;  // the element's rectangle in its own units
        Vector2 scale{1.0f, 1.0f};
        Vector2 offset;
    };
    Frame ComputeFrame() const;
    static Frame ParentFrame(const GameObject& object);
    static Frame CanvasFrame(const Canvas* canvas);
    static Rect Layout(const RectTransform& rt, const Rect& parent);
};

}  // namespace Engine
