// Projection maths of the perspective camera; every conversion goes through the camera frame
// so the forward and inverse paths cannot drift apart.
#include "engine/Camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"

namespace Engine {

// Picks the camera in charge and converts points between world, viewport and screen. World and
// viewport meet in camera space, sized by HalfViewAtUnitDistance; viewport and screen differ by
// pixel size and the strip reserved at the bottom. The screen conversions and rays are chains of
// these steps, so a change to one step must be matched in its inverse.
Camera* Camera::Main() {
    Scene* scene = Scene::Current();
    return scene ? Main(*scene) : nullptr;
}

Camera* Camera::Main(const Scene& scene) {
    // Touches ask for it every frame, so this walks the live cameras, not the scene.
    Camera* main = nullptr;
    Camera* first = nullptr;
    // Ranks by object order, so the choice does not depend on the order in which ForEachLive
    // visits cameras.
    auto earlier = [](Camera* best, Camera& c) {
        return !best || c.gameObject().ComesBefore(best->gameObject());
    };
    scene.ForEachLive<Camera>([&](Camera& camera) {
        if (camera.isMain_ && earlier(main, camera)) main = &camera;
        if (earlier(first, camera)) first = &camera;
    });
    return main ? main : first;
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Error("Camera: field of view " + std::to_string(degrees) +
                   " is outside (0, 180), keeping " + std::to_string(fieldOfView_));
        return;
    }
    fieldOfView_ = degrees;
}

// An aspect_ of 0 means none was set: the shape then follows the screen width over the view height
// without the strip.
float Camera::Aspect() const {
    return aspect_ > 0.0f ? aspect_ : static_cast<float>(Screen::Width()) / ViewHeightPixels();
}

float Camera::ViewBottomPixels() const {
    if (!keepsReservedStripFree) return 0.0f;
    // Canvases never reserve more than half the screen; the view keeps at least a pixel.
    return std::min(Screen::ReservedBottomPixels(), static_cast<float>(Screen::Height()) - 1.0f);
}

float Camera::ViewHeightPixels() const {
    return static_cast<float>(Screen::Height()) - ViewBottomPixels();
}

float Camera::ViewBottomFraction() const {
    return ViewBottomPixels() / static_cast<float>(Screen::Height());
}

void Camera::SetAspect(float aspect) {
    if (!(aspect > 0.0f && std::isfinite(aspect))) {
        Log::Error("Camera: aspect " + std::to_string(aspect) +
                   " is not positive, following the screen");
        aspect_ = 0.0f;
        return;
    }
    aspect_ = aspect;
}

void Camera::SetNearClipPlane(float distance) {
    // Near is checked against the current far, so to move both beyond the old far plane, set far
    // first.
    if (!(distance > 0.0f && distance < farClip_)) {
        Log::Error("Camera: near clip " + std::to_string(distance) + " must lie in (0, far)");
        return;
    }
    nearClip_ = distance;
}

void Camera::SetFarClipPlane(float distance) {
    // Infinity would pass the comparison with near, so it needs its own test; NaN fails the
    // comparison.
    if (!(distance > nearClip_) || std::isinf(distance)) {
        Log::Error("Camera: far clip " + std::to_string(distance) +
                   " must be finite and beyond near");
        return;
    }
    farClip_ = distance;
}

// Undoes CameraToWorldPoint in reverse order: position off first, then rotation. The transform's
// scale plays no part.
Vector3 Camera::WorldToCameraPoint(const Vector3& world) const {
    return transform().Rotation().Inverse() * (world - transform().Position());
}

Vector3 Camera::CameraToWorldPoint(const Vector3& local) const {
    return transform().Position() + transform().Rotation() * local;
}

// Half the width and height seen at distance 1. A 90 degree field of view with aspect 2 gives
// tan(45) = 1, so {2, 1}.
Vector2 Camera::HalfViewAtUnitDistance() const {
    float halfHeight = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = WorldToCameraPoint(world);
    // A point in the camera's own plane has no projection; keep the numbers finite.
    float depth = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
    // With half {2, 1}, the local point (2, 1, 2) lands at 0.5 + 0.5 * 2 / (2 * 2) = 0.75 across
    // and 0.75 up. The returned z is the unadjusted depth, negative behind the camera.
    Vector2 half = HalfViewAtUnitDistance();
    return {0.5f + 0.5f * local.x / (depth * half.x), 0.5f + 0.5f * local.y / (depth * half.y),
            local.z};
}

// Takes viewport.z as depth along the view axis, not as distance from the camera. With half {2,
// 1}, (0.75, 0.75, 2) leads back to local (2, 1, 2).
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector2 half = HalfViewAtUnitDistance();
    float depth = viewport.z;
    return CameraToWorldPoint({(viewport.x * 2.0f - 1.0f) * half.x * depth,
                               (viewport.y * 2.0f - 1.0f) * half.y * depth, depth});
}

// Viewport y starts above the strip: on a screen 1000 high with 200 reserved, y 600 gives (600 -
// 200) / 800 = 0.5. Points within the strip come out negative.
Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(Screen::Width()),
            (screen.y - ViewBottomPixels()) / ViewHeightPixels(), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(Screen::Width()),
            ViewBottomPixels() + viewport.y * ViewHeightPixels(), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // The ray starts on the near plane, so nothing closer is hit. The near distance stays above 0,
    // which keeps the direction from the camera to this point from being zero.
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClip_});
    return Ray(onNear, onNear - transform().Position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace Engine
