// Transform maths: the Euler convention, parenting and world/local round trips.
#include <gtest/gtest.h>

#include "engine/Core/Scene.h"

using namespace Engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_TRUE(Vector3::Approximately(a, b, 1e-4f)) << a << " vs " << b;
}
}  // namespace

TEST(TransformTest, ActorRootEulerLaysModelsOnTheBoard) {
    Quaternion q = Quaternion::Euler(0, 90, -90);
    ExpectNear(q * Vector3::Forward(), Vector3::Right());  // model forward → +x
    ExpectNear(q * Vector3::Up(), Vector3::Back());        // roof → the camera (−z)
}

TEST(TransformTest, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler, in, out;
    };
    const Case cases[] = {
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 90, 0}, Vector3::Up(), Vector3::Right()},       // x first, then y
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},  // z first, then x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.euler);
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    for (Vector3 e :
         {Vector3(10, 20, 30), Vector3(0, 90, 270), Vector3(350, 5, 180), Vector3(90, 30, 0)}) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << e << " -> " << q.EulerAngles();
    }
}

TEST(TransformTest, WorldPlacementFollowsParentsAndReparentingKeepsIt) {
    Scene scene;
    GameObject& parent = scene.CreateGameObject("P");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateGameObject("C", &parent);
    child.transform().SetLocalPosition({1, 0, 0});
    ExpectNear(child.transform().Position(), {10, 2, 0});
    ExpectNear(parent.transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});

    child.transform().SetPosition({12, 0, 0});
    ExpectNear(child.transform().Position(), {12, 0, 0});

    child.SetParent(nullptr);  // world placement stays
    ExpectNear(child.transform().Position(), {12, 0, 0});
    ExpectNear(child.transform().LossyScale(), {2, 2, 2});
    EXPECT_EQ(scene.Roots().size(), 2u);
}

// World frames are kept between reads: every change up the chain must reach the leaves, even
// after a leaf was read, and a reparented subtree must follow its new parent.
TEST(TransformTest, KeptWorldFramesFollowEveryChangeUpTheChain) {
    Scene scene;
    GameObject& root = scene.CreateGameObject("R");
    GameObject& mid = scene.CreateGameObject("M", &root);
    GameObject& leaf = scene.CreateGameObject("L", &mid);
    leaf.transform().SetLocalPosition({1, 0, 0});
    ExpectNear(leaf.transform().Position(), {1, 0, 0});

    root.transform().SetLocalPosition({0, 5, 0});
    ExpectNear(leaf.transform().Position(), {1, 5, 0});
    mid.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectNear(leaf.transform().Position(), {0, 6, 0});
    ExpectNear(mid.transform().Position(), {0, 5, 0});  // a read of the middle alone
    root.transform().SetLocalScale({3, 3, 3});
    ExpectNear(leaf.transform().Position(), {0, 8, 0});
    ExpectNear(leaf.transform().LossyScale(), {3, 3, 3});

    GameObject& other = scene.CreateGameObject("O");
    other.transform().SetLocalPosition({100, 0, 0});
    mid.SetParent(&other, false);  // locals kept: the subtree moves with its new parent
    ExpectNear(leaf.transform().Position(), {100, 1, 0});
    other.transform().CopyLocalFrom(root.transform());
    ExpectNear(leaf.transform().Position(), {0, 8, 0});
}
