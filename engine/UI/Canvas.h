// Root of a screen layout: laid out in reference units on a 1080 x 1920 portrait reference and
// scaled to the window. Canvases draw, and take touches, by sorting order.
//
// Scale rule: the factor is the smaller of width / reference width and height / reference
// height, so the whole reference layout is always visible. The canvas then spans the whole
// screen: on a window taller than 9:16 it is exactly the reference width and taller than the
// reference; on a wider window, exactly the reference height and wider. Anchored elements
// follow the real edges.
#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/Rect.h"

namespace Engine {

class Scene;

class Canvas final : public Component {
    UNJAM_COMPONENT(Canvas)
public:
    static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

    Canvas() { KeepLiveList<Canvas>(); }

    int sortingOrder = 0;  // higher draws later and takes touches first
    Vector2 referenceResolution = kReferenceResolution;

    // Drawn only while enabled on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    // Pixels per reference unit at the current screen size.
    float ScaleFactor() const { return ScaleFactorFor(referenceResolution); }
    static float ScaleFactorFor(Vector2 reference);
    // The canvas in its own units: origin at the lower-left corner of the screen.
    Rect GetRect() const { return RectFor(referenceResolution); }
    static Rect RectFor(Vector2 reference);
    Vector2 ScreenToCanvas(Vector2 pixels) const { return pixels / ScaleFactor(); }
    Vector2 CanvasToScreen(Vector2 units) const { return units * ScaleFactor(); }

    // Visible canvases back to front: by sorting order, ties in hierarchy order.
    static std::vector<Canvas*> InDrawOrder(const Scene& scene);

    // Checks the reference resolution and makes sure the scene routes touches to canvases.
    void Awake() override;
};

}  // namespace Engine
