// Templates of the generic map: the board with its grids, effect objects, road and pad tiles,
// and the decorations, all drawn with procedural primitives.
//
// The board lies in the x-y plane and the camera looks along +z, so heights point to -z.
//
// Decorate-layer codes (the map format leaves them to the board's decoration list):
//   20 red house, 21 blue house, 22 tree, 23 shop, 24 park, 25 burning house (rescue maps).
#include "game/Prefabs/MapPrefabs.h"

#include <string>
#include <utility>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Grid/Tilemap.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Visual/AnimationPlayer.h"
#include "engine/Visual/MeshRenderer.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Cars/Common/TileBehaviour.h"
#include "game/Cars/Decorate/DecorateBehaviour.h"
#include "game/Cars/Decorate/DecorateRendererBurning.h"
#include "game/Cars/Helicopter/HeliSpaceController.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/TargetClickable.h"

using Engine::Color;
using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::PrimitiveType;
using Engine::Vector3;

namespace {

// ---- Names ----
constexpr const char* kMapTemplate = "Prefabs/Maps/mapGenerate";
constexpr const char* kRoadTile = "Prefabs/Tiles/Road";
constexpr const char* kPadTile = "Prefabs/Tiles/HeliPad";
constexpr const char* kPointerHand = "Prefabs/Effects/PointerHand";
constexpr const char* kAnimMoney = "Prefabs/Effects/AnimMoney";
constexpr const char* kAnimMinusTurn = "Prefabs/Effects/AnimMinusTurn";

// ---- Palette ----
constexpr Color kAsphalt = Color::Hex(0x4A4E5A);
constexpr Color kLaneMark = Color::Hex(0xF5F5F5);
constexpr Color kPadYellow = Color::Hex(0xFFD93D);
constexpr Color kRoofYellow = Color::Hex(0xFFC93C);
constexpr Color kRed = Color::Hex(0xFF6B6B);
constexpr Color kBlue = Color::Hex(0x4D96FF);
constexpr Color kLeaf = Color::Hex(0x6BCB77);
constexpr Color kTrunk = Color::Hex(0x8D6E63);
constexpr Color kShop = Color::Hex(0xFFB26B);
constexpr Color kAwning = Color::Hex(0xFF8FAB);
constexpr Color kLawn = Color::Hex(0x95D5B2);
constexpr Color kFire = Color::Hex(0xFF7B00);
constexpr Color kSmoke = Color::Hex(0x6D6875);
constexpr Color kCoin = Color::Hex(0xFFD23F);
constexpr Color kSkin = Color::Hex(0xFFD6A5);
constexpr Color kWhite = Color::White();

// Upright round shapes: the primitive's height axis (local y) turned towards the camera.
const Vector3 kUpright{-90.0f, 0.0f, 0.0f};

GameObject& Child(GameObject& parent, std::string name, const Vector3& localPosition = {}) {
    GameObject& child = parent.GetScene().CreateGameObject(std::move(name), &parent);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

GameObject& Part(GameObject& parent, std::string name, PrimitiveType type, const Vector3& size,
                 const Color& color, const Vector3& localPosition,
                 const Vector3& euler = Vector3::Zero()) {
    GameObject& part = Child(parent, std::move(name), localPosition);
    part.transform().SetLocalEulerAngles(euler);
    part.AddComponent<MeshRenderer>(type, size, color);
    return part;
}

// A one-shot effect: the player on the "Look" child poses it over time, and the end of any of
// its clips hides the whole effect, which stays under its parent until the map goes.
std::shared_ptr<Engine::AnimationClip> Clip(std::string name, float length,
                                            Engine::AnimationClip::Sampler sampler) {
    auto clip =
        std::make_shared<Engine::AnimationClip>(std::move(name), length, false, std::move(sampler));
    clip->AddEvent("Hide", length, [](GameObject& animated) {
        GameObject* effect = animated.Parent() ? animated.Parent() : &animated;
        effect->SetActive(false);
    });
    return clip;
}

// ---- Tiles ----

// A tile object sits at its cell's corner (the road grid's tile anchor is 0), so its look is
// shifted to the cell's centre. Returns the look for the markings.
GameObject& RoadLook(GameObject& root) {
    root.AddComponent<TileBehaviour>();
    GameObject& look = Child(root, "Visual", {0.5f, 0.5f, 0.0f});
    Part(look, "Asphalt", PrimitiveType::Quad, {1.0f, 1.0f, 1.0f}, kAsphalt, {0, 0, 0.01f});
    return look;
}

void BuildRoadTile(GameObject& root) {
    GameObject& look = RoadLook(root);
    Part(look, "LaneMark", PrimitiveType::Quad, {0.08f, 0.3f, 1.0f}, kLaneMark, {0, 0, 0.005f});
}

void BuildPadTile(GameObject& root) {
    GameObject& look = RoadLook(root);
    Part(look, "Ring", PrimitiveType::Cylinder, {0.9f, 0.01f, 0.9f}, kPadYellow, {0, 0, 0.005f},
         kUpright);
    Part(look, "H-Left", PrimitiveType::Quad, {0.08f, 0.4f, 1.0f}, kAsphalt, {-0.12f, 0, 0});
    Part(look, "H-Right", PrimitiveType::Quad, {0.08f, 0.4f, 1.0f}, kAsphalt, {0.12f, 0, 0});
    Part(look, "H-Bar", PrimitiveType::Quad, {0.24f, 0.08f, 1.0f}, kAsphalt, {0, 0, 0});
    // The pad is tappable only while it offers a helicopter, once its own has left: the
    // collider the touch ray hits, the tap target without an actor, and the pad controller.
    auto& collider = root.AddComponent<Engine::BoxCollider>();
    collider.SetCenter({0.5f, 0.5f, -0.05f});
    collider.SetSize({1.0f, 1.0f, 0.1f});
    collider.SetEnabled(false);
    root.AddComponent<TargetClickable>();
    GameObject& icon = Child(root, "IconAds");
    icon.transform().SetLocalPosition({0.5f, 0.5f, -0.6f});
    icon.transform().SetLocalScale({0, 0, 0});
    Part(icon, "Badge", PrimitiveType::Sphere, {0.45f, 0.45f, 0.1f}, kPadYellow, {0, 0, 0});
    auto& pad = root.AddComponent<HeliSpaceController>();
    pad.tile = root.GetComponent<TileBehaviour>();
    pad.spaceCollider = &collider;
    pad.iconAds = &icon;
}

// ---- Effects ----

void BuildPointerHand(GameObject& root) {
    GameObject& hand = Child(root, "Hand");
    Part(hand, "Palm", PrimitiveType::Sphere, {0.35f, 0.35f, 0.35f}, kSkin, {0.1f, -0.25f, -0.2f});
    Part(hand, "Finger", PrimitiveType::Capsule, {0.12f, 0.4f, 0.12f}, kSkin, {0, 0, -0.2f});
    auto clip = std::make_shared<Engine::AnimationClip>(
        "Tap", 0.8f, true, [](GameObject& animated, float t) {
            float press = t < 0.4f ? t / 0.4f : (0.8f - t) / 0.4f;  // down and back up
            animated.transform().SetLocalPosition({0, 0, -0.3f * (1.0f - press)});
        });
    auto& player = hand.AddComponent<Engine::AnimationPlayer>();
    player.AddClip(clip);
    player.playOnEnable = "Tap";
}

void BuildAnimMoney(GameObject& root) {
    GameObject& look = Child(root, "Look");
    Part(look, "Coin", PrimitiveType::Cylinder, {0.45f, 0.08f, 0.45f}, kCoin, {});
    auto rise = [](float height, float scale) {
        return [height, scale](GameObject& animated, float t) {
            animated.transform().SetLocalPosition({0, height * t, 0});
            animated.transform().SetLocalScale(Vector3::One() * (scale * (1.0f + 0.3f * t)));
        };
    };
    auto& player = look.AddComponent<Engine::AnimationPlayer>();
    player.AddClip(Clip("Money_anim", 0.8f, rise(1.0f, 1.0f)));
    player.AddClip(Clip("Moneyx3_anim", 1.0f, rise(1.5f, 1.6f)));
    player.playOnEnable = "Money_anim";
}

void BuildAnimMinusTurn(GameObject& root) {
    GameObject& look = Child(root, "Look");
    Part(look, "Minus", PrimitiveType::Box, {0.5f, 0.14f, 0.05f}, kRed, {});
    auto& player = look.AddComponent<Engine::AnimationPlayer>();
    player.AddClip(Clip("MinusTurn", 1.0f, [](GameObject& animated, float t) {
        animated.transform().SetLocalPosition({0, 0.8f * t, 0});
    }));
    player.playOnEnable = "MinusTurn";
}

GameObject& BuildHitParticle(GameObject& parent) {
    GameObject& flash = Child(parent, "HitParticle");
    auto& emitter = flash.AddComponent<Engine::ParticleEmitter>();
    emitter.color = Color::Hex(0xFFF3B0);
    emitter.loop = false;
    emitter.duration = 0.3f;
    emitter.emissionRate = 60.0f;
    emitter.startLifetime = 0.35f;
    emitter.startSpeed = 2.0f;
    emitter.startSize = 0.12f;
    emitter.direction = {0, 0, -1};
    emitter.spread = 1.0f;
    flash.SetActive(false);
    return flash;
}

GameObject& BuildSpeechBox(GameObject& parent) {
    GameObject& box = Child(parent, "TextBoxHint");
    Part(box, "Bubble", PrimitiveType::Box, {1.2f, 0.55f, 0.05f}, kWhite, {0, 0.9f, 0});
    Part(box, "Tail", PrimitiveType::Cone, {0.2f, 0.3f, 0.2f}, kWhite, {0, 0.5f, 0},
         {0, 0, 180.0f});
    Part(box, "Dots", PrimitiveType::Box, {0.6f, 0.08f, 0.06f}, kBlue, {0, 0.9f, -0.01f});
    box.SetActive(false);
    return box;
}

// ---- Decorations ----

void Decoration(GameObject& root, int tileID, const std::string& prefab, bool isFire) {
    auto& decorate = root.AddComponent<DecorateBehaviour>();
    decorate.tileID = tileID;
    decorate.prefab = prefab;
    decorate.Offset = {0.5f, 0.5f, 0.0f};  // placed at the cell's corner; stand on its centre
    decorate.isFire = isFire;
}

void House(GameObject& root, const Color& walls) {
    Part(root, "Walls", PrimitiveType::Box, {0.8f, 0.8f, 0.7f}, walls, {0, 0, -0.35f});
    Part(root, "Roof", PrimitiveType::Cone, {1.0f, 0.45f, 1.0f}, kRoofYellow, {0, 0, -0.9f},
         kUpright);
    Part(root, "Door", PrimitiveType::Quad, {0.2f, 0.3f, 1.0f}, kTrunk, {0, -0.41f, -0.15f},
         {90.0f, 0, 0});
}

void Tree(GameObject& root, const Vector3& at) {
    Part(root, "Trunk", PrimitiveType::Cylinder, {0.12f, 0.35f, 0.12f}, kTrunk,
         at + Vector3(0, 0, -0.17f), kUpright);
    Part(root, "Crown", PrimitiveType::Sphere, {0.45f, 0.45f, 0.45f}, kLeaf,
         at + Vector3(0, 0, -0.55f));
}

// The burning visual of the house: 0 burning, 1 unused, 2 exploded, 3 being put out, 4 out.
void Burning(GameObject& root) {
    GameObject& burning = Child(root, "Burning");
    GameObject& flames = Part(burning, "Flames", PrimitiveType::Cone, {0.6f, 0.7f, 0.6f}, kFire,
                              {0, 0, -1.2f}, kUpright);
    GameObject& smoke = Part(burning, "Smoke", PrimitiveType::Sphere, {0.7f, 0.7f, 0.7f}, kSmoke,
                             {0.2f, 0.2f, -1.6f});
    GameObject& ruins =
        Part(burning, "Ruins", PrimitiveType::Box, {0.9f, 0.9f, 0.15f}, kSmoke, {0, 0, -0.08f});
    auto& state = burning.AddComponent<Engine::VisualStateSwitcher>();
    using Entry = Engine::VisualStateSwitcher::Entry;
    state.AddState({Entry{&flames, true}, Entry{&smoke, true}, Entry{&ruins, false}});
    state.AddState({Entry{&flames, true}, Entry{&smoke, true}, Entry{&ruins, false}});
    state.AddState({Entry{&flames, false}, Entry{&smoke, true}, Entry{&ruins, true}});
    state.AddState({Entry{&flames, false}, Entry{&smoke, true}, Entry{&ruins, false}});
    state.AddState({Entry{&flames, false}, Entry{&smoke, false}, Entry{&ruins, false}});
    state.defaultState = 0;
    burning.AddComponent<DecorateRendererBurning>().state = &state;
}

struct DecorationTemplate {
    int tileID;
    const char* name;
    void (*build)(GameObject&);
    bool isFire;
};

const DecorationTemplate kDecorations[] = {
    {20, "Prefabs/Decorations/HouseRed", [](GameObject& r) { House(r, kRed); }, false},
    {21, "Prefabs/Decorations/HouseBlue", [](GameObject& r) { House(r, kBlue); }, false},
    {22, "Prefabs/Decorations/Tree", [](GameObject& r) { Tree(r, {}); }, false},
    {23, "Prefabs/Decorations/Shop",
     [](GameObject& r) {
         Part(r, "Walls", PrimitiveType::Box, {0.9f, 0.8f, 0.55f}, kShop, {0, 0, -0.28f});
         Part(r, "Awning", PrimitiveType::Box, {0.95f, 0.25f, 0.06f}, kAwning, {0, -0.45f, -0.5f});
         Part(r, "Sign", PrimitiveType::Box, {0.5f, 0.05f, 0.18f}, kWhite, {0, -0.42f, -0.68f});
     },
     false},
    {24, "Prefabs/Decorations/Park",
     [](GameObject& r) {
         Part(r, "Lawn", PrimitiveType::Quad, {1.0f, 1.0f, 1.0f}, kLawn, {0, 0, 0.005f});
         Tree(r, {-0.25f, 0.2f, 0});
         Tree(r, {0.25f, -0.2f, 0});
     },
     false},
    {25, "Prefabs/Decorations/BurningHouse",
     [](GameObject& r) {
         House(r, kRed);
         Burning(r);
     },
     true},
};

// ---- The map ----

Engine::Tilemap& Grid(GameObject& parent, const char* name) {
    GameObject& holder = Child(parent, name);
    return holder.AddComponent<Engine::Tilemap>();
}

void BuildMap(GameObject& root) {
    auto& board = root.AddComponent<PuzzleCarManager>();

    GameObject& rootMap = Child(root, "RootMap");
    board.TileBg = &Grid(rootMap, "Background");
    board.TileRoad = &Grid(rootMap, "Road");
    board.TileRoad->SetTileAnchor(Vector3::Zero());  // tile objects at the cell's corner
    board.TileEndRoad = &Grid(rootMap, "EndRoadMark");
    board.TileEndRoad->gameObject().SetActive(false);
    board.roadTile = {"Road", kRoadTile, {}};
    board.padTile = {"HeliPad", kPadTile, {}};

    board.RootGameplay = &Child(root, "RootGameplay");

    GameObject& effects = Child(root, "Effects");
    board.hitParticle = BuildHitParticle(effects).GetComponent<Engine::ParticleEmitter>();
    board.moneyCloneList = &Child(effects, "MoneyCloneList");
    board.posSpawnHelicopter = &Child(effects, "PosSpawnHelicopter", {0.0f, -5.5f, 0.0f});
    board.textBoxHint = &BuildSpeechBox(effects);
    board.animMoney = kAnimMoney;
    board.animMinusTurn = kAnimMinusTurn;
    board.handTutorial = kPointerHand;
    GameObject& hand = Child(effects, "HandTutorial");
    BuildPointerHand(hand);
    hand.SetActive(false);
    board.handTutorialObject = &hand;

    for (int kind = 0; kind < 9; ++kind) {
        board.actorTemplates[kind] =
            std::string("Prefabs/Actors/") +
            ObjectCarBehaviour::TypeName(static_cast<ObjectCarBehaviour::ObjectType>(kind));
    }
    for (const DecorationTemplate& d : kDecorations) {
        board.decorations.push_back({d.tileID, d.name});
    }
}

}  // namespace

void RegisterMapPrefabs() {
    Engine::Prefabs::Register(kMapTemplate, BuildMap);
    Engine::Prefabs::Register(kRoadTile, BuildRoadTile);
    Engine::Prefabs::Register(kPadTile, BuildPadTile);
    Engine::Prefabs::Register(kPointerHand, BuildPointerHand);
    Engine::Prefabs::Register(kAnimMoney, BuildAnimMoney);
    Engine::Prefabs::Register(kAnimMinusTurn, BuildAnimMinusTurn);
    for (const DecorationTemplate& d : kDecorations) {
        Engine::Prefabs::Register(d.name, [d](GameObject& root) {
            d.build(root);
            Decoration(root, d.tileID, d.name, d.isFire);
        });
    }
}
