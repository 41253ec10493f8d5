// The nine actor templates: their kind, anchors, model nodes and the vehicle extras.
#include <gtest/gtest.h>

#include <set>

#include "ActorBoard.h"
#include "engine/Core/Random.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Visual/MeshRenderer.h"
#include "engine/Visual/Outline.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Cars/Car/CarRenderer.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Painters/TargetClickable.h"

using namespace ActorTesting;
using ObjectType = ObjectCarBehaviour::ObjectType;

namespace {

// Make creates an actor without running IInit or listing it on the board, so these tests see the
// template's own values, before a board has changed them.
class ActorPrefabsTest : public ActorBoard {
protected:
    Engine::GameObject& Make(const std::string& kind) {
        Engine::GameObject* object =
            Engine::Prefabs::Instantiate(scene, "Prefabs/Actors/" + kind, board->RootGameplay);
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_NE(object, nullptr) << kind;
        return *object;
    }
};

}  // namespace

// Walks one table over the templates, using fatal checks for the parts that later lines
// dereference and plain ones for the rest, so one wrong value doesn't hide the others.
TEST_F(ActorPrefabsTest, EveryKindHasItsBehaviourAnchorsAndModel) {
    struct Case {
        const char* kind;
        ObjectType type;
        size_t anchors;
        bool tappable;
    };
    // Anchors correspond to the cells a kind stands on: a container has three, a car two, a rock
    // one. The last column marks the kinds that carry a tap target.
    const Case cases[] = {
        {"Car", ObjectType::Car, 2, true},
        {"Bulldozer", ObjectType::Bulldozer, 2, true},
        {"Obstacle", ObjectType::Obstacle, 1, false},
        {"Pedestrian", ObjectType::Pedestrian, 2, false},
        {"TrafficLight", ObjectType::TrafficLight, 1, false},
        {"Helicopter", ObjectType::Helicopter, 1, true},
        {"FireTruck", ObjectType::FireTruck, 2, true},
        {"PosFireFighting", ObjectType::PosFireFighting, 1, false},
        {"Container", ObjectType::Container, 3, true},
    };
    for (const Case& c : cases) {
        Engine::GameObject& actor = Make(c.kind);
        auto* behaviour = actor.GetComponent<ObjectCarBehaviour>();
        ASSERT_NE(behaviour, nullptr) << c.kind;
        EXPECT_EQ(behaviour->Type(), c.type) << c.kind;
        EXPECT_NE(actor.GetComponent<BehaviourMovement>(), nullptr) << c.kind;
        auto* renderer = actor.GetComponent<BehaviourRenderer>();
        ASSERT_NE(renderer, nullptr) << c.kind;
        ASSERT_NE(renderer->Root, nullptr) << c.kind;
        ASSERT_NE(renderer->Model, nullptr) << c.kind;
        // The model has to be a direct child of Root, not merely somewhere below it.
        EXPECT_EQ(renderer->Model->Parent(), renderer->Root) << c.kind;
        EXPECT_NE(renderer->Model->GetComponentInChildren<Engine::MeshRenderer>(), nullptr)
            << c.kind;
        EXPECT_EQ(actor.GetComponentsInChildren<AnchorBehaviour>(true).size(), c.anchors) << c.kind;
        auto* tap = actor.GetComponentInChildren<TargetClickable>(true);
        // Works both ways: a tappable kind without a target fails, and so does a rock that has
        // one.
        EXPECT_EQ(tap != nullptr, c.tappable) << c.kind;
        if (tap) {
            // The collider must sit on the same object as the tap target. Whether a car can be
            // tapped is later judged by whether that collider is enabled.
            EXPECT_NE(tap->GetComponent<Engine::BoxCollider>(), nullptr) << c.kind;
        }
    }
}

TEST_F(ActorPrefabsTest, StepCountsAndVehicleValues) {
    struct Case {
        const char* kind;
        int totalMoveStep;
        float arrowOffset;
    };
    // The vehicles and the helicopter take 30 steps, the other kinds 1. An arrow offset is added
    // to the map's car size to give the arrow's height: a bulldozer at size 0.6 has its arrow at
    // 0.6 + 0.35 = 0.95.
    const Case cases[] = {
        {"Car", 30, 0.05f},        {"Bulldozer", 30, 0.35f},     {"FireTruck", 30, 0.7f},
        {"Container", 30, 0.35f},  {"Obstacle", 1, 0.0f},        {"Pedestrian", 1, 0.0f},
        {"TrafficLight", 1, 0.0f}, {"PosFireFighting", 1, 0.0f}, {"Helicopter", 30, 0.0f}};
    for (const Case& c : cases) {
        auto* behaviour = Make(c.kind).GetComponent<ObjectCarBehaviour>();
        EXPECT_EQ(behaviour->TotalMoveStep(), c.totalMoveStep) << c.kind;
        EXPECT_FLOAT_EQ(behaviour->ArrorOffset(), c.arrowOffset) << c.kind;
    }
    EXPECT_EQ(Make("Helicopter").GetComponent<ObjectCarBehaviour>()->OffsetTile(),
              Vector3(0.99f, 0.99f, 0));
}

// Checks the extras in their resting state: exhaust, glimmer and outline are present but off until
// driving or a hint turns them on.
TEST_F(ActorPrefabsTest, VehiclesCarryArrowExhaustGlimmerAndADisabledOutline) {
    for (const char* kind : {"Car", "Bulldozer", "FireTruck", "Container"}) {
        Engine::GameObject& actor = Make(kind);
        auto& car = *actor.GetComponent<CarBehaviour>();
        auto& renderer = *actor.GetComponent<CarRenderer>();
        ASSERT_NE(car.vsArrowPath, nullptr) << kind;
        EXPECT_EQ(car.vsArrowPath->StateCount(), 5) << kind;
        // Each state shows its own arrow shape and only that one.
        Engine::GameObject& arrow = car.vsArrowPath->gameObject();
        // For state 2, child 2 must be active and its siblings inactive. Going through the states
        // in turn also shows that each change hides the shape shown before it.
        for (int state = 0; state < 5; ++state) {
            car.vsArrowPath->SetState(state, true);
            for (int shape = 0; shape < arrow.ChildCount(); ++shape)
                EXPECT_EQ(arrow.GetChild(shape)->ActiveSelf(), shape == state) << kind << state;
        }
        ASSERT_NE(renderer.psSmoke, nullptr) << kind;
        EXPECT_FALSE(renderer.psSmoke->IsPlaying()) << kind;
        ASSERT_NE(renderer.glimmerEffect, nullptr) << kind;
        EXPECT_FALSE(renderer.glimmerEffect->ActiveSelf()) << kind;
        // Looked up on the Model node itself, which is also where the hint test finds it.
        auto* outline = renderer.Model->GetComponent<Engine::Outline>();
        ASSERT_NE(outline, nullptr) << kind;
        EXPECT_FALSE(outline->IsShown()) << kind;
    }
}

TEST_F(ActorPrefabsTest, CarColoursComeFromTheSeededRandomSource) {
    // Each call makes a fresh car and so draws a new colour. The default colour is returned only
    // to let the lambda finish when the body node is missing.
    auto bodyColour = [this] {
        Engine::GameObject* body = Make("Car").Find("Root/Model/Body");
        EXPECT_NE(body, nullptr);
        return body ? body->GetComponent<Engine::MeshRenderer>()->color : Engine::Color();
    };
    Engine::Random::InitState(42);
    Engine::Color first = bodyColour();
    // Seeding again restarts the sequence, so the next car must repeat the first one's colour
    // exactly. Without it the second car would draw from further along.
    Engine::Random::InitState(42);
    EXPECT_EQ(bodyColour(), first);
    // Tuples of the three channels give the set an ordering to tell colours apart by.
    std::set<std::tuple<float, float, float>> seen;
    for (int i = 0; i < 20; ++i) {
        Engine::Color c = bodyColour();
        seen.insert({c.r, c.g, c.b});
    }
    // Repeats among 20 draws are expected, so the bound is loose. The fixed seed makes the outcome
    // the same in each run.
    EXPECT_GE(seen.size(), 3u);
}
