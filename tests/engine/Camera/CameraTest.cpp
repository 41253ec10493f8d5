// The perspective camera: projections of known points, screen/viewport/world round trips, the
// main-camera rule, bad settings, and picking box colliders through the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera/Camera.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// A failed check prints both vectors and lets the test run on. The failure is reported at the line
// in this helper, so callers that loop over cameras add a SCOPED_TRACE to tell which one was in
// use.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_TRUE(Vector3::Approximately(a, b, tolerance)) << a << " vs " << b;
}

struct Placement {
    const char* what;
    Vector3 position;
    Vector3 euler;
};

// Both tangents are computed at start-up, and kCameras below reads kTan20, so they must stay above
// it: globals in one source file are initialised from top to bottom.
const float kTan20 = std::tan(20 * Mathf::Deg2Rad);
const float kTan30 = std::tan(30 * Mathf::Deg2Rad);

// The board camera, the same tilted down at the board's centre, and one turned every way.
const Placement kCameras[] = {
    {"board camera", {0, 0, -10}, {0, 0, 0}},
    {"tilted camera", {0, 10 * kTan20, -10}, {20, 0, 0}},
    {"turned camera", {2, 1, -8}, {10, -15, 5}},
};

// The scene owns the object, so the reference is good only while the scene keeps it. Tests that
// loop over kCameras pile up cameras in one scene and therefore use the returned camera, not
// Camera::Main().
Camera& AddCamera(Scene& scene, const Placement& p, const std::string& name = "Camera") {
    GameObject& g = scene.CreateGameObject(name);
    g.transform().SetLocalPosition(p.position);
    g.transform().SetLocalEulerAngles(p.euler);
    return g.AddComponent<Camera>();
}

class CameraTest : public ::testing::Test {
protected:
    // The screen size is static and would leak into the next test, so the portrait size is put
    // back even after a failed check.
    void TearDown() override { Screen::SetSize(1080, 1920); }
    Scene scene;
};

}  // namespace

TEST_F(CameraTest, LookAtPointIsTheViewportCentreAtItsDistance) {
    for (const Placement& p : kCameras) {
        SCOPED_TRACE(p.what);
        Camera& camera = AddCamera(scene, p);
        for (float distance : {1.0f, 10.0f, 37.5f}) {
            // Depth is measured along the forward axis in world units. It comes back as z
            // unscaled, so 37.5 units ahead reads 37.5 and not a value between 0 and 1.
            Vector3 lookAt = p.position + camera.transform().Forward() * distance;
            ExpectNear(camera.WorldToViewportPoint(lookAt), {0.5f, 0.5f, distance});
        }
        // A point behind the camera keeps a negative depth, which is how a caller can tell it from
        // one in view.
        Vector3 behind = p.position - camera.transform().Forward() * 5;
        EXPECT_NEAR(camera.WorldToViewportPoint(behind).z, -5, 1e-4f);
        // One unit to the right of the camera has depth 0, where the perspective divide would
        // divide by zero. Just finiteness is required; the values themselves carry no meaning.
        Vector3 inItsPlane = camera.WorldToViewportPoint(p.position + camera.transform().Right());
        EXPECT_TRUE(std::isfinite(inItsPlane.x) && std::isfinite(inItsPlane.y));
    }
}

TEST_F(CameraTest, PointUpAndRightLandsUpAndRight) {
    for (const Placement& p : kCameras) {
        SCOPED_TRACE(p.what);
        Camera& camera = AddCamera(scene, p);
        const Transform& t = camera.transform();
        Vector3 lookAt = p.position + t.Forward() * 10;
        // The offsets use the camera's own axes, so up and right on the screen hold for the turned
        // camera too, where world up would also shift x.
        Vector3 v = camera.WorldToViewportPoint(lookAt + t.Up() + t.Right());
        EXPECT_GT(v.x, 0.5f);
        EXPECT_GT(v.y, 0.5f);
        v = camera.WorldToViewportPoint(lookAt - t.Up() * 0.5f);
        EXPECT_NEAR(v.x, 0.5f, 1e-5f);
        EXPECT_LT(v.y, 0.5f);
    }
}

TEST_F(CameraTest, FieldOfViewAndAspectPlaceTheViewEdges) {
    Camera& camera = AddCamera(scene, kCameras[0]);  // the board at distance 10
    const float halfHeight = 10 * kTan30;
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 1920.0f);
    ExpectNear(camera.WorldToViewportPoint({0, halfHeight, 0}), {0.5f, 1, 10});
    // The half width is the half height times the aspect: 5.77 * 0.5625 is about 3.25, so that far
    // left lands on viewport x 0.
    ExpectNear(camera.WorldToViewportPoint({-halfHeight * 0.5625f, 0, 0}), {0, 0.5f, 10});

    camera.SetFieldOfView(90);
    // At 90 degrees the half angle is 45 and its tangent 1, so the half height equals the
    // distance: y -10 is the bottom edge.
    ExpectNear(camera.WorldToViewportPoint({0, -10, 0}), {0.5f, 0, 10});
    camera.SetFieldOfView(60);

    Screen::SetSize(1000, 1000);  // the default aspect follows the screen
    ExpectNear(camera.WorldToViewportPoint({halfHeight, 0, 0}), {1, 0.5f, 10});
    // Aspect 2 doubles the half width to about 11.55. The point at x 5.77 is then halfway from the
    // centre to the right edge: 0.5 + 0.25 = 0.75.
    camera.SetAspect(2);
    ExpectNear(camera.WorldToViewportPoint({halfHeight, 0, 0}), {0.75f, 0.5f, 10});
    // An aspect set by hand survives a resize. After ResetAspect the screen decides again: 500 /
    // 1000 = 0.5.
    Screen::SetSize(500, 1000);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
}

TEST_F(CameraTest, ScreenPointToRayInvertsWorldToScreenPoint) {
    const Vector3 points[] = {{0, 0, 0}, {1.5f, -2, 0}, {-3, 4, 0.5f}, {0.2f, 0.1f, 6}};
    for (const Placement& p : kCameras) {
        SCOPED_TRACE(p.what);
        Camera& camera = AddCamera(scene, p);
        for (const Vector3& world : points) {
            SCOPED_TRACE(::testing::Message() << world);
            Vector3 screen = camera.WorldToScreenPoint(world);
            Ray ray = camera.ScreenPointToRay(screen);
            EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f);
            // Rays start on the near plane, not at the camera's position. Camera space here has z
            // growing forward, so the origin's z equals the near distance with a positive sign.
            EXPECT_NEAR(camera.WorldToCameraPoint(ray.origin).z, camera.NearClipPlane(), 1e-4f);
            Vector3 toPoint = world - ray.origin;
            // The next check would also pass for a point behind the origin, since it measures
            // along the whole line; this one demands that the ray points towards it.
            EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0);
            // With a unit direction the dot product is the distance along the ray, so GetPoint at
            // that distance must give back the world point. The looser tolerance leaves room for
            // float rounding through pixel coordinates.
            ExpectNear(ray.GetPoint(Vector3::Dot(toPoint, ray.direction)), world, 1e-3f);
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world,
                       1e-3f);
        }
    }
}

TEST_F(CameraTest, PixelsMapToTheViewportByScreenSize) {
    Camera& camera = AddCamera(scene, kCameras[1]);
    Vector3 lookAt = camera.transform().Position() + camera.transform().Forward() * 4;
    ExpectNear(camera.WorldToScreenPoint(lookAt), {540, 960, 4}, 1e-2f);
    // 270 / 1080 = 0.25 and 1920 / 1920 = 1, while the depth passes through. Pixel y grows
    // upwards, as viewport y does.
    ExpectNear(camera.ScreenToViewportPoint({270, 1920, 3}), {0.25f, 1, 3});
    ExpectNear(camera.ScreenPointToRay(Vector2(540, 960)).direction, camera.transform().Forward());
    Ray corner = camera.ScreenPointToRay(Vector2(1080, 0));
    Ray sameCorner = camera.ViewportPointToRay(Vector2(1, 0));
    ExpectNear(corner.origin, sameCorner.origin);
    ExpectNear(corner.direction, sameCorner.direction);

    Screen::SetSize(540, 960);
    // Half the size in both directions keeps the aspect, so the centre moves to half its old
    // pixels and the depth stays 4.
    ExpectNear(camera.WorldToScreenPoint(lookAt), {270, 480, 4}, 1e-2f);
}

TEST_F(CameraTest, TheViewFillsTheScreenAboveTheReservedStrip) {
    Camera& camera = AddCamera(scene, kCameras[1]);
    const Vector3 lookAt = camera.transform().Position() + camera.transform().Forward() * 4;
    // Taken before the strip is reserved. It lies at x 0.5, so the change of aspect that follows
    // cannot move it sideways.
    const Vector3 topOfView = camera.ViewportToWorldPoint({0.5f, 1, 4});
    Screen::SetReservedBottom(170.0f);  // 170 pixels at 1080 x 1920
    // The centre of the view sits midway up the free part; the top of the view stays on top.
    ExpectNear(camera.WorldToScreenPoint(lookAt), {540, 170 + 1750 * 0.5f, 4}, 1e-2f);
    ExpectNear(camera.WorldToScreenPoint(topOfView), {540, 1920, 4}, 1e-2f);
    // The aspect is that of the free part: 1080 / 1750, about 0.617, instead of 0.5625.
    EXPECT_NEAR(camera.Aspect(), 1080.0f / 1750.0f, 1e-5f);
    EXPECT_NEAR(camera.ViewBottomFraction(), 170.0f / 1920.0f, 1e-5f);
    // Pixel 1045 is 170 + 875, the middle of the free part, so the way back from pixels must allow
    // for the strip as well.
    ExpectNear(camera.ScreenPointToRay(Vector2(540, 1045)).direction, camera.transform().Forward());
    // A camera told to ignore the strip keeps the whole screen.
    camera.keepsReservedStripFree = false;
    ExpectNear(camera.WorldToScreenPoint(lookAt), {540, 960, 4}, 1e-2f);
    // The strip is shared screen state and TearDown calls only SetSize, so the test clears it
    // itself.
    Screen::SetReservedBottom(0.0f);
}

TEST_F(CameraTest, MainIsTheFlaggedCameraElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = AddCamera(scene, kCameras[0], "First");
    Camera& second = AddCamera(scene, kCameras[1], "Second");
    EXPECT_EQ(Camera::Main(), &first);
    // The flag beats creation order, but only while that camera is enabled and its object active;
    // the steps below take away one and then the other.
    second.SetMain(true);
    EXPECT_EQ(Camera::Main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    second.SetEnabled(true);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    second.gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(scene), &second);

    // Constructing a scene makes it the current one, so Main() without an argument now looks in an
    // empty scene.
    Scene other;  // Main follows the current scene
    EXPECT_EQ(Camera::Main(), nullptr);
    scene.MakeCurrent();
    EXPECT_EQ(Camera::Main(), &second);
}

TEST_F(CameraTest, BadSettingsAreLoggedAndTheOldValueKept) {
    Engine::Testing::LogCapture errors;
    Camera& camera = AddCamera(scene, kCameras[0]);
    // The angle must lie strictly between 0 and 180. NaN compares false with everything, so a
    // check for "too small or too large" alone would let it through.
    for (float fov : {0.0f, -10.0f, 180.0f, std::nanf("")}) {
        camera.SetFieldOfView(fov);
        EXPECT_EQ(camera.FieldOfView(), 60) << fov;
    }
    EXPECT_TRUE(errors.Mentions("field of view"));

    camera.SetAspect(1.5f);
    // Unlike a bad field of view, a bad aspect does not keep the previous 1.5.
    camera.SetAspect(-1);  // back to following the screen
    EXPECT_FLOAT_EQ(camera.Aspect(), Screen::Aspect());
    EXPECT_TRUE(errors.Mentions("aspect"));

    // The near plane must be above 0 and below the far plane: 0 breaks the first rule, 2000 is
    // past the far plane at 1000, and a far plane of 0.1 falls short of the near plane at 0.3.
    camera.SetNearClipPlane(0);
    camera.SetNearClipPlane(2000);
    camera.SetFarClipPlane(0.1f);
    EXPECT_EQ(camera.NearClipPlane(), 0.3f);
    EXPECT_EQ(camera.FarClipPlane(), 1000);
    // One error for each refused call: four angles, one aspect and three clip planes.
    EXPECT_EQ(errors.ErrorCount(), 8u);
}

TEST(CameraPickingTest, RayThroughABoxsProjectedCentreHitsTheNearestEnabledBox) {
    for (const Placement& p : kCameras) {
        SCOPED_TRACE(p.what);
        // A new scene for each camera keeps the boxes of the previous pass out of the way of its
        // rays.
        Scene scene;
        AddCamera(scene, p).SetMain(true);
        // The centre is shifted by 0.2 in local space, so a scaled and rotated box has its world
        // centre away from its object's position. Code that ignored the collider's centre would
        // aim elsewhere.
        auto addBox = [&](const std::string& name, Vector3 position, Vector3 euler, Vector3 scale,
                          Vector3 size) -> BoxCollider& {
            GameObject& g = scene.CreateGameObject(name);
            g.transform().SetLocalPosition(position);
            g.transform().SetLocalEulerAngles(euler);
            g.transform().SetLocalScale(scale);
            BoxCollider& box = g.AddComponent<BoxCollider>();
            box.SetCenter({0.2f, 0, 0});
            box.SetSize(size);
            return box;
        };
        BoxCollider& car = addBox("Car", {1.5f, 1, 0}, {0, 0, 35}, {1.2f, 0.6f, 1}, {1, 1, 0.5f});
        BoxCollider& rock = addBox("Rock", {-2, -1, 0}, {15, 30, 0}, {0.5f, 2, 1}, {1, 1, 1});
        Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        // Projects the target's centre to a pixel, drops the depth and casts a ray back through
        // that pixel. The result is the nearest box hit, which need not be the target, or null for
        // a miss.
        auto pick = [&](const BoxCollider& target) -> BoxCollider* {
            Vector3 screen = camera->WorldToScreenPoint(target.WorldCenter());
            RaycastHit hit;
            Ray ray = camera->ScreenPointToRay(Vector2(screen.x, screen.y));  // as a touch
            return Physics::Raycast(ray, hit) ? hit.collider : nullptr;
        };
        EXPECT_EQ(pick(car), &car);
        EXPECT_EQ(pick(rock), &rock);

        car.SetEnabled(false);
        EXPECT_EQ(pick(car), nullptr);
        car.SetEnabled(true);
        car.gameObject().SetActive(false);
        EXPECT_EQ(pick(car), nullptr);
        car.gameObject().SetActive(true);

        // A box halfway along the line of sight is in front of the car.
        Vector3 halfway = Vector3::Lerp(p.position, car.WorldCenter(), 0.5f);
        BoxCollider& blocker =
            addBox("Blocker", halfway, {0, 45, 0}, Vector3::One(), {0.3f, 0.3f, 0.3f});
        // addBox shifted the centre by 0.2; zero puts it exactly on the line from the camera to
        // the car.
        blocker.SetCenter(Vector3::Zero());
        EXPECT_EQ(pick(car), &blocker);
        blocker.SetEnabled(false);
        EXPECT_EQ(pick(car), &car);
    }
}
