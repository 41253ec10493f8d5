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
#include "game/Board/MapCodes.h"
#include "game/Cars/Common/TileBehaviour.h"
#include "game/Cars/Decorate/DecorateBehaviour.h"
#include "game/Cars/Decorate/DecorateRendererBurning.h"
#include "game/Cars/Helicopter/HeliSpaceController.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Painters/TargetClickable.h"
#include "game/Prefabs/MapThemes.h"
#include "game/Prefabs/Palette.h"
#include "game/Prefabs/PrefabParts.h"
#include "game/Prefabs/RoadDressing.h"

using Engine::Color;
using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::PrimitiveType;
using Engine::Vector3;
using Palette::CityTheme;
using Palette::Darker;

namespace {

// ---- Names ----
constexpr const char* kMapTemplate = "Prefabs/Maps/mapGenerate";
constexpr const char* kRoadTile = "Prefabs/Tiles/Road";
constexpr const char* kPadTile = "Prefabs/Tiles/HeliPad";
constexpr const char* kPointerHand = "Prefabs/Effects/PointerHand";
constexpr const char* kAnimMoney = "Prefabs/Effects/AnimMoney";
constexpr const char* kAnimMinusTurn = "Prefabs/Effects/AnimMinusTurn";

// Upright round shapes: the primitive's height axis (local y) turned towards the camera.
const Vector3 kUpright{-90.0f, 0.0f, 0.0f};

GameObject& Child(GameObject& parent, std::string name, const Vector3& localPosition = {}) {
    return PrefabParts::Node(parent, name, localPosition);
}

GameObject& Part(GameObject& parent, std::string name, PrimitiveType type, const Vector3& size,
                 const Color& color, const Vector3& localPosition,
                 const Vector3& euler = Vector3::Zero()) {
    return PrefabParts::Mesh(parent, name, type, size, color, localPosition, euler).gameObject();
}

GameObject& Flat(GameObject& parent, std::string name, PrimitiveType type, const Vector3& size,
                 const Color& color, const Vector3& localPosition,
                 const Vector3& euler = Vector3::Zero()) {
    return PrefabParts::Glow(parent, name, type, size, color, localPosition, euler).gameObject();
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
// shifted to the cell's centre. The board's road dressing adds the markings under it.
void BuildRoadTile(GameObject& root) {
    root.AddComponent<TileBehaviour>();
    GameObject& look = Child(root, "Visual", {0.5f, 0.5f, 0.0f});
    Part(look, "Asphalt", PrimitiveType::Quad, {1.0f, 1.0f, 1.0f}, Palette::Asphalt, {0, 0, 0.01f});
}

// The helicopter stands on its pad cell's far corner (its tile offset is 0.99, 0.99), so the
// landing square and the offer icon are centred there, where the player sees it.
constexpr float kPadSpot = 0.99f;

void BuildPadTile(GameObject& root) {
    root.AddComponent<TileBehaviour>();
    GameObject& look = Child(root, "Visual", {kPadSpot, kPadSpot, 0.0f});
    Part(look, "Slab", PrimitiveType::Quad, {1.0f, 1.0f, 1.0f}, Palette::PadBase, {0, 0, 0.009f});
    Flat(look, "Ring", PrimitiveType::Cylinder, {0.88f, 0.01f, 0.88f}, Palette::PadRing,
         {0, 0, 0.007f}, kUpright);
    Part(look, "Inner", PrimitiveType::Cylinder, {0.74f, 0.01f, 0.74f}, Palette::PadBase,
         {0, 0, 0.005f}, kUpright);
    Flat(look, "H-Left", PrimitiveType::Quad, {0.09f, 0.4f, 1.0f}, Palette::PadMark,
         {-0.13f, 0, 0.002f});
    Flat(look, "H-Right", PrimitiveType::Quad, {0.09f, 0.4f, 1.0f}, Palette::PadMark,
         {0.13f, 0, 0.002f});
    Flat(look, "H-Bar", PrimitiveType::Quad, {0.26f, 0.09f, 1.0f}, Palette::PadMark,
         {0, 0, 0.002f});
    // The pad is tappable only while it offers a helicopter, once its own has left: the
    // collider the touch ray hits (over the pad cell and the landing square), the tap target
    // without an actor, and the pad controller.
    auto& collider = root.AddComponent<Engine::BoxCollider>();
    collider.SetCenter({0.75f, 0.75f, -0.05f});
    collider.SetSize({1.5f, 1.5f, 0.1f});
    collider.SetEnabled(false);
    root.AddComponent<TargetClickable>();
    GameObject& icon = Child(root, "IconAds");
    icon.transform().SetLocalPosition({kPadSpot, kPadSpot, -0.6f});
    icon.transform().SetLocalScale({0, 0, 0});
    Part(icon, "Badge", PrimitiveType::Cylinder, {0.5f, 0.08f, 0.5f}, Palette::PadRing, {},
         kUpright);
    Flat(icon, "PlusA", PrimitiveType::Box, {0.26f, 0.08f, 0.02f}, Palette::PadMark,
         {0, 0, -0.05f});
    Flat(icon, "PlusB", PrimitiveType::Box, {0.08f, 0.26f, 0.02f}, Palette::PadMark,
         {0, 0, -0.05f});
    auto& pad = root.AddComponent<HeliSpaceController>();
    pad.tile = root.GetComponent<TileBehaviour>();
    pad.spaceCollider = &collider;
    pad.iconAds = &icon;
}

// ---- Effects ----

void BuildPointerHand(GameObject& root) {
    GameObject& hand = Child(root, "Hand");
    Part(hand, "Cuff", PrimitiveType::Box, {0.34f, 0.14f, 0.2f}, Palette::Bubble,
         {0.12f, -0.52f, -0.2f});
    Part(hand, "Palm", PrimitiveType::Sphere, {0.38f, 0.4f, 0.3f}, Palette::Skin,
         {0.1f, -0.28f, -0.2f});
    Part(hand, "Thumb", PrimitiveType::Capsule, {0.11f, 0.26f, 0.11f}, Palette::Skin,
         {-0.08f, -0.22f, -0.2f}, {0, 0, 40.0f});
    Part(hand, "Finger", PrimitiveType::Capsule, {0.13f, 0.42f, 0.13f}, Palette::Skin,
         {0, 0, -0.2f});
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
    // The coin faces the camera and flips about the board's vertical as it rises.
    GameObject& coin = Child(look, "Coin");
    coin.transform().SetLocalEulerAngles(kUpright);
    Part(coin, "Face", PrimitiveType::Cylinder, {0.48f, 0.08f, 0.48f}, Palette::Coin, {});
    Part(coin, "Rim", PrimitiveType::Cylinder, {0.34f, 0.09f, 0.34f}, Palette::CoinRim, {});
    Part(coin, "Mark", PrimitiveType::Box, {0.08f, 0.1f, 0.2f}, Palette::Coin, {});
    auto rise = [](float height, float scale) {
        return [height, scale](GameObject& animated, float t) {
            animated.transform().SetLocalPosition({0, height * t, 0});
            animated.transform().SetLocalScale(Vector3::One() * (scale * (1.0f + 0.3f * t)));
            if (GameObject* face = animated.Find("Coin"))
                face->transform().SetLocalEulerAngles({kUpright.x, 540.0f * t, 0});
        };
    };
    auto& player = look.AddComponent<Engine::AnimationPlayer>();
    player.AddClip(Clip("Money_anim", 0.8f, rise(1.0f, 1.0f)));
    player.AddClip(Clip("Moneyx3_anim", 1.0f, rise(1.5f, 1.6f)));
    player.playOnEnable = "Money_anim";
}

// "−1" in red on a white backing, so it reads over asphalt and over any car.
void BuildAnimMinusTurn(GameObject& root) {
    GameObject& look = Child(root, "Look");
    Flat(look, "Minus", PrimitiveType::Box, {0.3f, 0.11f, 0.04f}, Palette::MinusMark,
         {-0.19f, 0, -0.02f});
    Flat(look, "One", PrimitiveType::Box, {0.11f, 0.46f, 0.04f}, Palette::MinusMark,
         {0.14f, 0, -0.02f});
    Flat(look, "OneFlag", PrimitiveType::Box, {0.16f, 0.09f, 0.04f}, Palette::MinusMark,
         {0.08f, 0.17f, -0.02f}, {0, 0, 35.0f});
    Flat(look, "Backing", PrimitiveType::Box, {0.72f, 0.6f, 0.02f}, Palette::Bubble, {});
    auto& player = look.AddComponent<Engine::AnimationPlayer>();
    player.AddClip(Clip("MinusTurn", 1.0f, [](GameObject& animated, float t) {
        animated.transform().SetLocalPosition({0, 0.8f * t, 0});
        float pop = t < 0.15f ? 0.6f + 0.4f * t / 0.15f : 1.0f;  // pops in, then drifts up
        animated.transform().SetLocalScale(Vector3::One() * pop);
    }));
    player.playOnEnable = "MinusTurn";
}

GameObject& BuildHitParticle(GameObject& parent) {
    GameObject& flash = Child(parent, "HitParticle");
    auto& emitter = flash.AddComponent<Engine::ParticleEmitter>();
    emitter.color = Palette::HitFlash;
    emitter.loop = false;
    emitter.duration = 0.3f;
    emitter.emissionRate = 60.0f;
    emitter.startLifetime = 0.35f;
    emitter.startSpeed = 2.2f;
    emitter.startSize = 0.16f;
    emitter.direction = {0, 0, -1};
    emitter.spread = 1.0f;
    emitter.maxParticles = 30;
    flash.SetActive(false);
    return flash;
}

GameObject& BuildSpeechBox(GameObject& parent) {
    GameObject& box = Child(parent, "TextBoxHint");
    Part(box, "Bubble", PrimitiveType::Box, {1.2f, 0.55f, 0.05f}, Palette::Bubble, {0, 0.9f, 0});
    Part(box, "Tail", PrimitiveType::Cone, {0.2f, 0.3f, 0.2f}, Palette::Bubble, {0, 0.5f, 0},
         {0, 0, 180.0f});
    for (int i = 0; i < 3; ++i)
        Flat(box, "Dots", PrimitiveType::Sphere, {0.13f, 0.13f, 0.04f}, Palette::BubbleDots,
             {-0.25f + 0.25f * static_cast<float>(i), 0.9f, -0.04f});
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

void Lawn(GameObject& root, const Color& color) {
    Part(root, "Lawn", PrimitiveType::Quad, {1.0f, 1.0f, 1.0f}, color, {0, 0, 0.005f});
}

constexpr float kRoofPitch = 34.0f;  // degrees of the gabled roofs' slopes

// A house on its yard: walls, a gabled roof with its ridge along x, a chimney, and the door
// and windows on the south wall. Returns the house itself (without the yard).
GameObject& House(GameObject& root, const CityTheme& theme, const Color& roof, const Color& walls) {
    Lawn(root, theme.lawn);
    Part(root, "Path", PrimitiveType::Quad, {0.16f, 0.16f, 1.0f}, theme.path, {0, -0.42f, 0.003f});
    GameObject& house = Child(root, "House");
    Part(house, "Walls", PrimitiveType::Box, {0.76f, 0.68f, 0.5f}, walls, {0, 0, -0.25f});
    for (float side : {1.0f, -1.0f}) {  // north slope, then south slope
        Part(house, side > 0 ? "RoofN" : "RoofS", PrimitiveType::Box, {0.9f, 0.46f, 0.05f}, roof,
             {0, side * 0.19f, -0.64f}, {side * kRoofPitch, 0, 0});
    }
    Part(house, "Ridge", PrimitiveType::Box, {0.92f, 0.07f, 0.07f}, Darker(roof), {0, 0, -0.73f});
    Part(house, "Chimney", PrimitiveType::Box, {0.12f, 0.12f, 0.3f}, theme.chimney,
         {0.24f, 0.16f, -0.72f});
    const Vector3 facingSouth{90.0f, 0, 0};
    Part(house, "Door", PrimitiveType::Quad, {0.16f, 0.28f, 1.0f}, Palette::Door,
         {0, -0.345f, -0.14f}, facingSouth);
    for (float x : {-0.24f, 0.24f})
        Part(house, "Window", PrimitiveType::Quad, {0.14f, 0.14f, 1.0f}, Palette::Window,
             {x, -0.345f, -0.3f}, facingSouth);
    return house;
}

void Tree(GameObject& root, const CityTheme& theme, const Vector3& at, float size = 1.0f) {
    Part(root, "Trunk", PrimitiveType::Cylinder, {0.12f * size, 0.35f * size, 0.12f * size},
         theme.trunk, at + Vector3(0, 0, -0.17f * size), kUpright);
    Part(root, "Crown", PrimitiveType::Sphere, Vector3::One() * (0.5f * size), theme.leaf,
         at + Vector3(0, 0, -0.55f * size));
    // A lighter tuft on the lit side rounds the crown off from above.
    Part(root, "CrownLight", PrimitiveType::Sphere, Vector3::One() * (0.26f * size),
         theme.leafLight, at + Vector3(-0.07f * size, 0.07f * size, -0.7f * size));
}

void Shop(GameObject& root, const CityTheme& theme) {
    Part(root, "Forecourt", PrimitiveType::Quad, {1.0f, 1.0f, 1.0f}, theme.path, {0, 0, 0.005f});
    Part(root, "Walls", PrimitiveType::Box, {0.84f, 0.74f, 0.42f}, theme.shopWall,
         {0, 0.04f, -0.21f});
    Part(root, "Roof", PrimitiveType::Box, {0.9f, 0.8f, 0.05f}, theme.shopRoof,
         {0, 0.04f, -0.445f});
    Part(root, "Vent", PrimitiveType::Box, {0.2f, 0.16f, 0.1f}, Palette::Steel,
         {0.22f, 0.2f, -0.52f});
    Part(root, "Sign", PrimitiveType::Box, {0.5f, 0.08f, 0.16f}, Palette::Sign,
         {0, -0.28f, -0.55f});
    // A striped awning over the shop window, sloping down towards the street.
    for (int i = 0; i < 5; ++i) {
        Part(root, "Awning", PrimitiveType::Box, {0.18f, 0.22f, 0.04f},
             i % 2 ? Palette::AwningLight : theme.awning,
             {-0.36f + 0.18f * static_cast<float>(i), -0.41f, -0.34f}, {-25.0f, 0, 0});
    }
    Part(root, "ShopWindow", PrimitiveType::Quad, {0.6f, 0.18f, 1.0f}, Palette::Window,
         {0, -0.335f, -0.14f}, {90.0f, 0, 0});
}

void Park(GameObject& root, const CityTheme& theme) {
    Lawn(root, theme.lawnDark);
    Part(root, "PathA", PrimitiveType::Quad, {1.0f, 0.14f, 1.0f}, theme.path, {0, -0.05f, 0.003f},
         {0, 0, 35.0f});
    Tree(root, theme, {-0.25f, 0.22f, 0}, 0.9f);
    Tree(root, theme, {0.27f, -0.25f, 0}, 0.8f);
    Part(root, "Bench", PrimitiveType::Box, {0.3f, 0.09f, 0.08f}, Palette::Bench,
         {0.22f, 0.22f, -0.08f});
    for (int i = 0; i < 3; ++i)
        Part(root, "Flower", PrimitiveType::Sphere, {0.1f, 0.1f, 0.08f}, theme.flower,
             {-0.32f + 0.1f * static_cast<float>(i), -0.3f, -0.04f});
}

// The fire on the burning house, one object per look the states combine.
struct FireLooks {
    GameObject* flames;
    GameObject* smoke;
    GameObject* smallFlames;
    GameObject* steam;
    GameObject* ruins;
    GameObject* soot;
};

Engine::ParticleEmitter& Puffs(GameObject& parent, const char* name, const Vector3& at,
                               const Color& color, float rate, float size) {
    auto& puffs = Child(parent, name, at).AddComponent<Engine::ParticleEmitter>();
    puffs.color = color;
    puffs.direction = {0.25f, 0.35f, -1.0f};  // up towards the camera, drifting with the wind
    puffs.spread = 0.35f;
    puffs.emissionRate = rate;
    puffs.startLifetime = 1.4f;
    puffs.startSpeed = 0.8f;
    puffs.startSize = size;
    puffs.maxParticles = 14;
    return puffs;
}

GameObject& Flames(GameObject& parent, const char* name, float size) {
    GameObject& flames = Child(parent, name);
    // A fiery glow round the house on its yard, then tongues of flame out of the roof.
    Flat(flames, "Glow", PrimitiveType::Quad, {1.0f * size, 1.0f * size, 1.0f}, Palette::Ember,
         {0, 0, 0.004f});
    const Vector3 at[] = {{0, 0, -0.72f}, {0.24f, 0.16f, -0.62f}, {-0.22f, -0.14f, -0.6f}};
    const float scale[] = {1.0f, 0.7f, 0.65f};
    for (int i = 0; i < 3; ++i) {
        float s = size * scale[i];
        Flat(flames, "Flame", PrimitiveType::Cone, {0.62f * s, 0.8f * s, 0.62f * s}, Palette::Flame,
             at[i] + Vector3(0, 0, -0.3f * s), kUpright);
        Flat(flames, "FlameCore", PrimitiveType::Cone, {0.34f * s, 0.55f * s, 0.34f * s},
             Palette::FlameCore, at[i] + Vector3(0, 0, -0.36f * s), kUpright);
    }
    auto& player = flames.AddComponent<Engine::AnimationPlayer>();
    player.AddClip(std::make_shared<
                   Engine::AnimationClip>("Flicker", 0.5f, true, [](GameObject& animated, float t) {
        float k = std::sin(t / 0.5f * 2.0f * Engine::Mathf::PI);
        animated.transform().SetLocalScale({1.0f + 0.06f * k, 1.0f - 0.06f * k, 1.0f + 0.1f * k});
    }));
    player.playOnEnable = "Flicker";
    return flames;
}

FireLooks FireParts(GameObject& burning, const CityTheme& theme) {
    FireLooks looks{};
    looks.flames = &Flames(burning, "Flames", 1.0f);
    // Tongues of fire: warm discs that rise towards the camera, shrink and fade.
    auto& tongues = Puffs(*looks.flames, "Tongues", {0, 0, -0.9f}, Palette::Flame, 30.0f, 0.42f);
    tongues.startSpeed = 1.1f;
    tongues.startLifetime = 0.55f;
    tongues.spread = 0.6f;
    tongues.maxParticles = 16;
    auto& sparks = Puffs(*looks.flames, "Sparks", {0, 0, -0.9f}, Palette::FlameCore, 10.0f, 0.1f);
    sparks.startSpeed = 1.6f;
    sparks.startLifetime = 0.7f;
    looks.smoke = &Puffs(burning, "Smoke", {0.15f, 0.15f, -1.5f}, Palette::FireSmoke, 4.0f, 0.4f)
                       .gameObject();
    looks.smallFlames = &Flames(burning, "SmallFlames", 0.45f);
    looks.steam = &Puffs(burning, "Steam", {0, 0, -0.8f}, Palette::Steam, 7.0f, 0.42f).gameObject();
    GameObject& ruins = Child(burning, "Ruins");
    Part(ruins, "Rubble", PrimitiveType::Box, {0.82f, 0.72f, 0.12f}, Palette::Soot, {0, 0, -0.06f});
    const Vector3 stubs[] = {{-0.3f, 0.24f, 0.3f}, {0.28f, -0.22f, 0.22f}, {0.3f, 0.26f, 0.14f}};
    for (const Vector3& s : stubs)
        Part(ruins, "WallStub", PrimitiveType::Box, {0.16f, 0.16f, s.z}, Darker(theme.wall, 0.5f),
             {s.x, s.y, -s.z * 0.5f});
    for (float x : {-0.12f, 0.1f})
        Flat(ruins, "Ember", PrimitiveType::Sphere, {0.1f, 0.1f, 0.06f}, Palette::Ember,
             {x, x * 0.8f, -0.13f});
    looks.ruins = &ruins;
    // The saved house keeps scorch marks lying on its roof slopes (see House for the slopes).
    GameObject& soot = Child(burning, "Soot");
    Flat(soot, "Scorch", PrimitiveType::Box, {0.34f, 0.24f, 0.01f}, Palette::Soot,
         {-0.12f, -0.21f, -0.67f}, {-kRoofPitch, 0, 18.0f});
    Flat(soot, "Scorch", PrimitiveType::Box, {0.22f, 0.18f, 0.01f}, Palette::Soot,
         {0.18f, 0.21f, -0.67f}, {kRoofPitch, 0, -24.0f});
    looks.soot = &soot;
    return looks;
}

// The burning visual of the house; see DecorateRendererBurning for the state indices.
void Burning(GameObject& root, const CityTheme& theme) {
    GameObject& house = House(root, theme, theme.roofRed, theme.wall);
    GameObject& burning = Child(root, "Burning");
    FireLooks f = FireParts(burning, theme);
    using Entry = Engine::VisualStateSwitcher::Entry;
    auto state = [&](bool standing, bool flames, bool smoke, bool dying, bool steam, bool ruins,
                     bool soot) {
        return std::vector<Entry>{{&house, standing},     {f.flames, flames}, {f.smoke, smoke},
                                  {f.smallFlames, dying}, {f.steam, steam},   {f.ruins, ruins},
                                  {f.soot, soot}};
    };
    auto& switcher = burning.AddComponent<Engine::VisualStateSwitcher>();
    //                       house  flames smoke  dying  steam  ruins  soot
    switcher.AddState(state(true, true, true, false, false, false, false));   // 0 burning
    switcher.AddState(state(true, true, true, false, false, false, false));   // 1 (unused)
    switcher.AddState(state(false, false, true, false, false, true, false));  // 2 burnt down
    switcher.AddState(state(true, false, false, true, true, false, true));    // 3 being put out
    switcher.AddState(state(true, false, false, false, false, false, true));  // 4 saved
    switcher.defaultState = 0;
    burning.AddComponent<DecorateRendererBurning>().state = &switcher;
}

struct DecorationTemplate {
    int tileID;
    const char* name;  // of the first theme's variant
    void (*build)(GameObject&, const CityTheme&);
    bool isFire;
};

const DecorationTemplate kDecorations[] = {
    {20, "Prefabs/Decorations/HouseRed",
     [](GameObject& r, const CityTheme& t) { House(r, t, t.roofRed, t.wall); }, false},
    {21, "Prefabs/Decorations/HouseBlue",
     [](GameObject& r, const CityTheme& t) { House(r, t, t.roofBlue, t.wallBlue); }, false},
    {22, "Prefabs/Decorations/Tree",
     [](GameObject& r, const CityTheme& t) {
         Lawn(r, t.lawn);
         Tree(r, t, {});
     },
     false},
    {23, "Prefabs/Decorations/Shop", Shop, false},
    {24, "Prefabs/Decorations/Park", Park, false},
    {25, "Prefabs/Decorations/BurningHouse", Burning, true},
};
// One template for each code the board knows (Board::kDecorationCodes, which the validator and
// the map generator read), in the same order.
static_assert(std::size(kDecorations) == std::size(Board::kDecorationCodes));

// ---- The map ----

Engine::Tilemap& Grid(GameObject& parent, const char* name) {
    GameObject& holder = Child(parent, name);
    return holder.AddComponent<Engine::Tilemap>();
}

// Wider than any map with its camera margin, so the theme's ground fills the whole view.
constexpr float kGroundSide = 400.0f;

void BuildMap(GameObject& root, int theme) {
    const CityTheme& colors = MapThemes::Get(theme);
    auto& board = root.AddComponent<PuzzleCarManager>();
    root.AddComponent<RoadDressing>();

    GameObject& rootMap = Child(root, "RootMap");
    if (colors.ground.a > 0.0f) {
        // Behind the asphalt (z 0.01) and the yards (z 0.005): further from the camera.
        Part(rootMap, "Ground", PrimitiveType::Quad, {kGroundSide, kGroundSide, 1.0f},
             colors.ground, {0, 0, 0.02f});
    }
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
        board.decorations.push_back({d.tileID, MapThemes::Variant(d.name, theme)});
    }
}

}  // namespace

void RegisterMapPrefabs() {
    for (int theme = 0; theme < MapThemes::Count(); ++theme) {
        Engine::Prefabs::Register(MapThemes::Variant(kMapTemplate, theme),
                                  [theme](GameObject& root) { BuildMap(root, theme); });
        for (const DecorationTemplate& d : kDecorations) {
            const std::string name = MapThemes::Variant(d.name, theme);
            Engine::Prefabs::Register(name, [d, name, theme](GameObject& root) {
                d.build(root, MapThemes::Get(theme));
                Decoration(root, d.tileID, name, d.isFire);
            });
        }
    }
    Engine::Prefabs::Register(kRoadTile, BuildRoadTile);
    Engine::Prefabs::Register(kPadTile, BuildPadTile);
    Engine::Prefabs::Register(kPointerHand, BuildPointerHand);
    Engine::Prefabs::Register(kAnimMoney, BuildAnimMoney);
    Engine::Prefabs::Register(kAnimMinusTurn, BuildAnimMinusTurn);
}
