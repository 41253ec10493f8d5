// The nine actor templates, built from primitives: behaviour, movement and renderer on the
// actor's object, one child per anchor, and Root → Model for the visible part. Models face +z
// with +y up (the renderer lays them on the board); one cell is one unit.
#include "game/Prefabs/ActorPrefabs.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Random.h"
#include "engine/Math/Color.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Visual/AnimationPlayer.h"
#include "engine/Visual/MeshRenderer.h"
#include "engine/Visual/Outline.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Cars/Bulldozer/BulldozerAnchorBehaviour.h"
#include "game/Cars/Bulldozer/BulldozerBehaviour.h"
#include "game/Cars/Bulldozer/BulldozerMovement.h"
#include "game/Cars/Bulldozer/BulldozerRenderer.h"
#include "game/Cars/Car/CarAnchorBehaviour.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Car/CarMovement.h"
#include "game/Cars/Car/CarRenderer.h"
#include "game/Cars/Container/ContainerAnchorBehavior.h"
#include "game/Cars/Container/ContainerBehavior.h"
#include "game/Cars/Container/ContainerMovement.h"
#include "game/Cars/Container/ContainerRenderer.h"
#include "game/Cars/FireTruck/FireTruckAnchorBehavior.h"
#include "game/Cars/FireTruck/FireTruckBehavior.h"
#include "game/Cars/FireTruck/FireTruckMovement.h"
#include "game/Cars/FireTruck/FireTruckRenderer.h"
#include "game/Cars/Helicopter/HelicopterAnchorBehavior.h"
#include "game/Cars/Helicopter/HelicopterBehaviour.h"
#include "game/Cars/Helicopter/HelicopterMovement.h"
#include "game/Cars/Helicopter/HelicopterRenderer.h"
#include "game/Cars/Obstacle/ObstacleAnchorBehaviour.h"
#include "game/Cars/Obstacle/ObstacleBehaviour.h"
#include "game/Cars/Obstacle/ObstacleMovement.h"
#include "game/Cars/Obstacle/ObstacleRenderer.h"
#include "game/Cars/Pedestrian/PedestrianAnchorBehaviour.h"
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"
#include "game/Cars/Pedestrian/PedestrianMovement.h"
#include "game/Cars/Pedestrian/PedestrianRenderer.h"
#include "game/Cars/PosFireFighting/PosFireFightingAnchorBehavior.h"
#include "game/Cars/PosFireFighting/PosFireFightingBehavior.h"
#include "game/Cars/PosFireFighting/PosFireFightingMovement.h"
#include "game/Cars/PosFireFighting/PosFireFightingRenderer.h"
#include "game/Cars/TrafficLight/TrafficLightAnchorBehaviour.h"
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"
#include "game/Cars/TrafficLight/TrafficLightMovement.h"
#include "game/Cars/TrafficLight/TrafficLightRenderer.h"
#include "game/Painters/TargetClickable.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveType;
using Engine::Vector3;

// ---- Palette ----
namespace Palette {
constexpr std::array<Color, 6> CarBodies = {Color::Hex(0xE84A5F), Color::Hex(0x3FA7D6),
                                            Color::Hex(0xFAC05E), Color::Hex(0x59CD90),
                                            Color::Hex(0xF79D84), Color::Hex(0x9B5DE5)};
constexpr Color Glass = Color::Hex(0xBFE6FF);
constexpr Color Tyre = Color::Hex(0x2E2E38);
constexpr Color Headlight = Color::Hex(0xFFF5C0);
constexpr Color Taillight = Color::Hex(0xFF4D4D);
constexpr Color Steel = Color::Hex(0x8D99AE);
constexpr Color Silver = Color::Hex(0xD9D9D9);
constexpr Color DozerYellow = Color::Hex(0xFFC93C);
constexpr Color FireRed = Color::Hex(0xE63946);
constexpr Color CabBlue = Color::Hex(0x3A86FF);
constexpr Color Arrow = Color::Hex(0xFFFFFF);
constexpr Color Glimmer = Color::Hex(0xFFF3B0, 0.6f);
constexpr Color Smoke = Color::Hex(0xB8B8C0, 0.7f);
constexpr Color Water = Color::Hex(0x4CC9F0);
constexpr Color Rock = Color::Hex(0x8D8D99);
constexpr Color RockLight = Color::Hex(0xA9A9B3);
constexpr Color Skin = Color::Hex(0xF1C27D);
constexpr Color Shirt = Color::Hex(0x2EC4B6);
constexpr Color Trousers = Color::Hex(0x3D5A80);
constexpr Color Pole = Color::Hex(0x5C677D);
constexpr Color Housing = Color::Hex(0x22223B);
constexpr Color LampRed = Color::Hex(0xFF3B30);
constexpr Color LampGreen = Color::Hex(0x34C759);
constexpr Color LampOff = Color::Hex(0x4A4E69);
constexpr Color HeliBody = Color::Hex(0xF4A261);
constexpr Color Hydrant = Color::Hex(0xD62828);
}  // namespace Palette

// Quarter turns that point a primitive's own axis (y) along the model's axes.
constexpr Vector3 kAlongZ{90, 0, 0};
constexpr Vector3 kAlongBackZ{-90, 0, 0};
constexpr Vector3 kAlongX{0, 0, -90};
constexpr Vector3 kAlongBackX{0, 0, 90};

GameObject& Node(GameObject& parent, const std::string& name, const Vector3& position = {},
                 const Vector3& euler = {}) {
    GameObject& node = parent.GetScene().CreateGameObject(name, &parent);
    node.transform().SetLocalPosition(position);
    node.transform().SetLocalEulerAngles(euler);
    return node;
}

Engine::MeshRenderer& Mesh(GameObject& parent, const std::string& name, PrimitiveType type,
                           const Vector3& size, const Color& color, const Vector3& position = {},
                           const Vector3& euler = {}) {
    return Node(parent, name, position, euler)
        .AddComponent<Engine::MeshRenderer>(type, size, color);
}

Engine::MeshRenderer& Glow(GameObject& parent, const std::string& name, PrimitiveType type,
                           const Vector3& size, const Color& color, const Vector3& position = {},
                           const Vector3& euler = {}) {
    Engine::MeshRenderer& mesh = Mesh(parent, name, type, size, color, position, euler);
    mesh.unlit = true;
    return mesh;
}

template <class Anchor>
void AddAnchors(GameObject& actor, int count) {
    for (int i = 0; i < count; ++i)
        Node(actor, "Anchor" + std::to_string(i)).AddComponent<Anchor>();
}

// Root (placed and turned by the renderer) and Model under it (scaled).
GameObject& AddFrame(GameObject& actor, BehaviourRenderer& renderer,
                     const Vector3& modelOffset = {}) {
    GameObject& root = Node(actor, "Root");
    GameObject& model = Node(root, "Model", modelOffset);
    renderer.Root = &root;
    renderer.Model = &model;
    return model;
}

// A tap target under Root, turning with the model.
void AddTapTarget(GameObject& root, const Vector3& size, const Vector3& center = {}) {
    GameObject& tap = Node(root, "Tap", center);
    tap.AddComponent<TargetClickable>();
    tap.AddComponent<Engine::BoxCollider>().SetSize(size);
}

Engine::AnimationPlayer& AddClip(Engine::AnimationPlayer& player, const std::string& name,
                                 float length, bool loop, Engine::AnimationClip::Sampler pose) {
    player.AddClip(std::make_shared<Engine::AnimationClip>(name, length, loop, std::move(pose)));
    return player;
}

// A sampler turning the named child about its local axis by degrees(t).
Engine::AnimationClip::Sampler Spin(std::string child, Vector3 axis,
                                    std::function<float(float)> degrees) {
    return [child = std::move(child), axis, degrees = std::move(degrees)](GameObject& animated,
                                                                          float t) {
        if (GameObject* node = animated.Find(child))
            node->transform().SetLocalEulerAngles(axis * degrees(t));
    };
}

// ---- Route arrow: one flat shape per route shape, lying over the roof ----

void ArrowShaft(GameObject& shape, const Vector3& from, const Vector3& to) {
    Vector3 mid = (from + to) * 0.5f;
    Vector3 d = to - from;
    Vector3 size{std::abs(d.x) + 0.14f, 0.04f, std::abs(d.z) + 0.14f};
    Glow(shape, "Shaft", PrimitiveType::Box, size, Palette::Arrow, mid);
}

void ArrowHead(GameObject& shape, const Vector3& at, const Vector3& euler) {
    Glow(shape, "Head", PrimitiveType::Cone, {0.34f, 0.3f, 0.34f}, Palette::Arrow, at, euler);
}

Engine::VisualStateSwitcher& AddRouteArrow(GameObject& root) {
    GameObject& arrow = Node(root, "Arrow");
    auto& switcher = arrow.AddComponent<Engine::VisualStateSwitcher>();
    std::array<GameObject*, 5> shapes{};
    const char* names[] = {"Forward", "TurnLeft", "TurnRight", "TurnUShapeLeft", "TurnUShapeRight"};
    for (size_t i = 0; i < shapes.size(); ++i)
        shapes[i] = &Node(arrow, names[i]);
    ArrowShaft(*shapes[0], {0, 0, -0.5f}, {0, 0, 0.4f});
    ArrowHead(*shapes[0], {0, 0, 0.55f}, kAlongZ);
    for (float side : {-1.0f, 1.0f}) {  // left (−x), then right
        GameObject& turn = *shapes[side < 0 ? 1 : 2];
        ArrowShaft(turn, {0, 0, -0.5f}, {0, 0, 0.2f});
        ArrowShaft(turn, {0, 0, 0.2f}, {side * 0.4f, 0, 0.2f});
        ArrowHead(turn, {side * 0.55f, 0, 0.2f}, side < 0 ? kAlongBackX : kAlongX);
        GameObject& uturn = *shapes[side < 0 ? 3 : 4];
        ArrowShaft(uturn, {-side * 0.2f, 0, -0.5f}, {-side * 0.2f, 0, 0.3f});
        ArrowShaft(uturn, {-side * 0.2f, 0, 0.3f}, {side * 0.2f, 0, 0.3f});
        ArrowShaft(uturn, {side * 0.2f, 0, 0.3f}, {side * 0.2f, 0, -0.1f});
        ArrowHead(uturn, {side * 0.2f, 0, -0.25f}, kAlongBackZ);
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        std::vector<Engine::VisualStateSwitcher::Entry> entries;
        for (size_t j = 0; j < shapes.size(); ++j)
            entries.push_back({shapes[j], i == j});
        switcher.AddState(std::move(entries));
    }
    switcher.defaultState = 0;
    return switcher;
}

Engine::ParticleEmitter& AddExhaust(GameObject& root, float rear) {
    auto& smoke =
        Node(root, "Exhaust", {0.25f, 0.2f, rear}).AddComponent<Engine::ParticleEmitter>();
    smoke.playOnAwake = false;
    smoke.direction = {0, 0.3f, -1};
    smoke.spread = 0.4f;
    smoke.emissionRate = 14.0f;
    smoke.startLifetime = 0.6f;
    smoke.startSpeed = 0.8f;
    smoke.startSize = 0.18f;
    smoke.color = Palette::Smoke;
    return smoke;
}

GameObject& AddGlimmer(GameObject& root, const Vector3& size, const Vector3& center) {
    GameObject& glimmer = Node(root, "Glimmer", center);
    Glow(glimmer, "Glow", PrimitiveType::Box, size, Palette::Glimmer);
    glimmer.SetActive(false);
    return glimmer;
}

void Wheels(GameObject& model, float halfWidth, std::initializer_list<float> axles) {
    int n = 0;
    for (float z : axles) {
        for (float x : {-halfWidth, halfWidth})
            Mesh(model, "Wheel" + std::to_string(n++), PrimitiveType::Cylinder,
                 {0.34f, 0.16f, 0.34f}, Palette::Tyre, {x, 0.17f, z}, kAlongBackX);
    }
}

void Lights(GameObject& model, float front, float rear, float height) {
    for (float x : {-0.28f, 0.28f}) {
        Glow(model, "Headlight", PrimitiveType::Box, {0.16f, 0.1f, 0.04f}, Palette::Headlight,
             {x, height, front});
        Glow(model, "Taillight", PrimitiveType::Box, {0.16f, 0.1f, 0.04f}, Palette::Taillight,
             {x, height, rear});
    }
}

Color PickBodyColour() {
    return Palette::CarBodies[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int>(Palette::CarBodies.size())))];
}

// Everything a vehicle template shares; the caller adds the model's parts.
struct VehicleShape {
    int anchors = 2;
    float length = 1.9f;  // of the tap target and glimmer, in cells
    Vector3 modelOffset;  // Root sits between anchors 0 and 1; longer models shift ahead
};

template <class Behaviour, class Anchor, class Movement, class Renderer>
GameObject& BuildVehicle(GameObject& actor, const VehicleShape& shape, Renderer*& renderer) {
    auto& behaviour = actor.AddComponent<Behaviour>();
    actor.AddComponent<Movement>();
    renderer = &actor.AddComponent<Renderer>();
    AddAnchors<Anchor>(actor, shape.anchors);
    GameObject& model = AddFrame(actor, *renderer, shape.modelOffset);
    GameObject& root = *renderer->Root;
    behaviour.vsArrowPath = &AddRouteArrow(root);
    Vector3 center{0, 0.5f, shape.modelOffset.z};
    renderer->psSmoke = &AddExhaust(root, shape.modelOffset.z - shape.length * 0.5f);
    renderer->glimmerEffect =
        &AddGlimmer(root, {1.0f, 0.05f, shape.length + 0.1f}, {0, 0.02f, center.z});
    AddTapTarget(root, {0.9f, 1.0f, shape.length}, center);
    model.AddComponent<Engine::Outline>().SetEnabled(false);
    return model;
}

void BuildCar(GameObject& actor) {
    CarRenderer* renderer = nullptr;
    GameObject& model = BuildVehicle<CarBehaviour, CarAnchorBehaviour, CarMovement, CarRenderer>(
        actor, {}, renderer);
    Color body = PickBodyColour();
    Mesh(model, "Body", PrimitiveType::Box, {0.84f, 0.38f, 1.8f}, body, {0, 0.29f, 0});
    Mesh(model, "Cabin", PrimitiveType::Box, {0.74f, 0.32f, 0.95f}, Palette::Glass,
         {0, 0.64f, -0.1f});
    Mesh(model, "Roof", PrimitiveType::Box, {0.76f, 0.06f, 0.85f}, body, {0, 0.83f, -0.1f});
    Wheels(model, 0.42f, {-0.58f, 0.58f});
    Lights(model, 0.91f, -0.91f, 0.34f);
}

void BuildBulldozer(GameObject& actor) {
    BulldozerRenderer* renderer = nullptr;
    GameObject& model = BuildVehicle<BulldozerBehaviour, BulldozerAnchorBehaviour,
                                     BulldozerMovement, BulldozerRenderer>(actor, {}, renderer);
    Mesh(model, "Body", PrimitiveType::Box, {0.8f, 0.4f, 1.3f}, Palette::DozerYellow,
         {0, 0.4f, -0.15f});
    Mesh(model, "Cabin", PrimitiveType::Box, {0.66f, 0.5f, 0.6f}, Palette::Glass,
         {0, 0.85f, -0.35f});
    Mesh(model, "Blade", PrimitiveType::Box, {1.0f, 0.45f, 0.12f}, Palette::Steel,
         {0, 0.3f, 0.85f});
    for (float x : {-0.42f, 0.42f})
        Mesh(model, "Track", PrimitiveType::Box, {0.2f, 0.32f, 1.5f}, Palette::Tyre,
             {x, 0.16f, -0.1f});
    Lights(model, 0.5f, -0.81f, 0.5f);
}

void BuildFireTruck(GameObject& actor) {
    FireTruckRenderer* renderer = nullptr;
    GameObject& model = BuildVehicle<FireTruckBehavior, FireTruckAnchorBehavior, FireTruckMovement,
                                     FireTruckRenderer>(actor, {}, renderer);
    Mesh(model, "Body", PrimitiveType::Box, {0.86f, 0.5f, 1.85f}, Palette::FireRed, {0, 0.35f, 0});
    Mesh(model, "Cab", PrimitiveType::Box, {0.8f, 0.3f, 0.5f}, Palette::Glass, {0, 0.75f, 0.6f});
    Mesh(model, "Ladder", PrimitiveType::Box, {0.3f, 0.08f, 1.1f}, Palette::Silver,
         {0, 0.66f, -0.3f});
    Wheels(model, 0.43f, {-0.6f, 0.6f});
    Lights(model, 0.94f, -0.94f, 0.4f);
    GameObject& fountain = Node(model, "WaterFountain", {0, 0.72f, -0.35f});
    Mesh(fountain, "Turret", PrimitiveType::Cylinder, {0.26f, 0.12f, 0.26f}, Palette::Silver);
    Mesh(fountain, "Nozzle", PrimitiveType::Cylinder, {0.08f, 0.4f, 0.08f}, Palette::Silver,
         {0, 0.05f, 0.2f}, kAlongZ);
    GameObject& jet = Node(fountain, "Water", {0, 0.05f, 0.4f});
    auto& water = jet.AddComponent<Engine::ParticleEmitter>();
    water.direction = {0, 0.25f, 1};
    water.spread = 0.15f;
    water.emissionRate = 40.0f;
    water.startSpeed = 3.0f;
    water.startSize = 0.12f;
    water.color = Palette::Water;
    jet.SetActive(false);
    renderer->waterFountain = &fountain;
    renderer->particleWater = &jet;
}

void BuildContainer(GameObject& actor) {
    ContainerRenderer* renderer = nullptr;
    VehicleShape shape;
    shape.anchors = 3;
    shape.length = 2.9f;
    shape.modelOffset = {0, 0, 0.5f};  // the middle of three cells, half a cell ahead of Root
    GameObject& model = BuildVehicle<ContainerBehavior, ContainerAnchorBehavior, ContainerMovement,
                                     ContainerRenderer>(actor, shape, renderer);
    Mesh(model, "Cab", PrimitiveType::Box, {0.86f, 0.75f, 0.8f}, Palette::CabBlue,
         {0, 0.5f, 1.45f});
    Mesh(model, "Windscreen", PrimitiveType::Box, {0.78f, 0.3f, 0.05f}, Palette::Glass,
         {0, 0.7f, 1.86f});
    Mesh(model, "Container", PrimitiveType::Box, {0.92f, 0.95f, 2.7f}, PickBodyColour(),
         {0, 0.68f, -0.45f});
    Wheels(model, 0.44f, {-1.4f, -0.6f, 1.4f});
    Lights(model, 1.87f, -1.81f, 0.35f);
}

void BuildObstacle(GameObject& actor) {
    actor.AddComponent<ObstacleBehaviour>();
    actor.AddComponent<ObstacleMovement>();
    auto& renderer = actor.AddComponent<ObstacleRenderer>();
    AddAnchors<ObstacleAnchorBehaviour>(actor, 1);
    GameObject& model = AddFrame(actor, renderer);
    Mesh(model, "Boulder", PrimitiveType::Sphere, {0.7f, 0.55f, 0.7f}, Palette::Rock,
         {0, 0.27f, 0});
    Mesh(model, "Stone", PrimitiveType::Sphere, {0.4f, 0.32f, 0.4f}, Palette::RockLight,
         {0.3f, 0.16f, 0.22f});
    Mesh(model, "Pebble", PrimitiveType::Sphere, {0.28f, 0.22f, 0.28f}, Palette::Rock,
         {-0.28f, 0.11f, -0.25f});
}

void BuildPedestrian(GameObject& actor) {
    actor.AddComponent<PedestrianBehaviour>();
    actor.AddComponent<PedestrianMovement>();
    auto& renderer = actor.AddComponent<PedestrianRenderer>();
    AddAnchors<PedestrianAnchorBehaviour>(actor, 2);
    GameObject& model = AddFrame(actor, renderer);
    // Built about 2.4 units tall; the renderer scales it to the map.
    GameObject& body = Node(model, "Body");
    Mesh(body, "Torso", PrimitiveType::Capsule, {0.6f, 0.9f, 0.6f}, Palette::Shirt, {0, 1.45f, 0});
    Mesh(body, "Head", PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}, Palette::Skin, {0, 2.15f, 0});
    for (float x : {-0.16f, 0.16f}) {
        GameObject& leg = Node(body, x < 0 ? "LegL" : "LegR", {x, 1.0f, 0});
        Mesh(leg, "Leg", PrimitiveType::Box, {0.2f, 1.0f, 0.22f}, Palette::Trousers, {0, -0.5f, 0});
    }
    auto& player = model.AddComponent<Engine::AnimationPlayer>();
    AddClip(player, "Stand", 1.0f, true, Spin("Body", {1, 0, 0}, [](float) { return 0.0f; }));
    AddClip(player, "Walking", 0.6f, true, [](GameObject& animated, float t) {
        float swing = 25.0f * std::sin(t / 0.6f * 2.0f * Engine::Mathf::PI);
        if (GameObject* leg = animated.Find("Body/LegL"))
            leg->transform().SetLocalEulerAngles({swing, 0, 0});
        if (GameObject* leg = animated.Find("Body/LegR"))
            leg->transform().SetLocalEulerAngles({-swing, 0, 0});
    });
    AddClip(player, "Dead", 0.4f, false,
            Spin("Body", {1, 0, 0}, [](float t) { return -90.0f * t / 0.4f; }));
    player.playOnEnable = "Stand";
}

void BuildTrafficLight(GameObject& actor) {
    actor.AddComponent<TrafficLightBehaviour>();
    actor.AddComponent<TrafficLightMovement>();
    auto& renderer = actor.AddComponent<TrafficLightRenderer>();
    AddAnchors<TrafficLightAnchorBehaviour>(actor, 1);
    GameObject& model = AddFrame(actor, renderer);
    Mesh(model, "Pole", PrimitiveType::Cylinder, {0.12f, 1.2f, 0.12f}, Palette::Pole, {0, 0.6f, 0});
    Mesh(model, "Housing", PrimitiveType::Box, {0.34f, 0.7f, 0.3f}, Palette::Housing, {0, 1.4f, 0});
    auto lamp = [&](const char* name, const Color& color, float y, bool lit) -> GameObject& {
        Engine::MeshRenderer& mesh =
            Mesh(model, name, PrimitiveType::Sphere, {0.22f, 0.22f, 0.22f}, color, {0, y, 0.16f});
        mesh.unlit = lit;
        return mesh.gameObject();
    };
    GameObject& redOn = lamp("RedOn", Palette::LampRed, 1.58f, true);
    GameObject& redOff = lamp("RedOff", Palette::LampOff, 1.58f, false);
    GameObject& greenOn = lamp("GreenOn", Palette::LampGreen, 1.22f, true);
    GameObject& greenOff = lamp("GreenOff", Palette::LampOff, 1.22f, false);
    auto& phases = model.AddComponent<Engine::VisualStateSwitcher>();
    phases.AddState({{&greenOn, true}, {&greenOff, false}, {&redOn, false}, {&redOff, true}});
    phases.AddState({{&greenOn, false}, {&greenOff, true}, {&redOn, true}, {&redOff, false}});
    phases.defaultState = 0;
    // Count displays beside the light: a bar that runs down over one phase.
    for (const auto& [name, color] :
         {std::pair{"CountGreen", Palette::LampGreen}, std::pair{"CountRed", Palette::LampRed}}) {
        GameObject& count = Node(actor, name, {0.35f, 0.35f, -0.3f});
        Glow(count, "Bar", PrimitiveType::Quad, {0.08f, 0.5f, 1.0f}, color);
        auto& player = count.AddComponent<Engine::AnimationPlayer>();
        AddClip(player, "Count", TrafficLightBehaviour::kPhase, false,
                [](GameObject& animated, float t) {
                    float left = 1.0f - t / TrafficLightBehaviour::kPhase;
                    if (GameObject* bar = animated.Find("Bar"))
                        bar->transform().SetLocalScale({1.0f, left, 1.0f});
                });
        renderer.listAnimCount.push_back(&player);
    }
}

void BuildHelicopter(GameObject& actor) {
    auto& behaviour = actor.AddComponent<HelicopterBehaviour>();
    actor.AddComponent<HelicopterMovement>();
    auto& renderer = actor.AddComponent<HelicopterRenderer>();
    AddAnchors<HelicopterAnchorBehavior>(actor, 1);
    GameObject& model = AddFrame(actor, renderer);
    GameObject& root = *renderer.Root;
    Mesh(model, "Body", PrimitiveType::Capsule, {0.8f, 1.3f, 0.8f}, Palette::HeliBody,
         {0, 0.55f, 0.1f}, kAlongZ);
    Mesh(model, "Window", PrimitiveType::Sphere, {0.6f, 0.45f, 0.5f}, Palette::Glass,
         {0, 0.65f, 0.5f});
    Mesh(model, "Tail", PrimitiveType::Box, {0.14f, 0.14f, 1.0f}, Palette::HeliBody,
         {0, 0.6f, -0.9f});
    Mesh(model, "Fin", PrimitiveType::Box, {0.04f, 0.35f, 0.2f}, Palette::Steel,
         {0.08f, 0.7f, -1.35f});
    for (float x : {-0.35f, 0.35f})
        Mesh(model, "Skid", PrimitiveType::Box, {0.06f, 0.06f, 1.1f}, Palette::Steel,
             {x, 0.03f, 0.1f});
    GameObject& rotor = Node(model, "Rotor", {0, 1.0f, 0.1f});
    Mesh(rotor, "BladeA", PrimitiveType::Box, {2.0f, 0.03f, 0.12f}, Palette::Steel);
    Mesh(rotor, "BladeB", PrimitiveType::Box, {0.12f, 0.03f, 2.0f}, Palette::Steel);
    auto& player = model.AddComponent<Engine::AnimationPlayer>();
    AddClip(player, "Helicopter_Flying", 0.25f, true,
            Spin("Rotor", {0, 1, 0}, [](float t) { return 360.0f * t / 0.25f; }));
    AddClip(player, "Helicopter_Idle", 2.0f, true,
            Spin("Rotor", {0, 1, 0}, [](float t) { return 180.0f * t / 2.0f; }));
    player.playOnEnable = "Helicopter_Idle";
    behaviour.RootCarryTarget = &Node(root, "CarryTarget", {0, -0.6f, 0});
    AddTapTarget(root, {1.4f, 1.2f, 1.8f}, {0, 0.6f, 0});
}

void BuildPosFireFighting(GameObject& actor) {
    actor.AddComponent<PosFireFightingBehavior>();
    actor.AddComponent<PosFireFightingMovement>();
    auto& renderer = actor.AddComponent<PosFireFightingRenderer>();
    AddAnchors<PosFireFightingAnchorBehavior>(actor, 1);
    // The kind leaves its model where the template puts it: on its own cell.
    GameObject& model = AddFrame(actor, renderer);
    GameObject& idle = Node(model, "Idle");
    Glow(idle, "Ring", PrimitiveType::Cylinder, {0.85f, 0.04f, 0.85f}, Palette::Water);
    GameObject& active = Node(model, "Active");
    Glow(active, "Ring", PrimitiveType::Cylinder, {0.95f, 0.04f, 0.95f}, Palette::Hydrant);
    Mesh(model, "Hydrant", PrimitiveType::Cylinder, {0.22f, 0.5f, 0.22f}, Palette::Hydrant,
         {0.3f, 0.25f, 0.3f});
    auto& states = model.AddComponent<Engine::VisualStateSwitcher>();
    states.AddState({{&idle, true}, {&active, false}});
    states.AddState({{&idle, false}, {&active, true}});
    states.defaultState = 0;
    auto& player = model.AddComponent<Engine::AnimationPlayer>();
    AddClip(player, "Pulse", 1.2f, true, [](GameObject& animated, float t) {
        float s = 1.0f + 0.08f * std::sin(t / 1.2f * 2.0f * Engine::Mathf::PI);
        if (GameObject* ring = animated.Find("Idle")) ring->transform().SetLocalScale({s, 1.0f, s});
    });
    player.playOnEnable = "Pulse";
}

}  // namespace

void RegisterActorPrefabs() {
    const std::pair<const char*, Engine::Prefabs::Factory> templates[] = {
        {"Prefabs/Actors/Car", BuildCar},
        {"Prefabs/Actors/Bulldozer", BuildBulldozer},
        {"Prefabs/Actors/Obstacle", BuildObstacle},
        {"Prefabs/Actors/Pedestrian", BuildPedestrian},
        {"Prefabs/Actors/TrafficLight", BuildTrafficLight},
        {"Prefabs/Actors/Helicopter", BuildHelicopter},
        {"Prefabs/Actors/FireTruck", BuildFireTruck},
        {"Prefabs/Actors/PosFireFighting", BuildPosFireFighting},
        {"Prefabs/Actors/Container", BuildContainer},
    };
    for (const auto& [name, factory] : templates)
        Engine::Prefabs::Register(name, factory);
}
