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
#include "game/Prefabs/Palette.h"
#include "game/Prefabs/PrefabParts.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PrimitiveType;
using Engine::Vector3;
using Palette::Darker;
using PrefabParts::Glow;
using PrefabParts::kAlongBackX;
using PrefabParts::kAlongBackZ;
using PrefabParts::kAlongX;
using PrefabParts::kAlongZ;
using PrefabParts::Mesh;
using PrefabParts::Node;

// Children are numbered from 0 in creation order, so a count of 3 gives Anchor0, Anchor1 and
// Anchor2.
template <class Anchor>
void AddAnchors(GameObject& actor, int count) {
    for (int i = 0; i < count; ++i)
        Node(actor, "Anchor" + std::to_string(i)).AddComponent<Anchor>();
}

// Root (placed and turned by the renderer) and Model under it (scaled).
GameObject& AddFrame(GameObject& actor, BehaviourRenderer& renderer,
                     const Vector3& modelOffset = {}) {
    // What hangs on Root directly, such as the arrow, exhaust and tap box, follows the placing and
    // turning but not the scaling of Model. Only Model is returned; callers that need Root read it
    // back from the renderer.
    GameObject& root = Node(actor, "Root");
    GameObject& model = Node(root, "Model", modelOffset);
    renderer.Root = &root;
    renderer.Model = &model;
    return model;
}

// A tap target under Root, turning with the model.
void AddTapTarget(GameObject& root, const Vector3& size, const Vector3& center = {}) {
    // Target and collider must share this node: the touch router searches only the object its ray
    // hit, and IInit looks for the box on the target's own object. The target's Behaviour stays
    // empty here until IInit supplies the actor.
    GameObject& tap = Node(root, "Tap", center);
    tap.AddComponent<TargetClickable>();
    tap.AddComponent<Engine::BoxCollider>().SetSize(size);
}

// The sampler receives the clip time and sets the pose from it. Samplers below that divide by the
// duration repeat the number given as length, so change both together or a loop will jump at its
// seam.
Engine::AnimationPlayer& AddClip(Engine::AnimationPlayer& player, const std::string& name,
                                 float length, bool loop, Engine::AnimationClip::Sampler pose) {
    player.AddClip(std::make_shared<Engine::AnimationClip>(name, length, loop, std::move(pose)));
    return player;
}

// A sampler turning the named child about its local axis by degrees(t).
Engine::AnimationClip::Sampler Spin(std::string child, Vector3 axis,
                                    std::function<float(float)> degrees) {
    // Finds the child by name in whatever object is being animated instead of holding a pointer,
    // so one sampler can drive any copy of the template. A missing child is skipped. The name and
    // function are moved in because the sampler outlives this call.
    return [child = std::move(child), axis, degrees = std::move(degrees)](GameObject& animated,
                                                                          float t) {
        if (GameObject* node = animated.Find(child))
            node->transform().SetLocalEulerAngles(axis * degrees(t));
    };
}

// One full sine wave over length seconds, in [-1, 1].
float Wave(float t, float length) {
    // Starts and ends at 0, so a loop of the same length closes without a jump. With length 0.6 it
    // reaches 1 at t = 0.15 and -1 at t = 0.45.
    return std::sin(t / length * 2.0f * Engine::Mathf::PI);
}

// ---- Route arrow: one flat shape per route shape, lying over the roof ----

void ArrowShaft(GameObject& shape, const Vector3& from, const Vector3& to) {
    // Meant for segments along x or z; a diagonal one would become a box filling the whole
    // rectangle between its ends. The extra 0.14 is the shaft's width and also carries it 0.07
    // past each end, which fills the corner where two shafts meet. From z -0.5 to 0.2 gives a box
    // 0.84 long centred at -0.15.
    Vector3 mid = (from + to) * 0.5f;
    Vector3 d = to - from;
    Vector3 size{std::abs(d.x) + 0.14f, 0.04f, std::abs(d.z) + 0.14f};
    Glow(shape, "Shaft", PrimitiveType::Box, size, Palette::Arrow, mid);
}

void ArrowHead(GameObject& shape, const Vector3& at, const Vector3& euler) {
    Glow(shape, "Head", PrimitiveType::Cone, {0.36f, 0.3f, 0.36f}, Palette::Arrow, at, euler);
}

Engine::VisualStateSwitcher& AddRouteArrow(GameObject& root) {
    GameObject& arrow = Node(root, "Arrow");
    auto& switcher = arrow.AddComponent<Engine::VisualStateSwitcher>();
    std::array<GameObject*, 5> shapes{};
    // The order here is the state number of the switcher: 0 is Forward and 4 is TurnUShapeRight.
    // The shape indices used below depend on it, as does any code that picks a state by number.
    const char* names[] = {"Forward", "TurnLeft", "TurnRight", "TurnUShapeLeft", "TurnUShapeRight"};
    for (size_t i = 0; i < shapes.size(); ++i)
        shapes[i] = &Node(arrow, names[i]);
    ArrowShaft(*shapes[0], {0, 0, -0.5f}, {0, 0, 0.4f});
    ArrowHead(*shapes[0], {0, 0, 0.55f}, kAlongZ);
    // Both sides are drawn by mirroring x. A U-turn goes up on the side opposite its name and
    // comes back on the named one: for left, up at x 0.2, across at z 0.3, then down at x -0.2.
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
        // Every state lists all five shapes, not just the one it shows, so a switch from any
        // earlier state also hides the old shape. State 2 turns TurnRight on and the other four
        // off.
        std::vector<Engine::VisualStateSwitcher::Entry> entries;
        for (size_t j = 0; j < shapes.size(); ++j)
            entries.push_back({shapes[j], i == j});
        switcher.AddState(std::move(entries));
    }
    switcher.defaultState = 0;
    return switcher;
}

// ---- Vehicle extras ----

Engine::ParticleEmitter& AddExhaust(GameObject& root, float rear) {
    // The rear argument is the tail's z in Root's frame. Smoke waits for code to start it because
    // playOnAwake is off. At 12 particles a second living 0.55 seconds, about 7 exist at once,
    // below the cap of 12.
    auto& smoke =
        Node(root, "Exhaust", {0.24f, 0.2f, rear}).AddComponent<Engine::ParticleEmitter>();
    smoke.playOnAwake = false;
    smoke.direction = {0.2f, 0.5f, -1};
    smoke.spread = 0.45f;
    smoke.emissionRate = 12.0f;
    smoke.startLifetime = 0.55f;
    smoke.startSpeed = 0.9f;
    smoke.startSize = 0.22f;
    smoke.maxParticles = 12;
    smoke.color = Palette::Smoke;
    return smoke;
}

// A soft halo on the road around the vehicle that breathes while it is shown.
GameObject& AddGlimmer(GameObject& root, const Vector3& size, const Vector3& center) {
    GameObject& glimmer = Node(root, "Glimmer", center);
    Glow(glimmer, "Glow", PrimitiveType::Box, size, Palette::Glimmer);
    auto& player = glimmer.AddComponent<Engine::AnimationPlayer>();
    // The scale runs between 0.94 and 1.06 in width and length while the height stays 1, so the
    // halo does not grow up from the road. The 0.9 given to Wave must match the clip length.
    AddClip(player, "Pulse", 0.9f, true, [](GameObject& animated, float t) {
        float s = 1.0f + 0.06f * Wave(t, 0.9f);
        if (GameObject* glow = animated.Find("Glow")) glow->transform().SetLocalScale({s, 1, s});
    });
    // The node starts inactive, so showing it is what starts the pulse; whoever reveals the
    // glimmer has only to activate it.
    player.playOnEnable = "Pulse";
    glimmer.SetActive(false);
    return glimmer;
}

void Wheels(GameObject& model, float halfWidth, std::initializer_list<float> axles,
            float diameter = 0.34f) {
    // Numbering runs through the axles in the order given, left wheel before right, so the
    // container's three axles give Wheel0 to Wheel5. Each wheel's centre is half its diameter up,
    // 0.17 for the default 0.34, so that it stands on the road at y = 0.
    int n = 0;
    for (float z : axles) {
        for (float x : {-halfWidth, halfWidth})
            Mesh(model, "Wheel" + std::to_string(n++), PrimitiveType::Cylinder,
                 {diameter, 0.15f, diameter}, Palette::Tyre, {x, diameter * 0.5f, z}, kAlongBackX);
    }
}

// Lamps on the top edges of the nose and tail, so they show from above.
void Lights(GameObject& model, float front, float rear, float height, float spread = 0.27f) {
    // The spread is the distance of each lamp from the centre line, not between the two. Left and
    // right lamps share a name, so a look-up by name cannot tell them apart.
    for (float x : {-spread, spread}) {
        Glow(model, "Headlight", PrimitiveType::Box, {0.18f, 0.06f, 0.07f}, Palette::Headlight,
             {x, height, front});
        Glow(model, "Taillight", PrimitiveType::Box, {0.16f, 0.06f, 0.06f}, Palette::Taillight,
             {x, height, rear});
    }
}

// The front and rear values are the bumpers' centres; each reaches 0.035 further out. On the car,
// 0.9 puts the outer face at 0.935, just past the body's end at 0.89.
void Bumpers(GameObject& model, float front, float rear, float width) {
    Mesh(model, "BumperFront", PrimitiveType::Box, {width, 0.12f, 0.07f}, Palette::Bumper,
         {0, 0.2f, front});
    Mesh(model, "BumperRear", PrimitiveType::Box, {width, 0.12f, 0.07f}, Palette::Bumper,
         {0, 0.2f, rear});
}

// A truck cab's top seen from above: the windscreen at the front edge, a white roof behind it.
void CabTop(GameObject& model, float top, float front, float roofDepth, float screenDepth) {
    // Parts are laid from the front edge backwards with a 0.02 gap between glass and roof. For the
    // fire truck, front 0.88 and a 0.16 screen put the glass at 0.72 to 0.88, and the 0.3 roof at
    // 0.40 to 0.70 with its centre at 0.55, where the sirens stand.
    Mesh(model, "Windscreen", PrimitiveType::Box, {0.8f, 0.05f, screenDepth}, Palette::Glass,
         {0, top + 0.01f, front - screenDepth * 0.5f});
    Mesh(model, "CabRoof", PrimitiveType::Box, {0.8f, 0.06f, roofDepth}, Palette::CabRoof,
         {0, top + 0.02f, front - screenDepth - 0.02f - roofDepth * 0.5f});
}

// The upper bound passed is the size itself, so this relies on Range leaving it out; otherwise the
// index could run past the end. Each call draws anew, so a caller that paints several parts alike
// must keep the result.
Color PickBodyColour() {
    return Palette::CarBodies[static_cast<size_t>(
        Engine::Random::Range(0, static_cast<int>(Palette::CarBodies.size())))];
}

// Everything a vehicle template shares; the caller adds the model's parts.
struct VehicleShape {
    // The defaults describe a two-cell vehicle, which the car, bulldozer and fire truck take
    // unchanged by passing empty braces.
    int anchors = 2;
    // Kept 0.1 short of the cells covered, so tap boxes of vehicles standing nose to tail do not
    // touch.
    float length = 1.9f;  // of the tap target and glimmer, in cells
    // Must be set together with anchors and length, since nothing derives it: three cells need
    // 0.5, half a cell for the one beyond the first two.
    Vector3 modelOffset;  // Root sits between anchors 0 and 1; longer models shift ahead
};

// The renderer comes back through the reference so that a caller can hang its own parts on it, as
// the fire truck does with its water. It has to exist before AddFrame, which fills in its Root and
// Model; the arrow, exhaust, glimmer and tap box in turn need that Root.
template <class Behaviour, class Anchor, class Movement, class Renderer>
GameObject& BuildVehicle(GameObject& actor, const VehicleShape& shape, Renderer*& renderer) {
    auto& behaviour = actor.AddComponent<Behaviour>();
    actor.AddComponent<Movement>();
    renderer = &actor.AddComponent<Renderer>();
    AddAnchors<Anchor>(actor, shape.anchors);
    GameObject& model = AddFrame(actor, *renderer, shape.modelOffset);
    GameObject& root = *renderer->Root;
    behaviour.vsArrowPath = &AddRouteArrow(root);
    // Half the tap box's height of 1, so the box stands on the road, and shifted along z with the
    // model so that longer vehicles are covered at their middle.
    Vector3 center{0, 0.5f, shape.modelOffset.z};
    // Half a length behind the model's centre. The car gives 0 - 0.95 and the container 0.5 -
    // 1.45, so both smoke at z -0.95 in Root's frame.
    renderer->psSmoke = &AddExhaust(root, shape.modelOffset.z - shape.length * 0.5f);
    // Larger than the vehicle on each side, so a rim shows around it: a length of 1.9 gives 2.15.
    // Raised by half its 0.04 thickness to lie on the road.
    renderer->glimmerEffect =
        &AddGlimmer(root, {1.12f, 0.04f, shape.length + 0.25f}, {0, 0.02f, center.z});
    AddTapTarget(root, {0.9f, 1.0f, shape.length}, center);
    // Present from the start but switched off; highlighting a vehicle means enabling this
    // component, not adding one.
    model.AddComponent<Engine::Outline>().SetEnabled(false);
    return model;
}

// ---- The nine kinds ----

void BuildCar(GameObject& actor) {
    CarRenderer* renderer = nullptr;
    GameObject& model = BuildVehicle<CarBehaviour, CarAnchorBehaviour, CarMovement, CarRenderer>(
        actor, {}, renderer);
    // Drawn once and kept, so that body, roof and the slightly darker hood match.
    Color body = PickBodyColour();
    Mesh(model, "Body", PrimitiveType::Box, {0.84f, 0.34f, 1.78f}, body, {0, 0.29f, 0});
    // A glass cabin with a smaller roof on it: from above the windscreen and rear window
    // show as light bands before and behind the roof.
    Mesh(model, "Cabin", PrimitiveType::Box, {0.74f, 0.3f, 1.0f}, Palette::Glass, {0, 0.6f, -0.1f});
    // The cabin covers z -0.6 to 0.4 and the roof -0.45 to 0.17, which leaves 0.23 of glass in
    // front and 0.15 behind.
    Mesh(model, "Roof", PrimitiveType::Box, {0.68f, 0.07f, 0.62f}, body, {0, 0.78f, -0.14f});
    // The body's top is at 0.46 and this thin plate reaches 0.475; level with the body, the two
    // faces would flicker against each other.
    Mesh(model, "Hood", PrimitiveType::Box, {0.7f, 0.02f, 0.34f}, Darker(body, 0.9f),
         {0, 0.465f, 0.62f});
    Bumpers(model, 0.9f, -0.9f, 0.8f);
    Wheels(model, 0.41f, {-0.58f, 0.58f});
    Lights(model, 0.86f, -0.87f, 0.45f);
}

void BuildBulldozer(GameObject& actor) {
    BulldozerRenderer* renderer = nullptr;
    GameObject& model = BuildVehicle<BulldozerBehaviour, BulldozerAnchorBehaviour,
                                     BulldozerMovement, BulldozerRenderer>(actor, {}, renderer);
    for (float x : {-0.34f, 0.34f}) {
        Mesh(model, x < 0 ? "TrackL" : "TrackR", PrimitiveType::Box, {0.26f, 0.3f, 1.4f},
             Palette::Tyre, {x, 0.15f, -0.15f});
        // The ribs stand at z -0.7, -0.34, 0.02 and 0.38, inside the track's -0.85 to 0.55, and
        // rise 0.015 above its top at 0.30.
        for (int i = 0; i < 4; ++i)  // tread plates, seen from above as ribs
            Mesh(model, "Tread", PrimitiveType::Box, {0.27f, 0.02f, 0.08f}, Palette::Bumper,
                 {x, 0.305f, -0.7f + 0.36f * static_cast<float>(i)});
    }
    Mesh(model, "Body", PrimitiveType::Box, {0.56f, 0.36f, 1.2f}, Palette::DozerYellow,
         {0, 0.45f, -0.2f});
    Mesh(model, "Cabin", PrimitiveType::Box, {0.54f, 0.4f, 0.56f}, Palette::Glass,
         {0, 0.82f, -0.42f});
    Mesh(model, "CabinRoof", PrimitiveType::Box, {0.62f, 0.07f, 0.62f}, Palette::DozerYellow,
         {0, 1.05f, -0.42f});
    Mesh(model, "Stack", PrimitiveType::Cylinder, {0.1f, 0.34f, 0.1f}, Palette::Tyre,
         {0.16f, 0.78f, 0.18f});
    // Each arm runs from z 0.30 to 0.82, so its ends are buried in the body, which stops at 0.40,
    // and in the blade, which starts at 0.73.
    for (float x : {-0.3f, 0.3f})
        Mesh(model, "Arm", PrimitiveType::Box, {0.08f, 0.1f, 0.52f}, Palette::Steel,
             {x, 0.36f, 0.56f});
    Mesh(model, "Blade", PrimitiveType::Box, {0.98f, 0.44f, 0.14f}, Palette::Steel,
         {0, 0.3f, 0.8f});
    // Five pieces of 0.196 add up to the blade's width of 0.98, so the first centre is -0.49 +
    // 0.098 = -0.392. Even pieces are yellow, which makes both ends of the band yellow. Change the
    // blade's width and all three numbers must follow.
    for (int i = 0; i < 5; ++i)  // hazard band along the blade's top edge
        Mesh(model, "BladeBand", PrimitiveType::Box, {0.196f, 0.03f, 0.15f},
             i % 2 ? Palette::Warning : Palette::DozerYellow,
             {-0.392f + 0.196f * static_cast<float>(i), 0.53f, 0.8f});
    // A smaller spread than the default because the body is only 0.56 wide: the headlights end at
    // 0.18 + 0.09 = 0.27, just inside its edge at 0.28.
    Lights(model, 0.4f, -0.81f, 0.6f, 0.18f);
}

void BuildFireTruck(GameObject& actor) {
    FireTruckRenderer* renderer = nullptr;
    GameObject& model = BuildVehicle<FireTruckBehavior, FireTruckAnchorBehavior, FireTruckMovement,
                                     FireTruckRenderer>(actor, {}, renderer);
    // Ends at z 0.38, exactly where the cab in front begins, so the two red boxes read as one
    // truck without a gap.
    Mesh(model, "Body", PrimitiveType::Box, {0.86f, 0.5f, 1.3f}, Palette::FireRed,
         {0, 0.4f, -0.27f});
    Mesh(model, "Cab", PrimitiveType::Box, {0.86f, 0.56f, 0.52f}, Palette::FireRed,
         {0, 0.43f, 0.64f});
    // The top passed here is the cab's own, 0.43 + 0.28 = 0.71; move or resize the cab and this
    // has to change with it.
    CabTop(model, 0.71f, 0.88f, 0.3f, 0.16f);
    Glow(model, "SirenRed", PrimitiveType::Box, {0.18f, 0.08f, 0.1f}, Palette::LampRed,
         {-0.16f, 0.79f, 0.55f});
    Glow(model, "SirenBlue", PrimitiveType::Box, {0.18f, 0.08f, 0.1f}, Palette::SirenBlue,
         {0.16f, 0.79f, 0.55f});
    for (float x : {-0.405f, 0.405f})  // white bands along the top edges of the body
        Mesh(model, "Stripe", PrimitiveType::Box, {0.06f, 0.03f, 1.3f}, Palette::FireStripe,
             {x, 0.66f, -0.27f});
    // The ladder lies on the front half of the body, clear of the cannon behind it.
    for (float x : {-0.15f, 0.15f})
        Mesh(model, "LadderRail", PrimitiveType::Box, {0.05f, 0.05f, 0.78f}, Palette::Silver,
             {x, 0.69f, -0.05f});
    // Rungs run from z -0.38 to 0.28, within the rails' -0.44 to 0.34. Their 0.3 width reaches
    // from the centre of one rail to the centre of the other.
    for (int i = 0; i < 5; ++i)
        Mesh(model, "LadderRung", PrimitiveType::Box, {0.3f, 0.03f, 0.04f}, Palette::Silver,
             {0, 0.69f, -0.38f + 0.165f * static_cast<float>(i)});
    Bumpers(model, 0.92f, -0.93f, 0.82f);
    Wheels(model, 0.42f, {-0.6f, 0.6f});
    Lights(model, 0.9f, -0.93f, 0.45f);
    // The cannon turns about its vertical axis (code aims it); the jet leaves the nozzle.
    GameObject& fountain = Node(model, "WaterFountain", {0, 0.7f, -0.66f});
    // The turret sits at the pivot's origin, and nozzle and jet are children of the same node, so
    // turning that one node aims all three together.
    Mesh(fountain, "Turret", PrimitiveType::Cylinder, {0.32f, 0.12f, 0.32f}, Palette::Silver);
    // Tipped 80 degrees from upright, it points ahead and slightly up. Its front end comes to
    // about y 0.12 and z 0.41, which is where the Water node is placed; a change to the nozzle
    // must move that node too.
    Mesh(fountain, "Nozzle", PrimitiveType::Cylinder, {0.09f, 0.42f, 0.09f}, Palette::Steel,
         {0, 0.08f, 0.2f}, Vector3(80, 0, 0));
    GameObject& jet = Node(fountain, "Water", {0, 0.12f, 0.42f});
    auto& water = jet.AddComponent<Engine::ParticleEmitter>();
    water.direction = {0, 0.35f, 1};
    // At 45 particles a second living 0.6 seconds, about 27 are in flight, so the cap of 40 does
    // not thin the jet. The upward part of the direction and the downward gravity bend it into an
    // arc.
    water.spread = 0.12f;
    water.emissionRate = 45.0f;
    water.startLifetime = 0.6f;
    water.startSpeed = 3.2f;
    water.startSize = 0.16f;
    water.gravity = {0, -4.0f, 0};
    water.maxParticles = 40;
    water.color = Palette::Water;
    // The renderer is handed this object and not the emitter, so the spray is turned on and off by
    // activating the node.
    jet.SetActive(false);
    renderer->waterFountain = &fountain;
    renderer->particleWater = &jet;
}

void BuildContainer(GameObject& actor) {
    ContainerRenderer* renderer = nullptr;
    VehicleShape shape;
    // These three belong together. A length of 2.9 centred 0.5 ahead of Root makes the tap box run
    // from z -0.95 to 1.95, over all three cells.
    shape.anchors = 3;
    shape.length = 2.9f;
    shape.modelOffset = {0, 0, 0.5f};  // the middle of three cells, half a cell ahead of Root
    GameObject& model = BuildVehicle<ContainerBehavior, ContainerAnchorBehavior, ContainerMovement,
                                     ContainerRenderer>(actor, shape, renderer);
    // Positions from here on are in Model's frame, which BuildVehicle has already moved 0.5 ahead,
    // so z = 0 is the middle of the three cells and not Root.
    Mesh(model, "Chassis", PrimitiveType::Box, {0.62f, 0.16f, 2.8f}, Palette::Bumper,
         {0, 0.22f, 0});
    Mesh(model, "Cab", PrimitiveType::Box, {0.86f, 0.66f, 0.68f}, Palette::CabBlue,
         {0, 0.5f, 1.44f});
    CabTop(model, 0.83f, 1.76f, 0.4f, 0.2f);
    // One draw serves both the box and its ribs, which are a darker shade of it; the cab keeps its
    // fixed blue.
    Color box = PickBodyColour();
    Mesh(model, "Container", PrimitiveType::Box, {0.92f, 0.9f, 2.1f}, box, {0, 0.78f, -0.3f});
    // Ribs at z -1.2 to 0.6 in steps of 0.36 leave the same 0.115 margin at both ends of the box,
    // and stand 0.015 above its roof at 1.23.
    for (int i = 0; i < 6; ++i)  // corrugation ribs across the container's roof
        Mesh(model, "Rib", PrimitiveType::Box, {0.93f, 0.02f, 0.07f}, Darker(box),
             {0, 1.235f, -1.2f + 0.36f * static_cast<float>(i)});
    Wheels(model, 0.43f, {-1.1f, -0.5f, 1.4f});
    Lights(model, 1.8f, -1.36f, 0.42f);
}

// Assembled by hand instead of through BuildVehicle, so it gets no route arrow, exhaust, glimmer
// or tap target; a touch on it finds nothing to press.
void BuildObstacle(GameObject& actor) {
    actor.AddComponent<ObstacleBehaviour>();
    actor.AddComponent<ObstacleMovement>();
    auto& renderer = actor.AddComponent<ObstacleRenderer>();
    AddAnchors<ObstacleAnchorBehaviour>(actor, 1);
    GameObject& model = AddFrame(actor, renderer);
    // The boulder, like the stone and pebble, has its centre at half its height, so it rests on
    // the road. The top and moss are partly sunk into the boulder, so that the shapes read as one
    // rock.
    Mesh(model, "Boulder", PrimitiveType::Sphere, {0.68f, 0.52f, 0.68f}, Palette::Rock,
         {0, 0.26f, 0});
    Mesh(model, "Top", PrimitiveType::Sphere, {0.4f, 0.2f, 0.4f}, Palette::RockLight,
         {-0.06f, 0.44f, 0.06f});
    Mesh(model, "Moss", PrimitiveType::Sphere, {0.24f, 0.1f, 0.24f}, Palette::Moss,
         {0.1f, 0.5f, -0.1f});
    Mesh(model, "Stone", PrimitiveType::Sphere, {0.4f, 0.3f, 0.4f}, Palette::RockLight,
         {0.3f, 0.15f, 0.24f});
    Mesh(model, "Pebble", PrimitiveType::Sphere, {0.28f, 0.2f, 0.28f}, Palette::Rock,
         {-0.3f, 0.1f, -0.26f});
}

void BuildPedestrian(GameObject& actor) {
    actor.AddComponent<PedestrianBehaviour>();
    actor.AddComponent<PedestrianMovement>();
    auto& renderer = actor.AddComponent<PedestrianRenderer>();
    AddAnchors<PedestrianAnchorBehaviour>(actor, 2);
    GameObject& model = AddFrame(actor, renderer);
    // Built about 2.4 units tall; the renderer scales it to the map. Chunky, so that from
    // above the head, hair and shoulders make a clear shape; the limbs swing out from under
    // them when walking. The soft shadow stays on the ground when the body falls.
    Mesh(model, "Shadow", PrimitiveType::Cylinder, {1.2f, 0.02f, 1.2f}, Palette::Shadow,
         {0, 0.01f, 0});
    // Its pivot is on the ground between the feet, so turning this one node tips the whole figure
    // over from there, limbs included.
    GameObject& body = Node(model, "Body");
    Mesh(body, "Torso", PrimitiveType::Capsule, {0.82f, 1.0f, 0.82f}, Palette::Shirt,
         {0, 1.45f, 0});
    Mesh(body, "Head", PrimitiveType::Sphere, {0.68f, 0.66f, 0.68f}, Palette::Skin, {0, 2.16f, 0});
    Mesh(body, "Hair", PrimitiveType::Sphere, {0.72f, 0.42f, 0.72f}, Palette::Hair,
         {0, 2.32f, -0.07f});
    for (float x : {-0.2f, 0.2f}) {
        // The node is the hip and the leg hangs below it: 1.0 up, with a box 1.0 long centred 0.5
        // down, puts the sole at the ground. Turning the node then swings the leg from the hip and
        // not about its middle.
        GameObject& leg = Node(body, x < 0 ? "LegL" : "LegR", {x, 1.0f, 0});
        Mesh(leg, "Leg", PrimitiveType::Box, {0.26f, 1.0f, 0.28f}, Palette::Trousers,
             {0, -0.5f, 0});
        Mesh(leg, "Shoe", PrimitiveType::Box, {0.28f, 0.14f, 0.4f}, Palette::Shoe,
             {0, -0.94f, 0.07f});
    }
    for (float x : {-0.52f, 0.52f}) {
        // The node is the shoulder, used the same way as the hip. Sleeve, forearm and hand overlap
        // a little, so no gap opens between them.
        GameObject& arm = Node(body, x < 0 ? "ArmL" : "ArmR", {x, 1.8f, 0});
        Mesh(arm, "Sleeve", PrimitiveType::Box, {0.24f, 0.42f, 0.26f}, Palette::Shirt,
             {0, -0.17f, 0});
        Mesh(arm, "Forearm", PrimitiveType::Box, {0.18f, 0.32f, 0.2f}, Palette::Skin,
             {0, -0.5f, 0});
        Mesh(arm, "Hand", PrimitiveType::Sphere, {0.22f, 0.22f, 0.22f}, Palette::Skin,
             {0, -0.7f, 0});
    }
    auto& player = model.AddComponent<Engine::AnimationPlayer>();
    // Opposite signs make each leg move against the other and against the arm on its own side, as
    // in a walk. Setting the whole rotation also clears any sideways spread left by Dead. The
    // clips copy this lambda, since they outlive the function.
    auto swing = [](GameObject& animated, float legs, float arms) {
        const std::pair<const char*, float> limbs[] = {
            {"Body/LegL", legs}, {"Body/LegR", -legs}, {"Body/ArmL", -arms}, {"Body/ArmR", arms}};
        for (const auto& [path, degrees] : limbs) {
            if (GameObject* limb = animated.Find(path))
                limb->transform().SetLocalEulerAngles({degrees, 0, 0});
        }
    };
    // Also straightens Body, which Walking does not touch. After Dead, a figure must pass through
    // Stand before it walks, or it would move its limbs lying down.
    AddClip(player, "Stand", 1.0f, true, [swing](GameObject& animated, float) {
        swing(animated, 0.0f, 0.0f);
        if (GameObject* b = animated.Find("Body")) b->transform().SetLocalEulerAngles({});
    });
    // At t = 0.15 the left leg is at 28 degrees and the right at -28, the left arm at -32 and the
    // right at 32; at 0.45 all four are mirrored.
    AddClip(player, "Walking", 0.6f, true, [swing](GameObject& animated, float t) {
        float s = Wave(t, 0.6f);
        swing(animated, 28.0f * s, 32.0f * s);
    });
    // Falls flat on its back with arms and legs spread, which reads from above.
    AddClip(player, "Dead", 0.4f, false, [](GameObject& animated, float t) {
        // Goes from 0 to 1 and is capped, so a sample past the end keeps the final pose. Halfway,
        // at t = 0.2, the body is tipped back 45 degrees and the arms are spread by 30. The clip
        // does not loop, so the figure stays down.
        float k = std::min(t / 0.4f, 1.0f);
        if (GameObject* b = animated.Find("Body"))
            b->transform().SetLocalEulerAngles({-90 * k, 0, 0});
        const std::pair<const char*, float> limbs[] = {
            {"Body/LegL", -18}, {"Body/LegR", 18}, {"Body/ArmL", -60}, {"Body/ArmR", 60}};
        for (const auto& [path, degrees] : limbs) {
            if (GameObject* limb = animated.Find(path))
                limb->transform().SetLocalEulerAngles({0, 0, degrees * k});
        }
    });
    player.playOnEnable = "Stand";
}

void BuildTrafficLight(GameObject& actor) {
    actor.AddComponent<TrafficLightBehaviour>();
    actor.AddComponent<TrafficLightMovement>();
    auto& renderer = actor.AddComponent<TrafficLightRenderer>();
    AddAnchors<TrafficLightAnchorBehaviour>(actor, 1);
    GameObject& model = AddFrame(actor, renderer);
    Mesh(model, "Base", PrimitiveType::Cylinder, {0.3f, 0.06f, 0.3f}, Palette::Pole, {0, 0.03f, 0});
    Mesh(model, "Pole", PrimitiveType::Cylinder, {0.1f, 0.7f, 0.1f}, Palette::Pole, {0, 0.35f, 0});
    // The head lies flat on top of the pole with its lamps facing up, towards the camera; a
    // short pole keeps it over its cell under the perspective camera.
    Mesh(model, "Housing", PrimitiveType::Box, {0.34f, 0.14f, 0.64f}, Palette::Housing,
         {0, 0.75f, 0});
    // Called twice for each colour, with a lit and a dark lamp in the same place; the switcher
    // below must show only one of the two.
    auto lamp = [&](const char* name, const Color& color, float z, bool lit) -> GameObject& {
        Engine::MeshRenderer& mesh =
            Mesh(model, name, PrimitiveType::Cylinder, {0.24f, 0.04f, 0.24f}, color, {0, 0.83f, z});
        mesh.unlit = lit;
        // As a child of the lamp, the ring appears and vanishes with it. The offsets undo the
        // lamp's own position: 0.83 - 0.822 leaves it 0.008 above the road, and -z brings it back
        // to the pole.
        if (lit) {  // the lit lamp also casts a coloured ring on the road round the base
            Glow(mesh.gameObject(), "Halo", PrimitiveType::Cylinder, {0.62f, 0.01f, 0.62f},
                 Darker(color, 0.75f), {0, -0.822f, -z});
        }
        return mesh.gameObject();
    };
    GameObject& redOn = lamp("RedOn", Palette::LampRed, 0.15f, true);
    GameObject& redOff = lamp("RedOff", Palette::LampOff, 0.15f, false);
    GameObject& greenOn = lamp("GreenOn", Palette::LampGreen, -0.15f, true);
    GameObject& greenOff = lamp("GreenOff", Palette::LampOff, -0.15f, false);
    auto& phases = model.AddComponent<Engine::VisualStateSwitcher>();
    // State 0 is green and state 1, added next, is red. Each names all four lamps, so a switch
    // leaves nothing over from the phase before, and the colour that is out shows its dark lamp.
    phases.AddState({{&greenOn, true}, {&greenOff, false}, {&redOn, false}, {&redOff, true}});
    phases.AddState({{&greenOn, false}, {&greenOff, true}, {&redOn, true}, {&redOff, false}});
    phases.defaultState = 0;
    // Count displays beside the light: a bar in the phase's colour that runs down over the
    // phase and ends empty, so only the running phase's bar shows. The light opens green, so
    // the green bar starts full and the red one empty.
    for (const auto& [name, color] :
         {std::pair{"CountGreen", Palette::LampGreen}, std::pair{"CountRed", Palette::LampRed}}) {
        // Hung on the actor and not on Model, so the display does not take part in the turning and
        // scaling of the light.
        GameObject& count = Node(actor, name, {0.36f, 0.3f, -0.3f});
        // Set 0.002 off the fill's plane, so that the two flat quads do not flicker where they
        // overlap.
        Glow(count, "Track", PrimitiveType::Quad, {0.12f, 0.54f, 1.0f}, Palette::CountTrack,
             {0, 0, 0.002f});
        // The pivot is at the lower end of the fill, so scaling its height drains the bar
        // downwards with the bottom fixed. At a scale of 0.4 the fill covers y -0.25 to -0.05.
        GameObject& bar = Node(count, "Bar", {0, -0.25f, 0});
        Glow(bar, "Fill", PrimitiveType::Quad, {0.08f, 0.5f, 1.0f}, color, {0, 0.25f, 0});
        bar.transform().SetLocalScale({1.0f, color == Palette::LampGreen ? 1.0f : 0.0f, 1.0f});
        auto& player = count.AddComponent<Engine::AnimationPlayer>();
        // Lasts exactly one phase: half-way through, the scale is 0.5, and at the end 0. Without a
        // loop the bar stays empty until the clip is played again.
        AddClip(player, "Count", TrafficLightBehaviour::kPhase, false,
                [](GameObject& animated, float t) {
                    float left = 1.0f - t / TrafficLightBehaviour::kPhase;
                    if (GameObject* fill = animated.Find("Bar"))
                        fill->transform().SetLocalScale({1.0f, left, 1.0f});
                });
        // Filled in the order of the loop, green at 0 and red at 1, which matches the state
        // numbers of the switcher.
        renderer.listAnimCount.push_back(&player);
    }
}

// Built without BuildVehicle, as it has no route arrow or exhaust; it therefore adds its own tap
// target at the end.
void BuildHelicopter(GameObject& actor) {
    auto& behaviour = actor.AddComponent<HelicopterBehaviour>();
    actor.AddComponent<HelicopterMovement>();
    auto& renderer = actor.AddComponent<HelicopterRenderer>();
    AddAnchors<HelicopterAnchorBehavior>(actor, 1);
    GameObject& model = AddFrame(actor, renderer);
    GameObject& root = *renderer.Root;
    // The capsule is upright by default and is laid along z, so its height of 1.25 becomes the
    // fuselage's length, from -0.525 to 0.725. The tail starts inside it at -0.4.
    Mesh(model, "Body", PrimitiveType::Capsule, {0.72f, 1.25f, 0.72f}, Palette::HeliBody,
         {0, 0.55f, 0.1f}, kAlongZ);
    Mesh(model, "Stripe", PrimitiveType::Box, {0.2f, 0.04f, 0.7f}, Palette::HeliStripe,
         {0, 0.9f, -0.05f});
    Mesh(model, "Window", PrimitiveType::Sphere, {0.58f, 0.44f, 0.5f}, Palette::Glass,
         {0, 0.66f, 0.46f});
    Mesh(model, "Tail", PrimitiveType::Box, {0.14f, 0.14f, 1.0f}, Palette::HeliBody,
         {0, 0.62f, -0.9f});
    Mesh(model, "Fin", PrimitiveType::Box, {0.05f, 0.36f, 0.22f}, Palette::HeliStripe,
         {0.08f, 0.74f, -1.34f});
    Mesh(model, "TailRotor", PrimitiveType::Box, {0.03f, 0.34f, 0.06f}, Palette::Rotor,
         {0.13f, 0.74f, -1.34f});
    for (float x : {-0.34f, 0.34f}) {
        Mesh(model, "Skid", PrimitiveType::Box, {0.06f, 0.06f, 1.1f}, Palette::Steel,
             {x, 0.03f, 0.1f});
        for (float z : {-0.2f, 0.4f})
            Mesh(model, "Strut", PrimitiveType::Box, {0.04f, 0.26f, 0.04f}, Palette::Steel,
                 {x * 0.8f, 0.16f, z});
    }
    // Hub and blades are centred on this node, so turning it spins them round the mast without
    // wobble. The clips below find it by the name Rotor.
    GameObject& rotor = Node(model, "Rotor", {0, 1.0f, 0.1f});
    Mesh(rotor, "Hub", PrimitiveType::Cylinder, {0.18f, 0.1f, 0.18f}, Palette::Rotor);
    Mesh(rotor, "BladeA", PrimitiveType::Box, {1.7f, 0.03f, 0.13f}, Palette::Rotor);
    Mesh(rotor, "BladeB", PrimitiveType::Box, {0.13f, 0.03f, 1.7f}, Palette::Rotor);
    auto& player = model.AddComponent<Engine::AnimationPlayer>();
    // One full turn every 0.25 seconds, which makes four turns a second.
    AddClip(player, "Helicopter_Flying", 0.25f, true,
            Spin("Rotor", {0, 1, 0}, [](float t) { return 360.0f * t / 0.25f; }));
    // Only half a turn per loop, yet the seam does not show: the two blades are equal and crossed,
    // so the rotor looks the same at 180 degrees as at 0.
    AddClip(player, "Helicopter_Idle", 2.0f, true,
            Spin("Rotor", {0, 1, 0}, [](float t) { return 180.0f * t / 2.0f; }));
    player.playOnEnable = "Helicopter_Idle";
    // Placed under Root and not under Model, so the renderer's scaling of the model does not move
    // the point where a carried car hangs, 0.6 below the helicopter.
    behaviour.RootCarryTarget = &Node(root, "CarryTarget", {0, -0.6f, 0});
    AddTapTarget(root, {1.4f, 1.2f, 1.8f}, {0, 0.6f, 0});
}

// A ring on the road: an outer disc with a road-coloured disc just above it.
GameObject& Ring(GameObject& parent, const char* name, float diameter, const Color& color) {
    // The inner disc is 0.16 smaller, which leaves a band 0.08 wide: 0.86 outside and 0.70 inside.
    // It lies 0.005 higher so that it covers the middle. Both hang on the returned node, so a
    // caller can switch or scale the ring as one.
    GameObject& ring = Node(parent, name);
    Glow(ring, "Outer", PrimitiveType::Cylinder, {diameter, 0.02f, diameter}, color);
    Mesh(ring, "Inner", PrimitiveType::Cylinder, {diameter - 0.16f, 0.02f, diameter - 0.16f},
         Palette::Asphalt, {0, 0.005f, 0});
    return ring;
}

void BuildPosFireFighting(GameObject& actor) {
    actor.AddComponent<PosFireFightingBehavior>();
    actor.AddComponent<PosFireFightingMovement>();
    auto& renderer = actor.AddComponent<PosFireFightingRenderer>();
    AddAnchors<PosFireFightingAnchorBehavior>(actor, 1);
    // The kind leaves its model where the template puts it: on its own cell.
    GameObject& model = AddFrame(actor, renderer);
    // Shares its place with the Active ring, of which the switcher shows one at a time. The drop
    // is added under this ring and so disappears with it.
    GameObject& idle = Ring(model, "Idle", 0.86f, Palette::FirePost);
    Glow(idle, "Drop", PrimitiveType::Sphere, {0.22f, 0.04f, 0.22f}, Palette::FirePost,
         {0, 0.02f, 0});
    GameObject& active = Ring(model, "Active", 0.94f, Palette::Hydrant);
    // Hangs on Model beside the two rings and appears in neither state's list, so it stays visible
    // in both.
    Mesh(model, "Hydrant", PrimitiveType::Cylinder, {0.2f, 0.42f, 0.2f}, Palette::Hydrant,
         {0.32f, 0.21f, 0.32f});
    Mesh(model, "HydrantCap", PrimitiveType::Sphere, {0.22f, 0.16f, 0.22f}, Palette::Silver,
         {0.32f, 0.44f, 0.32f});
    auto& states = model.AddComponent<Engine::VisualStateSwitcher>();
    // State 0 is idle and state 1, added next, is active; the order of these two calls fixes the
    // numbers that code switches by.
    states.AddState({{&idle, true}, {&active, false}});
    states.AddState({{&idle, false}, {&active, true}});
    states.defaultState = 0;
    auto& player = model.AddComponent<Engine::AnimationPlayer>();
    AddClip(player, "Pulse", 1.2f, true, [](GameObject& animated, float t) {
        // Scales the Idle ring alone, between 0.92 and 1.08 across. Height stays at 1, so the
        // inner disc keeps its small lead over the outer one.
        float s = 1.0f + 0.08f * Wave(t, 1.2f);
        if (GameObject* ring = animated.Find("Idle")) ring->transform().SetLocalScale({s, 1.0f, s});
    });
    player.playOnEnable = "Pulse";
}

}  // namespace

// Has to run before an actor is asked for by one of these names. A further kind needs its own
// build function and a row here.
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
