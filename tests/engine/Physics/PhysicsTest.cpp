// Ray casts against box colliders: oriented and scaled boxes, switching colliders on and off,
// nearest-first ordering, colliders that come and go, and bad rays.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/Scene.h"
#include "engine/Physics/BoxCollider.h"
#include "support/LogCapture.h"
#include "engine/Physics/Physics.h"

using namespace Engine;

namespace {

// Casts rays at box colliders placed in a scene and checks which box is hit, where, how far away
// and with what normal. Most rays start ten units back on the z axis and look along +z, so a
// smaller z means a nearer box. Fixture tests use the casts that work on the current scene, while
// the table of box shapes passes its scene explicitly. Colliders enter and leave the physics world
// as they are enabled, activated or destroyed, and casts must follow that at once.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_TRUE(Vector3::Approximately(a, b, 1e-4f)) << a << " vs " << b;
}

// Describes a box with defaults for a unit cube at the origin, so a case spells out only what
// differs. The order of the fields matters, because the tests fill them by position.
struct BoxPlacement {
    Vector3 position = Vector3::Zero();
    Vector3 euler = Vector3::Zero();
    Vector3 scale = Vector3::One();
    Vector3 center = Vector3::Zero();
    Vector3 size = Vector3::One();
};

class PhysicsTest : public ::testing::Test {
protected:
    Scene scene;
    PhysicsWorld& world = scene.GetSystem<PhysicsWorld>();

    // The placement is local, so with a parent it is relative to that parent. The centre and size
    // are in the object's own space and are scaled and turned with it.
    BoxCollider& AddBox(const std::string& name, const BoxPlacement& p,
                        GameObject* parent = nullptr) {
        GameObject& g = scene.CreateGameObject(name, parent);
        g.transform().SetLocalPosition(p.position);
        g.transform().SetLocalEulerAngles(p.euler);
        g.transform().SetLocalScale(p.scale);
        BoxCollider& box = g.AddComponent<BoxCollider>();
        box.SetCenter(p.center);
        box.SetSize(p.size);
        return box;
    }

    // The collider hit by a ray from origin along direction, or null.
    BoxCollider* Pick(const Vector3& origin, const Vector3& direction) {
        RaycastHit hit;
        // A miss gives null, so a test can compare the result directly with the collider it
        // expects.
        return Physics::Raycast(Ray(origin, direction), hit) ? hit.collider : nullptr;
    }
};

const Vector3 kFromCamera{0, 0, -10};

}  // namespace

TEST(BoxColliderTest, RayEntersOrientedScaledBoxAtItsFace) {
    const float c30 = std::cos(30 * Mathf::Deg2Rad), s30 = std::sin(30 * Mathf::Deg2Rad);
    struct Case {
        const char* what;
        BoxPlacement box;
        Vector3 origin, direction;
        bool hits;
        float distance;
        Vector3 point, normal;
    };
    // The expected values follow from the faces. In the offset case the centre (0, 0, 1) doubles
    // to z = 2 and the half size is 1, so the face is at z = 1, 11 units from -10. The long box
    // reaches 2 units from its centre, so a ray at 1.9 along its length hits and one at 2.1
    // misses. The slanted ray drops 9 units to the top face at y = 1 while moving 9 along z, which
    // makes 9 times the root of 2.
    const Case cases[] = {
        {"unit box from the camera",
         {},
         kFromCamera,
         Vector3::Forward(),
         true,
         9.5f,
         {0, 0, -0.5f},
         Vector3::Back()},
        {"scaled with an offset centre",
         {{3, 0, 0}, {}, {2, 2, 2}, {0, 0, 1}},
         {3, 0.9f, -10},
         Vector3::Forward(),
         true,
         11,
         {3, 0.9f, 1},
         Vector3::Back()},
        {"negative scale counts as its size",
         {{}, {}, {-2, 1, 1}},
         {0.9f, 0, -10},
         Vector3::Forward(),
         true,
         9.5f,
         {0.9f, 0, -0.5f},
         Vector3::Back()},
        {"long box turned 30 degrees, along its length",
         {{}, {0, 0, 30}, Vector3::One(), {}, {4, 1, 1}},
         {1.9f * c30, 1.9f * s30, -10},
         Vector3::Forward(),
         true,
         9.5f,
         {1.9f * c30, 1.9f * s30, -0.5f},
         Vector3::Back()},
        {"long box turned 30 degrees, past its end",
         {{}, {0, 0, 30}, Vector3::One(), {}, {4, 1, 1}},
         {2.1f * c30, 2.1f * s30, -10},
         Vector3::Forward(),
         false,
         0,
         {},
         {}},
        {"turned about y, entered from the side",
         {{}, {0, 90, 0}, Vector3::One(), {}, {1, 1, 4}},
         {-10, 0, 0},
         Vector3::Right(),
         true,
         8,
         {-2, 0, 0},
         Vector3::Left()},
        {"entered at a slant through the top face",
         {{0, 0, 0}, {}, {2, 2, 2}},
         {0, 10, -9},
         Vector3(0, -1, 1),
         true,
         9 * std::sqrt(2.0f),
         {0, 1, 0},
         Vector3::Up()},
        {"flat box is hit in its plane",
         {{}, {}, Vector3::One(), {}, {1, 1, 0}},
         kFromCamera,
         Vector3::Forward(),
         true,
         10,
         {0, 0, 0},
         Vector3::Back()},
        {"box behind the origin", {{0, 0, -20}}, kFromCamera, Vector3::Forward(), false, 0, {}, {}},
        {"parallel ray beside the box", {}, {0, 0.6f, -10}, Vector3::Forward(), false, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A scene per case keeps the previous box from being hit by the next ray.
        Scene scene;
        GameObject& g = scene.CreateGameObject("Box");
        g.transform().SetLocalPosition(c.box.position);
        g.transform().SetLocalEulerAngles(c.box.euler);
        g.transform().SetLocalScale(c.box.scale);
        BoxCollider& box = g.AddComponent<BoxCollider>();
        box.SetCenter(c.box.center);
        box.SetSize(c.box.size);
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(scene, Ray(c.origin, c.direction), hit), c.hits);
        if (!c.hits) {
            // A miss must leave no collider in the result, so callers cannot mistake it for a hit.
            EXPECT_EQ(hit.collider, nullptr);
            continue;
        }
        EXPECT_EQ(hit.collider, &box);
        EXPECT_EQ(hit.gameObject(), &g);
        EXPECT_EQ(hit.transform(), &g.transform());
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        ExpectNear(hit.point, c.point);
        ExpectNear(hit.normal, c.normal);
    }
}

TEST_F(PhysicsTest, RayFromInsideHitsAtItsOrigin) {
    BoxCollider& box = AddBox("Box", {{}, {}, {4, 4, 4}});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.5f, 0, 0}, Vector3::Forward()), hit));
    EXPECT_EQ(hit.collider, &box);
    // A start inside the box counts as a hit at distance zero, with the origin as the point and a
    // normal that faces back along the ray.
    EXPECT_EQ(hit.distance, 0.0f);
    ExpectNear(hit.point, {0.5f, 0, 0});
    ExpectNear(hit.normal, Vector3::Back());
}

TEST_F(PhysicsTest, MaxDistanceLimitsTheCast) {
    AddBox("Box", {});  // front face 9.5 from the camera
    RaycastHit hit;
    Ray ray(kFromCamera, Vector3::Forward());
    // The face is 10 - 0.5 = 9.5 units away, so limits of 9.4 and 9.6 fall just short of it and
    // just past it.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 9.4f));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_TRUE(Physics::Raycast(ray, hit, 9.6f));
    EXPECT_TRUE(Physics::RaycastAll(ray, 9.4f).empty());
}

TEST_F(PhysicsTest, NearestColliderWinsAndRaycastAllIsSorted) {
    // The boxes are added out of depth order, so a result in order of creation would fail the
    // checks below.
    BoxCollider& far = AddBox("Far", {{0, 0, 6}});
    BoxCollider& near = AddBox("Near", {{0, 0, -3}});
    // A turn about z leaves the depth of the box unchanged, so its front face is still at 2 - 0.5
    // = 1.5.
    BoxCollider& middle = AddBox("Middle", {{0, 0, 2}, {0, 0, 45}});
    AddBox("Aside", {{5, 0, 0}});
    EXPECT_EQ(Pick(kFromCamera, Vector3::Forward()), &near);

    std::vector<RaycastHit> all = Physics::RaycastAll(Ray(kFromCamera, Vector3::Forward()));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, &near);
    EXPECT_EQ(all[1].collider, &middle);
    EXPECT_EQ(all[2].collider, &far);
    // The far box has its face at 6 - 0.5 = 5.5, which is 15.5 from the camera.
    EXPECT_NEAR(all[2].distance, 15.5f, 1e-4f);
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOfActiveObjectsAreHit) {
    GameObject& holder = scene.CreateGameObject("Holder");
    BoxCollider& near = AddBox("Near", {{0, 0, -3}}, &holder);
    BoxCollider& far = AddBox("Far", {{0, 0, 3}});
    const Vector3 down = Vector3::Forward();

    near.SetEnabled(false);
    EXPECT_EQ(Pick(kFromCamera, down), &far);
    near.SetEnabled(true);
    EXPECT_EQ(Pick(kFromCamera, down), &near);

    holder.SetActive(false);  // the parent's flag hides the child's collider
    EXPECT_EQ(Pick(kFromCamera, down), &far);
    // The collider is disabled while its parent is inactive; bringing the parent back must not
    // switch it on again.
    near.SetEnabled(false);
    holder.SetActive(true);
    EXPECT_EQ(Pick(kFromCamera, down), &far);
    near.SetEnabled(true);
    EXPECT_EQ(Pick(kFromCamera, down), &near);

    far.gameObject().SetActive(false);
    near.SetEnabled(false);
    EXPECT_EQ(Pick(kFromCamera, down), nullptr);
    // The world's list holds only colliders that can be hit, so a disabled one and one on an
    // inactive object are both absent.
    EXPECT_TRUE(world.Colliders().empty());
}

TEST_F(PhysicsTest, ColliderOnObjectBuiltInactiveIsHitOnceActivated) {
    GameObject& g = scene.CreateGameObject("Late");
    // The object is inactive before the collider is added, so the collider must stay out of the
    // world until the activation below.
    g.SetActive(false);
    BoxCollider& box = g.AddComponent<BoxCollider>();
    EXPECT_EQ(Pick(kFromCamera, Vector3::Forward()), nullptr);
    g.SetActive(true);
    EXPECT_EQ(Pick(kFromCamera, Vector3::Forward()), &box);
}

TEST_F(PhysicsTest, DestroyedCollidersLeaveTheWorld) {
    BoxCollider& near = AddBox("Near", {{0, 0, -3}});
    BoxCollider& middle = AddBox("Middle", {});
    BoxCollider& far = AddBox("Far", {{0, 0, 3}});
    scene.Destroy(&near.gameObject());
    // No step has run yet, so the near object still exists but is already ignored.
    EXPECT_EQ(Pick(kFromCamera, Vector3::Forward()), &middle);  // queued objects are not hit
    scene.Destroy(&middle);                                     // the component alone
    scene.Step(1.0f / 60);
    // The middle object survives without its collider, and the near one is gone, which leaves only
    // the far collider.
    ASSERT_EQ(world.Colliders().size(), 1u);
    EXPECT_EQ(Pick(kFromCamera, Vector3::Forward()), &far);
}

TEST_F(PhysicsTest, ClonedColliderIsIndependentOfItsOriginal) {
    BoxCollider& original = AddBox("Box", {{0, 0, 0}, {}, Vector3::One(), {}, {2, 2, 2}});
    GameObject& copy = scene.Instantiate(original.gameObject());
    copy.transform().SetLocalPosition({0, 0, -4});
    BoxCollider* copied = copy.GetComponent<BoxCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Size(), Vector3(2, 2, 2));
    // The copy's face is at -4 - 1 = -5 and the original's at -1, so the copy is nearer. The
    // original being hit again after the copy is destroyed shows that each has its own entry in
    // the world.
    EXPECT_EQ(Pick(kFromCamera, Vector3::Forward()), copied);
    scene.Destroy(&copy);
    scene.Step(1.0f / 60);
    EXPECT_EQ(Pick(kFromCamera, Vector3::Forward()), &original);
}

TEST_F(PhysicsTest, BadInputIsLoggedAndHitsNothing) {
    Engine::Testing::LogCapture errors;
    BoxCollider& box = AddBox("Box", {});
    box.SetSize({-2, 1, 1});
    // The sign is dropped, so -2 is stored as 2 and the box stays usable.
    EXPECT_EQ(box.Size(), Vector3(2, 1, 1));
    EXPECT_TRUE(errors.Mentions("negative size"));

    RaycastHit hit;
    Ray noDirection;
    EXPECT_FALSE(Physics::Raycast(noDirection, hit));
    EXPECT_TRUE(errors.Mentions("no direction"));
    EXPECT_FALSE(Physics::Raycast(Ray(kFromCamera, Vector3::Forward()), hit, -1.0f));
    // NaN fails every ordered comparison, so a plain test for a negative value would let it
    // through.
    EXPECT_FALSE(Physics::Raycast(Ray(kFromCamera, Vector3::Forward()), hit, std::nanf("")));
    EXPECT_TRUE(errors.Mentions("max distance"));

    // A direction that is not unit length still measures distance in world units.
    Ray longDirection;
    longDirection.origin = kFromCamera;
    // Setting the fields directly leaves the direction at length 5. If distance were counted in
    // multiples of it, the result would be 9.5 / 5 = 1.9 instead of 9.5.
    longDirection.direction = {0, 0, 5};
    ASSERT_TRUE(Physics::Raycast(longDirection, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
}

TEST(PhysicsNoSceneTest, CastWithoutASceneIsLoggedAndMisses) {
    // The casts below take no scene argument and rely on the current one, so the test is only
    // meaningful when there is none.
    ASSERT_EQ(Scene::Current(), nullptr);
    Engine::Testing::LogCapture errors;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray(kFromCamera, Vector3::Forward()), hit));
    EXPECT_TRUE(Physics::RaycastAll(Ray(kFromCamera, Vector3::Forward())).empty());
    EXPECT_TRUE(errors.Mentions("no current scene"));
}
