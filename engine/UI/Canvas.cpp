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

bool ValidReference(Vector2 r) {
    return r.x > 0.0f && r.y > 0.0f;  // also false for NaN
}

}  // namespace

float Canvas::ScaleFactorFor(Vector2 reference) {
    if (!ValidReference(reference)) reference = kReferenceResolution;
    float byWidth = static_cast<float>(Screen::Width()) / reference.x;
    float byHeight = static_cast<float>(Screen::Height()) / reference.y;
    return std::min(byWidth, byHeight);
}

Rect Canvas::RectFor(Vector2 reference) {
    float s = ScaleFactorFor(reference);
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()) / s,
            static_cast<float>(Screen::Height()) / s};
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
    scene().GetSystem<EventSystem>();
}

}  // namespace Engine
