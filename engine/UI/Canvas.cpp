// Canvas scaling and drawing order.
#include "engine/UI/Canvas.h"

#include <algorithm>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/UI/EventSystem.h"

namespace Engine {

namespace {

// Turns a reference resolution and the current window size into a canvas's scale, rectangle and
// screen origin, and lists canvases in drawing order. Nothing is cached here: each query asks for
// the screen size again. The instance methods measure the area left above the reserved strip,
// while the static ones take the whole screen.
bool ValidReference(Vector2 r) {
    return r.x > 0.0f && r.y > 0.0f;  // also false for NaN
}

Vector2 ScreenPixels() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

float Canvas::ScaleFor(Vector2 reference, Vector2 areaPixels) {
    // Checked here as well as in Awake, since referenceResolution is public and may change later.
    if (!ValidReference(reference)) reference = kReferenceResolution;
    // On 1080 x 2400 pixels with a 1080 x 1920 reference, min(1, 1.25) gives 1, so GetRect returns
    // 1080 x 2400 units.
    return std::min(areaPixels.x / reference.x, areaPixels.y / reference.y);
}

float Canvas::ScaleFactorFor(Vector2 reference) {
    return ScaleFor(reference, ScreenPixels());
}

Rect Canvas::RectFor(Vector2 reference) {
    float s = ScaleFactorFor(reference);
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()) / s,
            static_cast<float>(Screen::Height()) / s};
}

Vector2 Canvas::AreaPixels() const {
    Vector2 area = ScreenPixels();
    // At least one pixel of height stays, so a strip taller than the screen cannot turn the scale
    // zero or negative.
    if (keepsReservedStripFree) area.y = std::max(area.y - ReservedBottomPixels(), 1.0f);
    return area;
}

float Canvas::ScaleFactor() const {
    return ScaleFor(referenceResolution, AreaPixels());
}

Rect Canvas::GetRect() const {
    const Vector2 area = AreaPixels();
    const float s = ScaleFor(referenceResolution, area);
    return {0.0f, 0.0f, area.x / s, area.y / s};
}

Vector2 Canvas::ScreenOrigin() const {
    return {0.0f, keepsReservedStripFree ? ScreenPixels().y - AreaPixels().y : 0.0f};
}

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases = scene.Live<Canvas>();
    std::sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().ComesBefore(b->gameObject());
    });
    return canvases;
}

void Canvas::Awake() {
    if (!ValidReference(referenceResolution)) {
        Log::Error("Canvas on '" + gameObject().Name() + "': reference resolution " +
                   std::to_string(referenceResolution.x) + " x " +
                   std::to_string(referenceResolution.y) + " is not usable; using 1080 x 1920");
        referenceResolution = kReferenceResolution;
    }
    // Called only for its effect: asking for the system creates it if the scene has none.
    scene().GetSystem<EventSystem>();
}

}  // namespace Engine
