// Root of a screen layout: laid out in reference units on a 1080 x 1920 portrait reference and
// scaled to the window. Canvases draw, and take touches, by sorting order.
//
// Scale rule: the factor is the smaller of width / reference width and height / reference
// height, so the whole reference layout is always visible. The canvas then spans the whole
// screen: on a window taller than 9:16 it is exactly the reference width and taller than the
// reference; on a wider window, exactly the reference height and wider. Anchored elements
// follow the real edges.
//
// A strip along the bottom of the screen may be reserved (a banner drawn there): canvases that
// keep it free are laid out, by the same rule, in the screen above it, so nothing they hold
// sits under the strip at any window size. The strip's height is in reference units of the
// whole screen, so it keeps its look as the window changes.
#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Screen.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/Rect.h"

namespace Engine {

class Scene;

class Canvas final : public Component {
    UNJAM_COMPONENT(Canvas)
public:
    static constexpr Vector2 kReferenceResolution{Screen::kReferenceWidth,
                                                  Screen::kReferenceHeight};

    Canvas() { KeepLiveList<Canvas>(); }

    int sortingOrder = 0;  // higher draws later and takes touches first
    Vector2 referenceResolution = kReferenceResolution;
    bool keepsReservedStripFree = true;  // false: laid out over the whole screen

    // The strip kept free at the bottom of the screen, in reference units (0: none).
    static void SetReservedBottom(float referenceUnits) {
        Screen::SetReservedBottom(referenceUnits);
    }
    static float ReservedBottom() { return Screen::ReservedBottom(); }
    // Its height in pixels at the current screen size.
    static float ReservedBottomPixels() { return Screen::ReservedBottomPixels(); }

    // Drawn only while enabled on an active object.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    // Pixels per reference unit at the current screen size.
    float ScaleFactor() const;
    static float ScaleFactorFor(Vector2 reference);
    // The canvas in its own units: origin at the lower-left corner of the area it covers.
    Rect GetRect() const;
    static Rect RectFor(Vector2 reference);
    // Where the canvas's origin is on the screen, in pixels.
    Vector2 ScreenOrigin() const;
    Vector2 ScreenToCanvas(Vector2 pixels) const {
        return (pixels - ScreenOrigin()) / ScaleFactor();
    }
    Vector2 CanvasToScreen(Vector2 units) const { return units * ScaleFactor() + ScreenOrigin(); }

    // Visible canvases back to front: by sorting order, ties in hierarchy order.
    static std::vector<Canvas*> InDrawOrder(const Scene& scene);

    // Checks the reference resolution and makes sure the scene routes touches to canvases.
    void Awake() override;

private:
    // The screen area this canvas covers, in pixels (its width and height only).
    Vector2 AreaPixels() const;
    static float ScaleFor(Vector2 reference, Vector2 areaPixels);
};

}  // namespace Engine
