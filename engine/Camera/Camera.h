// A perspective camera looking along its transform's +z with +y up, and the conversions
// between world, viewport (0..1 across the view) and screen (pixels) positions and rays.
// Like the canvases, the view keeps the reserved strip at the bottom of the screen (the
// banner's) free: it fills the screen above the strip, so what the view frames stays in sight.
#pragma once

#include "engine/Core/Component.h"
#include "engine/Math/Ray.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class Scene;

class Camera final : public Component {
    UNJAM_COMPONENT(Camera)
public:
    Camera() { KeepLiveList<Camera>(); }

    // The camera flagged main that is enabled on an active object; else the first enabled
    // camera of an active object in hierarchy order; null when there is none (or no scene).
    static Camera* Main();
    static Camera* Main(const Scene& scene);

    bool IsMain() const { return isMain_; }
    void SetMain(bool isMain) { isMain_ = isMain; }

    // Vertical field of view in degrees, strictly between 0 and 180.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Width over height; follows the view's area on the screen until set, and again after
    // ResetAspect.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspect_ = 0.0f; }
    // Distances along the view; 0 < near < far.
    float NearClipPlane() const { return nearClip_; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return farClip_; }
    void SetFarClipPlane(float distance);

    // A world point in the camera's own frame: x right, y up, z along the view. The camera's
    // scale plays no part.
    Vector3 WorldToCameraPoint(const Vector3& world) const;
    Vector3 CameraToWorldPoint(const Vector3& local) const;

    // x and y run 0..1 across the view from the bottom-left; z is the distance along the
    // camera's forward (negative behind the camera).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The same in pixels of Screen, origin bottom-left (the view starts above the strip).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Inverses of the above: z is the distance along the camera's forward.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Pixel (x, y) of a W × H screen with a strip of s pixels kept free is viewport
    // (x / W, (y - s) / (H - s)); z passes through.
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // Where the view starts on the screen, as a share of its height (0 without a strip).
    float ViewBottomFraction() const;

    bool keepsReservedStripFree = true;  // false: the view fills the whole screen

    // Rays from the near plane through the point, with a unit direction; z is ignored.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ViewportPointToRay(Vector2 viewport) const {
        return ViewportPointToRay(Vector3(viewport.x, viewport.y));
    }
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(Vector2 screen) const {
        return ScreenPointToRay(Vector3(screen.x, screen.y));
    }

private:
    float ViewBottomPixels() const;
    float ViewHeightPixels() const;
    // Half the view's width and height at distance 1 along the forward.
    Vector2 HalfViewAtUnitDistance() const;

    float fieldOfView_ = 60.0f;
    float aspect_ = 0.0f;  // 0: follow the screen
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    bool isMain_ = false;
};

}  // namespace Engine
