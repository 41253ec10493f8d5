// Model placement: headings per kind and facing, the vehicle's root between its anchors, the
// glide of the standing kinds, the pedestrian's facing and the model scales.
#include <gtest/gtest.h>

#include "ActorBoard.h"
#include "game/Cars/Common/BehaviourRenderer.h"

using namespace ActorTesting;

namespace {

// Reads back where and how the renderers place their models. The tests spawn an actor, move its
// anchors or set a flag, and let a frame pass or force an update; then they compare the heading in
// xValue, the root's transform or the model's scale. Vehicles take position and heading from their
// first two anchors, while standing kinds follow a single anchor and take the heading from their
// facing.
class RendererTest : public ActorBoard {
protected:
    void SetUp() override {
        ActorBoard::SetUp();
        Road({-6, -6}, {-6, 6});  // room for every facing
        Road({-6, 0}, {6, 0});
    }
    static Engine::Transform& RootOf(ObjectCarBehaviour& actor) {
        return actor.Renderer->Root->transform();
    }
    // The direction the model really points in after its rotation, which tests the result and not
    // just the angle in xValue.
    static Vector3 ModelForward(ObjectCarBehaviour& actor) {
        return RootOf(actor).Rotation() * Vector3::Forward();
    }
};

}  // namespace

TEST_F(RendererTest, HeadingsFollowTheFacing) {
    struct Case {
        eRotation facing;
        float vehicle;   // 90 − ToAngle(rear − front)
        float standing;  // 270 − ToAngle(facing)
    };
    // The two formulas may differ by a full turn and still mean the same heading: for Left, 90 −
    // 270 = −180 against 270 − 90 = 180, and for Bottom −270 against 90.
    const Case cases[] = {{eRotation::Right, 0, 0},
                          {eRotation::Top, -90, -90},
                          {eRotation::Left, -180, 180},
                          {eRotation::Bottom, -270, 90}};
    for (const Case& c : cases) {
        const char* name = Corvane::RotationName(c.facing);
        ObjectCarBehaviour& car = Spawn<ObjectCarBehaviour>("Car", {0, 0}, c.facing);
        // Stands in the left column, away from the car, so the two never share a cell.
        ObjectCarBehaviour& rock = Spawn<ObjectCarBehaviour>("Obstacle", {-6, 0}, c.facing);
        EXPECT_FLOAT_EQ(car.Renderer->xValue, c.vehicle) << name;
        EXPECT_FLOAT_EQ(rock.Renderer->xValue, c.standing) << name;
        // Both lay the model's forward along the facing, its roof towards the camera.
        Vector3 step = ObjectCarBehaviour::GetVectorFromRotation(c.facing);
        EXPECT_TRUE(Vector3::Approximately(ModelForward(car), step, 1e-4f)) << name;
        EXPECT_TRUE(Vector3::Approximately(ModelForward(rock), step, 1e-4f)) << name;
        EXPECT_TRUE(
            Vector3::Approximately(RootOf(car).Rotation() * Vector3::Up(), {0, 0, -1}, 1e-4f))
            << name;
        // Both leave their tiles, because the next facing spawns on the same cells.
        car.ToggleTileStayOn(false);
        rock.ToggleTileStayOn(false);
    }
}

TEST_F(RendererTest, VehicleRootSitsBetweenItsFirstTwoAnchors) {
    ObjectCarBehaviour& car = Spawn<ObjectCarBehaviour>("Car", {0, 0}, eRotation::Right);
    ObjectCarBehaviour& truck = Spawn<ObjectCarBehaviour>("Container", {2, 0}, eRotation::Right);
    // Halfway between the anchors at x = 0.5 and 1.5.
    EXPECT_EQ(RootOf(car).Position(), Vector3(1.0f, 0.5f, 0));
    // The container has three anchors, at 2.5, 3.5 and 4.5. The first two give 3.0; the middle of
    // all three would be 3.5.
    EXPECT_EQ(RootOf(truck).Position(), Vector3(3.0f, 0.5f, 0));
    // Mid-turn the model turns half way.
    auto anchors = Anchors(car);
    // Front at (1.5, 1.0) and rear at (1.0, 0.5) lie on a diagonal, as in a turn from Right (0) to
    // Top (−90): the heading is −45 and the root sits midway at (1.25, 0.75).
    anchors[1]->transform().SetPosition({1.5f, 1.0f, 0});
    anchors[0]->transform().SetPosition({1.0f, 0.5f, 0});
    Frames(1);
    EXPECT_NEAR(car.Renderer->xValue, -45.0f, 1e-3f);
    EXPECT_EQ(RootOf(car).Position(), Vector3(1.25f, 0.75f, 0));
}

TEST_F(RendererTest, StandingKindsGlideToTheirAnchorUnlessForced) {
    ObjectCarBehaviour& rock = Spawn<ObjectCarBehaviour>("Obstacle", {0, 0}, eRotation::Right);
    AnchorBehaviour& anchor = *Anchors(rock)[0];
    EXPECT_EQ(RootOf(rock).Position(), anchor.transform().Position()) << "placed at once";
    anchor.transform().SetPosition({3.5f, 0.5f, 0});
    Frames(1);
    float firstStep = RootOf(rock).Position().x;
    // After one frame the model has left its old place but is still short of the anchor at 3.5, so
    // it glides and does not jump.
    EXPECT_GT(firstStep, 0.5f);
    EXPECT_LT(firstStep, 3.0f);
    Frames(60);
    EXPECT_TRUE(Vector3::Approximately(RootOf(rock).Position(), {3.5f, 0.5f, 0}, 1e-2f));
    anchor.transform().SetPosition({-2.5f, 0.5f, 0});
    // The forced update puts the model on its anchor in this very call, with no frame in between.
    rock.Renderer->OnUpdateModel(true);
    EXPECT_EQ(RootOf(rock).Position(), Vector3(-2.5f, 0.5f, 0));
}

TEST_F(RendererTest, PedestrianBackingUpFacesTheWayItWalks) {
    ObjectCarBehaviour& walker = Spawn<ObjectCarBehaviour>("Pedestrian", {0, 0}, eRotation::Top);
    EXPECT_FLOAT_EQ(walker.Renderer->xValue, -90.0f);
    // Only the flag changes, not the facing; the heading turns by half a circle from −90 to 90.
    walker.Movement->isMoveBackward = true;
    Frames(1);
    EXPECT_FLOAT_EQ(walker.Renderer->xValue, 90.0f);  // facing Bottom
}

TEST_F(RendererTest, ModelsScaleToTheMapsVehicleSize) {
    // Set before the actors are spawned, as their scale is read straight after the spawn.
    board->Config.CarSize = 0.8f;
    struct Case {
        const char* kind;
        float scale;
    };
    // With a size of 0.8 the container still gets 0.75, and the pedestrian shrinks further to 0.8
    // × 0.42 = 0.336.
    const Case cases[] = {{"Car", 0.8f},
                          {"Container", 0.75f},
                          {"Obstacle", 0.8f},
                          {"Pedestrian", 0.8f * 0.42f},
                          {"Helicopter", 0.8f}};
    int x = -6;
    for (const Case& c : cases) {
        ObjectCarBehaviour& actor = Spawn<ObjectCarBehaviour>(c.kind, {x, 0}, eRotation::Right);
        EXPECT_NEAR(actor.Renderer->Model->transform().LocalScale().x, c.scale, 1e-5f) << c.kind;
        // Three cells apart leaves room for the longest kind: the container at −3 reaches −1, and
        // the next actor stands on 0.
        x += 3;
    }
    board->Config.CarSize = 0.0f;  // a map without a size keeps the standing kinds' own scale
    ObjectCarBehaviour& rock = Spawn<ObjectCarBehaviour>("Obstacle", {0, -3}, eRotation::Right);
    EXPECT_EQ(rock.Renderer->Model->transform().LocalScale(), Vector3::One());
}
