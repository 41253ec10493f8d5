// The tile grid: cell/world mapping through the tilemap's transform, tiles and the objects their
// templates build, replacing and clearing, ordered views, cloning, and bad templates.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "engine/Grid/TileObject.h"
#include "engine/Grid/Tilemap.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// Exercises a tilemap that lives on a scene object: tests set tiles, then read back cells, tiles
// and the child objects built for them. A fixture supplies the scene, the map and three tiles, two
// of which build an object carrying a Marker that counts its own destruction. Destroying an object
// is deferred, so the tests call scene.Step before they check that counter or the final number of
// children. Vector checks use a tolerance of 1e-4, because rotated placements are not exact in
// floats.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_TRUE(Vector3::Approximately(a, b, 1e-4f)) << a << " vs " << b;
}

// Put on tile objects by their templates; notes when it goes.
struct Marker : Component {
    UNJAM_COMPONENT(Marker)
public:
    // Points at a counter owned by the test. It stays null on markers that the registered house
    // template adds, so OnDestroy has to check it before counting.
    int* destroyed = nullptr;
    void OnDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

// The tilemap a tile object answers to; a missing link fails the test.
Tilemap* OwnerOf(const GameObject& object) {
    const TileObject* link = object.GetComponent<TileObject>();
    // This check does not stop the test, so the return below still has to cope with a missing
    // link. Null therefore means either no link or a link without an owner, and only the first is
    // reported here.
    EXPECT_NE(link, nullptr) << object.Name();
    return link ? link->Owner() : nullptr;
}

// Gives each test a fresh scene with one empty tilemap at the origin. Members are initialised in
// the order they are declared: the map object needs the scene, and the map needs its object.
class TilemapTest : public ::testing::Test {
protected:
    Scene scene;
    GameObject& mapObject = scene.CreateGameObject("Map");
    Tilemap& map = mapObject.AddComponent<Tilemap>();
    int destroyed = 0;

    // Has no builder function, so setting it fills a cell without creating an object. Tests
    // compare GetTile with the address of these members, so the map must hand back the very Tile
    // it was given.
    Tile road{"Road", "", nullptr};
    // The builder runs on the new tile object and ties its Marker to the shared counter, so
    // destroying a car or bus object adds one.
    Tile car{"Car", "", [this](GameObject& g) { g.AddComponent<Marker>().destroyed = &destroyed; }};
    Tile bus{"Bus", "", [this](GameObject& g) { g.AddComponent<Marker>().destroyed = &destroyed; }};
};

}  // namespace

TEST_F(TilemapTest, CellsMapToLowerLeftCornersAndPointsFloorToCells) {
    ExpectNear(map.CellToWorld({0, 0}), {0, 0, 0});
    ExpectNear(map.CellToWorld({3, -2}), {3, -2, 0});
    ExpectNear(map.GetCellCenterWorld({3, -2}), {3.5f, -1.5f, 0});
    struct Case {
        Vector3 world;
        Vector3Int cell;
    };
    // Negative points tell flooring from truncation: -0.5 must give cell -1, where truncation
    // would give 0, and -1.01 must give -2. A point exactly on a corner belongs to the cell that
    // starts there, and z is floored in the same way, so -0.4 lands in layer -1.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0}},
        {{0.99f, 0.5f, 0}, {0, 0}},
        {{1, 1, 0}, {1, 1}},
        {{-0.5f, -0.01f, 0}, {-1, -1}},
        {{-1, -3, 0}, {-1, -3}},
        {{-1.01f, 2.7f, 0}, {-2, 2}},
        {{4.5f, 0.2f, -0.4f}, {4, 0, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.WorldToCell(c.world), c.cell) << c.world;
}

TEST_F(TilemapTest, MovedRotatedTilemapMapsThroughItsTransform) {
    GameObject& board = scene.CreateGameObject("Board");
    board.transform().SetLocalPosition({0.3f, -0.7f, 2});
    board.transform().SetLocalEulerAngles({0, 0, 30});
    // Passing false keeps the map's local values, so the board's placement is added on top instead
    // of being cancelled out.
    mapObject.SetParent(&board, false);
    mapObject.transform().SetLocalPosition({-4, 3, 0});
    mapObject.transform().SetLocalEulerAngles({0, 0, 60});  // 90 degrees in all

    // With cosine 0.866 and sine 0.5, the origin expected below is x = 0.3 - 3.464 - 1.5 = -4.664
    // and y = -0.7 - 2 + 2.598 = -0.102.
    const float c30 = std::cos(30 * Mathf::Deg2Rad), s30 = std::sin(30 * Mathf::Deg2Rad);
    // The map's local origin (−4, 3) turned with the board.
    ExpectNear(map.CellToWorld({0, 0}), {0.3f - 4 * c30 - 3 * s30, -0.7f - 4 * s30 + 3 * c30, 2});
    // After a quarter turn in all, a step along the cell x axis moves up in the world, and a step
    // along cell y moves left.
    ExpectNear(map.CellToWorld({1, 0}) - map.CellToWorld({0, 0}), {0, 1, 0});
    ExpectNear(map.CellToWorld({0, 1}) - map.CellToWorld({0, 0}), {-1, 0, 0});
    for (int x = -3; x <= 3; ++x) {
        for (int y = -3; y <= 3; ++y) {
            Vector3Int cell{x, y};
            // Corners are the hard case: a rounding error that puts a coordinate just under a
            // whole number would floor to the neighbouring cell. Centres lie half a cell from the
            // borders and have room to spare.
            EXPECT_EQ(map.WorldToCell(map.CellToWorld(cell)), cell);  // corners stay put
            EXPECT_EQ(map.WorldToCell(map.GetCellCenterWorld(cell)), cell);
        }
    }
}

TEST_F(TilemapTest, TemplateTilesGetAChildObjectAtTheirAnchor) {
    // The template must be registered before a tile that names it is set, because SetTile builds
    // the object straight away.
    Prefabs::Register("TilemapTestHouse", [](GameObject& g) { g.AddComponent<Marker>(); });
    Tile house{"House", "TilemapTestHouse", nullptr};

    map.SetTile({2, 1}, &car);
    map.SetTile({-1, 0}, &house);
    map.SetTile({0, 0}, &road);

    GameObject* carObject = map.GetInstantiatedObject({2, 1});
    ASSERT_NE(carObject, nullptr);
    // An object made by a builder function takes the tile's name, while one made from a registered
    // template takes the template's name, as the house shows below.
    EXPECT_EQ(carObject->Name(), "Car");
    EXPECT_EQ(carObject->Parent(), &mapObject);
    EXPECT_NE(carObject->GetComponent<Marker>(), nullptr);
    // The default anchor is the middle of the cell: cell (2, 1) plus (0.5, 0.5) gives (2.5, 1.5),
    // and the house in cell (-1, 0) gets (-0.5, 0.5).
    ExpectNear(carObject->transform().LocalPosition(), {2.5f, 1.5f, 0});
    TileObject* link = carObject->GetComponent<TileObject>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Owner(), &map);
    EXPECT_EQ(link->Cell(), Vector3Int(2, 1));

    GameObject* houseObject = map.GetInstantiatedObject({-1, 0});
    ASSERT_NE(houseObject, nullptr);
    EXPECT_EQ(houseObject->Name(), "TilemapTestHouse");
    ExpectNear(houseObject->transform().LocalPosition(), {-0.5f, 0.5f, 0});

    EXPECT_TRUE(map.HasTile({0, 0}));
    EXPECT_EQ(map.GetTile({0, 0}), &road);
    EXPECT_EQ(map.GetInstantiatedObject({0, 0}), nullptr);  // no template
    EXPECT_FALSE(map.HasTile({5, 5}));
    EXPECT_EQ(map.GetInstantiatedObject({5, 5}), nullptr);

    // The anchor is changed before the tile is set, so the new object is built with it. With the
    // map moved to x = 10, cell (1, 1) puts the object at 10 + 1 + 0.99 = 11.99 and 1 + 0.99 =
    // 1.99.
    map.SetTileAnchor({0.99f, 0.99f, 0});
    mapObject.transform().SetLocalPosition({10, 0, 0});
    map.SetTile({1, 1}, &car);
    ExpectNear(map.GetInstantiatedObject({1, 1})->transform().Position(), {11.99f, 1.99f, 0});
}

TEST_F(TilemapTest, ReplacingOrClearingATileDestroysItsObjectAtTheEndOfTheFrame) {
    map.SetTile({0, 0}, &car);
    GameObject* old = map.GetInstantiatedObject({0, 0});
    map.SetTile({0, 0}, &car);  // the same tile again keeps its object
    EXPECT_EQ(map.GetInstantiatedObject({0, 0}), old);

    map.SetTile({0, 0}, &bus);
    GameObject* replacement = map.GetInstantiatedObject({0, 0});
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, old);
    EXPECT_EQ(map.GetTile({0, 0}), &bus);
    // The old object is marked and unlinked at once, but its memory and its place among the
    // children last until the step, so reading it here is still valid. After the step the old
    // pointer must not be used.
    EXPECT_TRUE(old->IsDestroyed());
    EXPECT_EQ(OwnerOf(*old), nullptr);
    EXPECT_EQ(mapObject.ChildCount(), 2);  // the old one lives until the frame ends
    EXPECT_EQ(destroyed, 0);
    scene.Step(1.0f / 60);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(mapObject.ChildCount(), 1);

    map.SetTile({0, 0}, &road);  // a plain tile leaves no object
    EXPECT_EQ(map.GetInstantiatedObject({0, 0}), nullptr);
    map.SetTile({1, 0}, &car);
    map.SetTile({1, 0}, nullptr);
    EXPECT_FALSE(map.HasTile({1, 0}));
    map.SetTile({2, 0}, &car);
    map.SetTile({3, 0}, &bus);
    map.ClearAllTiles();
    EXPECT_EQ(map.TileCount(), 0);
    EXPECT_EQ(map.GetInstantiatedObject({2, 0}), nullptr);
    scene.Step(1.0f / 60);
    // The count was 1 after the first step. Since then the bus at (0, 0) gave way to a road, the
    // car at (1, 0) was cleared, and ClearAllTiles removed a car and a bus: 1 + 1 + 1 + 2 = 5.
    EXPECT_EQ(destroyed, 5);
    EXPECT_EQ(mapObject.ChildCount(), 0);
}

TEST_F(TilemapTest, ObjectDestroyedElsewhereIsForgotten) {
    map.SetTile({0, 0}, &car);
    map.SetTile({1, 0}, &car);
    scene.Destroy(map.GetInstantiatedObject({0, 0}));
    scene.Step(1.0f / 60);
    EXPECT_EQ(map.GetInstantiatedObject({0, 0}), nullptr);
    // Losing the object does not clear the cell: the tile stays, and only the look-up of its
    // object turns null.
    EXPECT_EQ(map.GetTile({0, 0}), &car);

    // An object moved out of the map outlives it and is simply no longer linked.
    GameObject* moved = map.GetInstantiatedObject({1, 0});
    // Leaving the map's hierarchy keeps this object from being destroyed along with the map. The
    // map reference is dead after the next step, so only the moved object is read from then on.
    moved->SetParent(nullptr);
    scene.Destroy(&mapObject);
    scene.Step(1.0f / 60);
    EXPECT_EQ(OwnerOf(*moved), nullptr);
}

TEST_F(TilemapTest, UsedCellsComeInRowOrderInsideTheCellBounds) {
    EXPECT_EQ(map.CellBounds(), BoundsInt{});
    const Vector3Int cells[] = {{2, 1}, {-2, 0}, {0, 3}, {1, 0}, {0, 1}, {-1, -1}};
    for (const Vector3Int& c : cells)
        map.SetTile(c, &road);
    // Rows come from low y to high y, and inside a row cells run from low x to high x, whatever
    // order they were set in.
    EXPECT_EQ(map.GetUsedCells(),
              (std::vector<Vector3Int>{{-1, -1}, {-2, 0}, {1, 0}, {0, 1}, {2, 1}, {0, 3}}));
    BoundsInt bounds = map.CellBounds();
    // The bounds hold the lowest cell and a size. x runs from -2 to 2 and y from -1 to 3, which
    // makes 5 each, in a single layer. The far edge is excluded: -2 + 5 = 3, so cell (3, 0) is
    // outside.
    EXPECT_EQ(bounds, (BoundsInt{{-2, -1, 0}, {5, 5, 1}}));
    for (const Vector3Int& c : cells)
        EXPECT_TRUE(bounds.Contains(c)) << c;
    EXPECT_FALSE(bounds.Contains({3, 0}));

    map.SetTile({0, 3}, nullptr);
    // Without (0, 3) the top row is y = 1, so the height shrinks to 1 - (-1) + 1 = 3.
    EXPECT_EQ(map.CellBounds(), (BoundsInt{{-2, -1, 0}, {5, 3, 1}}));
}

TEST_F(TilemapTest, CloneKeepsTilesAndAdoptsTheCopiedObjects) {
    map.SetTile({0, 0}, &car);
    map.SetTile({1, 0}, &road);
    GameObject& copy = scene.Instantiate(mapObject);
    Tilemap* copied = copy.GetComponent<Tilemap>();
    ASSERT_NE(copied, nullptr);
    // The tile is shared between original and copy, while the objects are copied.
    EXPECT_EQ(copied->GetTile({1, 0}), &road);
    GameObject* copiedCar = copied->GetInstantiatedObject({0, 0});
    ASSERT_NE(copiedCar, nullptr);
    EXPECT_EQ(copiedCar->Parent(), &copy);
    EXPECT_EQ(OwnerOf(*copiedCar), copied);

    // A tile object cloned on its own belongs to no tilemap.
    GameObject& loose = scene.Instantiate(*map.GetInstantiatedObject({0, 0}));
    EXPECT_EQ(OwnerOf(loose), nullptr);

    // The original map and the loose clone go away first, to show that neither takes the copied
    // map's link or object with it.
    scene.Destroy(&mapObject);
    scene.Destroy(&loose);
    scene.Step(1.0f / 60);
    EXPECT_EQ(copied->GetInstantiatedObject({0, 0}), copiedCar);
    copied->SetTile({0, 0}, nullptr);
    scene.Step(1.0f / 60);
    EXPECT_EQ(copy.ChildCount(), 0);
}

TEST_F(TilemapTest, UnknownTemplateIsLoggedAndTheTileKeptWithoutObject) {
    // The capture must exist before SetTile, since the error is logged while the tile is being
    // set.
    Engine::Testing::LogCapture errors;
    Tile ghost{"Ghost", "TilemapTestNoSuchTemplate", nullptr};
    map.SetTile({4, 4}, &ghost);
    EXPECT_TRUE(errors.Mentions("TilemapTestNoSuchTemplate"));
    EXPECT_EQ(map.GetTile({4, 4}), &ghost);
    EXPECT_EQ(map.GetInstantiatedObject({4, 4}), nullptr);
    EXPECT_EQ(mapObject.ChildCount(), 0);
}

// Look-ups go through an index over the box of used cells: it must follow cells added inside
// and outside the box, removed cells, layers in z, and grids too sparse to index densely.
TEST_F(TilemapTest, LookUpsFollowEveryChangeOfTheGrid) {
    map.SetTile({0, 0}, &road);
    map.SetTile({3, 2}, &car);
    EXPECT_EQ(map.GetTile({0, 0}), &road);
    EXPECT_EQ(map.GetTile({1, 1}), nullptr);  // inside the box, no tile
    EXPECT_EQ(map.GetTile({4, 2}), nullptr);  // outside it
    ASSERT_NE(map.GetInstantiatedObject({3, 2}), nullptr);

    // These changes come after look-ups on purpose, so an index built for the earlier tiles would
    // give stale answers here.
    map.SetTile({1, 1}, &bus);     // inside the box after a look-up
    map.SetTile({-5, 7}, &road);   // widens it
    map.SetTile({0, 0, 2}, &car);  // another layer
    EXPECT_EQ(map.GetTile({1, 1}), &bus);
    EXPECT_EQ(map.GetTile({-5, 7}), &road);
    EXPECT_EQ(map.GetTile({0, 0, 2}), &car);
    EXPECT_EQ(map.GetTile({0, 0, 1}), nullptr);
    EXPECT_EQ(map.GetTile({0, 0}), &road);

    map.SetTile({3, 2}, nullptr);
    map.SetTile({1, 1}, &road);  // replaced in place
    EXPECT_EQ(map.GetTile({3, 2}), nullptr);
    EXPECT_EQ(map.GetInstantiatedObject({3, 2}), nullptr);
    EXPECT_EQ(map.GetTile({1, 1}), &road);
    EXPECT_EQ(map.GetInstantiatedObject({1, 1}), nullptr);  // the bus's object went with it

    // The box of used cells now spans 100006 by 100008 cells in 3 layers, about thirty billion
    // entries, for a handful of tiles.
    map.SetTile({100000, -100000}, &road);  // far too sparse for a dense index
    EXPECT_EQ(map.GetTile({100000, -100000}), &road);
    EXPECT_EQ(map.GetTile({-5, 7}), &road);
    EXPECT_EQ(map.GetTile({5, 5}), nullptr);

    // Clearing must also reset the look-up: (0, 0) held a tile before and must stay empty after a
    // new tile starts a fresh box at (2, 2).
    map.ClearAllTiles();
    EXPECT_EQ(map.GetTile({0, 0}), nullptr);
    map.SetTile({2, 2}, &road);
    EXPECT_EQ(map.GetTile({2, 2}), &road);
    EXPECT_EQ(map.GetTile({0, 0}), nullptr);
}
