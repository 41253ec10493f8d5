// Who stands where: tile occupancy, tile look-ups, the kind rules, the blocker scan and the
// pass test of a front anchor.
#include <gtest/gtest.h>

#include "ActorBoard.h"
#include "engine/Visual/Renderer.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Cars/Bulldozer/BulldozerBehaviour.h"
#include "game/Cars/FireTruck/FireTruckBehavior.h"
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"
#include "support/LogCapture.h"

using namespace ActorTesting;
using KindRule = AnchorBehaviour::KindRule;
using ObjectType = ObjectCarBehaviour::ObjectType;

namespace {

// Checks the occupancy bookkeeping from the bottom up: first what a single tile lists, then how
// actors find tiles and step on and off them, then the rule for each pair of mover and occupant,
// and at last the scan that applies those rules along a front anchor's path. The scan fills
// ListTilesActive with what it meets, and IsFoundBlock, IsFoundStopPos and IsCarPassTilePath give
// the verdict. Most tests spawn complete actors on a road; the tile and rule tests use bare ones,
// so that nothing else touches the lists.
class OccupancyTest : public ActorBoard {};

// A bare actor of any kind, for the rule table.
class KindActor : public ObjectCarBehaviour {
public:
    // Set after creation and before a rule is asked for; Type() simply reports it, so one class
    // can stand in for every row of the table.
    ObjectType kind = ObjectType::Car;
    ObjectType Type() const override { return kind; }
};

}  // namespace

TEST_F(OccupancyTest, TileListsEachActorOnceAndFreesItWhenTheLastOneLeaves) {
    Road({0, 0}, {0, 0});
    TileBehaviour& tile = *TileAt({0, 0});
    // Bare components instead of spawned actors: the tile hears of them only through the calls
    // below.
    auto& a = scene.CreateGameObject("A").AddComponent<ObjectCarBehaviour>();
    auto& b = scene.CreateGameObject("B").AddComponent<ObjectCarBehaviour>();
    auto& anchorA = scene.CreateGameObject("AnchorA").AddComponent<AnchorBehaviour>();
    auto& anchorB = scene.CreateGameObject("AnchorB").AddComponent<AnchorBehaviour>();
    // Linked by hand, because these anchors do not sit under their actors.
    anchorA.Behaviour = &a;
    anchorB.Behaviour = &b;

    tile.OnStayOnTile(&a, &anchorA);
    // The same pair again: a repeated call must not add a second entry, or one leave would not be
    // enough to free the tile.
    tile.OnStayOnTile(&a, &anchorA);
    tile.OnStayOnTile(&b, &anchorB);
    EXPECT_EQ(tile.CarsOcuppy, (std::vector<ObjectCarBehaviour*>{&a, &b}));
    EXPECT_EQ(tile.AnchorsOcuppy.size(), 2u);
    // The argument is the actor to leave out, and the first other one in the list is returned.
    // With {a, b}, asking for a gives b and asking for b gives a; null leaves nobody out and gives
    // a.
    EXPECT_EQ(tile.OnGetObjectOccupy(&a), &b);
    EXPECT_EQ(tile.OnGetObjectOccupy(&b), &a);
    EXPECT_EQ(tile.OnGetObjectOccupy(nullptr), &a);
    EXPECT_TRUE(tile.OnGetStatusOccupy(&a));
    EXPECT_EQ(tile.OnGetAnchorByCarBehaviour(&b), &anchorB);

    tile.OnStayOutOnTile(&a, &anchorA);
    // b still stands here, so the tile stays taken after a has left.
    EXPECT_TRUE(tile.IsOcuppy);
    EXPECT_FALSE(tile.OnGetStatusOccupy(&b));  // only b itself is left
    EXPECT_EQ(tile.OnGetObjectOccupy(&b), nullptr);
    EXPECT_EQ(tile.OnGetAnchorByCarBehaviour(&a), nullptr);
    tile.OnStayOutOnTile(&b, &anchorB);
    EXPECT_FALSE(tile.IsOcuppy);
    tile.OnStayOutOnTile(&b, &anchorB);  // leaving twice is harmless
    EXPECT_TRUE(tile.CarsOcuppy.empty());
}

TEST_F(OccupancyTest, DebugTintFollowsTheValue) {
    Road({0, 0}, {0, 0});
    TileBehaviour& tile = *TileAt({0, 0});
    ASSERT_NE(tile.getimg, nullptr) << "road tile without a view";
    // Kept from before the first tint, as the value that switching off has to bring back.
    const Engine::Color own = tile.getimg->color;
    // 1, 2 and 3 have colours of their own; 7, outside that range, comes out green.
    const std::pair<int, Engine::Color> cases[] = {{1, {0, 0, 1, 1}},
                                                   {2, {1, 0, 0, 1}},
                                                   {3, {1, 0.92156863f, 0.015686275f, 1}},
                                                   {7, {0, 1, 0, 1}}};
    for (const auto& [value, colour] : cases) {
        // The tint is not switched off between the cases, so each colour has to replace the one
        // before it.
        tile.ToggleDebug(true, value);
        EXPECT_EQ(tile.getimg->color, colour) << value;
    }
    // Switching off brings back the tile's own colour whatever the value says: 2 does not leave it
    // red.
    tile.ToggleDebug(false, 2);
    EXPECT_EQ(tile.getimg->color, own);
}

TEST_F(OccupancyTest, TileLookUpsFindOnlyRoadTileObjects) {
    Road({2, 3}, {2, 3});
    // Placed far from the road, as it only serves to call the look-ups.
    CarBehaviour& car = Spawn("Car", {8, 8}, eRotation::Right);
    EXPECT_EQ(car.GetTileByGrid(ObjectCarBehaviour::TypeTile::Road, {2, 3}), TileAt({2, 3}));
    // The cell has a tile, but not one of this type: cell and type must both match.
    EXPECT_EQ(car.GetTileByGrid(ObjectCarBehaviour::TypeTile::EndRoad, {2, 3}), nullptr);
    EXPECT_EQ(car.GetTileByGrid(ObjectCarBehaviour::TypeTile::Road, {2, 4}), nullptr);
    // A position belongs to the cell it lies in, rounded down: 2.99 gives 2 and 3.01 gives 3.
    // Rounding to the nearest whole number would give (3, 3).
    EXPECT_EQ(car.GetTileByPosition(ObjectCarBehaviour::TypeTile::Road, {2.99f, 3.01f, 0}),
              TileAt({2, 3}));
    car.SnapToTile({2, 3});
    // Snapping puts the actor on the centre of the cell, half a cell in on both axes.
    EXPECT_EQ(car.transform().Position(), Vector3(2.5f, 3.5f, 0));
}

TEST_F(OccupancyTest, ToggleTileStayOnMovesTheWholeActorOnAndOff) {
    Road({0, 0}, {3, 0});
    // Facing right from (0, 0), the car has its rear anchor on (0, 0) and its front anchor on (1,
    // 0).
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    car.ToggleTileStayOn(false);
    EXPECT_FALSE(TileAt({0, 0})->IsOcuppy);
    EXPECT_FALSE(TileAt({1, 0})->IsOcuppy);
    // Leaving also clears the anchor's own link, so tile and anchor agree that nobody stands
    // there.
    EXPECT_EQ(Front(car).CurrentTileBehaviour, nullptr);
    car.ToggleTileStayOn(true);
    EXPECT_TRUE(Occupies(TileAt({0, 0}), car));
    EXPECT_TRUE(Occupies(TileAt({1, 0}), car));
    // Coming back on, the anchor finds its tile again from where it stands.
    EXPECT_EQ(Front(car).CurrentTileBehaviour, TileAt({1, 0}));
}

// A copy of a live actor drives its own movement's anchors, never the original's.
TEST_F(OccupancyTest, ACopiedActorTogglesItsOwnAnchors) {
    Road({0, 0}, {3, 0});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    car.ToggleTileStayOn(true);  // the original has found and driven its movement
    // The copy stands on the same cells as the original, so for a while the tiles list both cars.
    auto& copy =
        *scene.Instantiate(car.gameObject(), board->RootGameplay).GetComponent<CarBehaviour>();
    // If both shared one movement, the checks below would say nothing, hence the hard stop.
    ASSERT_NE(copy.Movement, car.Movement);
    copy.ToggleTileStayOn(true);
    EXPECT_TRUE(Occupies(TileAt({1, 0}), copy));
    copy.ToggleTileStayOn(false);
    EXPECT_FALSE(Occupies(TileAt({1, 0}), copy));
    EXPECT_EQ(Front(copy).CurrentTileBehaviour, nullptr);
    // The copy has left, and the original must still be listed on both cells with its link intact.
    EXPECT_TRUE(Occupies(TileAt({0, 0}), car));
    EXPECT_TRUE(Occupies(TileAt({1, 0}), car));
    EXPECT_EQ(Front(car).CurrentTileBehaviour, TileAt({1, 0}));
}

TEST_F(OccupancyTest, KindRulesByMoverAndOccupant) {
    // Builds a bare actor that only reports a kind. The rule depends on the two kinds alone, so no
    // road or anchors are needed.
    auto make = [this](ObjectType kind) -> KindActor& {
        auto& actor = scene.CreateGameObject("Actor").AddComponent<KindActor>();
        actor.kind = kind;
        return actor;
    };
    KindActor& car = make(ObjectType::Car);
    KindActor& dozer = make(ObjectType::Bulldozer);
    KindActor& truck = make(ObjectType::FireTruck);
    // One row per occupant, with one expected rule for each of the three movers.
    struct Case {
        ObjectType occupant;
        KindRule forCar, forDozer, forTruck;
    };
    // Only two entries differ between movers: the bulldozer passes through an Obstacle that blocks
    // the others, and the fire truck stops at a PosFireFighting that the others do not notice.
    const Case cases[] = {
        {ObjectType::Car, KindRule::Block, KindRule::Block, KindRule::Block},
        {ObjectType::Container, KindRule::Block, KindRule::Block, KindRule::Block},
        {ObjectType::Obstacle, KindRule::Block, KindRule::PassThrough, KindRule::Block},
        {ObjectType::PosFireFighting, KindRule::Nothing, KindRule::Nothing, KindRule::Stop},
        {ObjectType::Pedestrian, KindRule::Nothing, KindRule::Nothing, KindRule::Nothing},
        {ObjectType::TrafficLight, KindRule::Nothing, KindRule::Nothing, KindRule::Nothing},
        {ObjectType::Helicopter, KindRule::Nothing, KindRule::Nothing, KindRule::Nothing},
    };
    for (const Case& c : cases) {
        KindActor& occupant = make(c.occupant);
        const char* name = ObjectCarBehaviour::TypeName(c.occupant);
        // The mover comes first and the occupant second; swapped, the table would be read the
        // wrong way round.
        EXPECT_EQ(AnchorBehaviour::RuleFor(car, occupant), c.forCar) << name;
        EXPECT_EQ(AnchorBehaviour::RuleFor(dozer, occupant), c.forDozer) << name;
        EXPECT_EQ(AnchorBehaviour::RuleFor(truck, occupant), c.forTruck) << name;
    }
}

TEST_F(OccupancyTest, TwoCarsInARowBlockAtTheFrontCarsRearCell) {
    Road({0, 0}, {9, 0});
    CarBehaviour& rear = Spawn("Car", {0, 0}, eRotation::Right);
    // Covers (4, 0) and (5, 0), so the rear car meets its tail first.
    CarBehaviour& ahead = Spawn("Car", {4, 0}, eRotation::Right);
    AnchorBehaviour& front = Front(rear);
    front.CheckTotalTileInPath();
    ASSERT_EQ(front.ListTilesActive.size(), 2u);  // both cells of the car ahead are listed
    EXPECT_EQ(front.IndexBlockTilePath(), 3);     // path (1,0), (2,0), (3,0), (4,0) …
    EXPECT_EQ(front.ListTilesActive[0].OnPassOnObjectCar, &ahead);
    EXPECT_TRUE(front.IsFoundBlock());
    EXPECT_FALSE(front.IsCarPassTilePath());
    // From (5, 0) to the end of the road nothing stands in the way of the car ahead.
    EXPECT_TRUE(Front(ahead).IsCarPassTilePath());
    // The rear anchor neither scans nor fails the test.
    AnchorBehaviour& back = *Anchors(rear)[0];
    back.CheckTotalTileInPath();
    EXPECT_TRUE(back.ListTilesActive.empty());
    EXPECT_TRUE(back.IsCarPassTilePath());
}

TEST_F(OccupancyTest, BulldozerPassesRocksButNotCars) {
    Road({0, 0}, {9, 0});
    auto& dozer = Spawn<BulldozerBehaviour>("Bulldozer", {0, 0}, eRotation::Right);
    auto& rock = Spawn<ObjectCarBehaviour>("Obstacle", {3, 0}, eRotation::Right);
    // Facing up, it covers (6, 0) and (6, 1), of which only (6, 0) is on the bulldozer's path. It
    // therefore adds one entry, not two.
    auto& car = Spawn("Car", {6, 0}, eRotation::Top);
    AnchorBehaviour& front = Front(dozer);
    front.CheckTotalTileInPath();
    ASSERT_EQ(front.ListTilesActive.size(), 2u);
    const auto& pass = front.ListTilesActive[0];
    EXPECT_EQ(pass.OnPassOnObjectCar, &rock);
    // The path starts at (1, 0) with index 0, which makes (3, 0) entry 2.
    EXPECT_EQ(pass.Index, 2);
    // The rock is listed although it neither blocks nor stops: passing through still has to be
    // known, so that the rock can be cleared on the way.
    EXPECT_FALSE(pass.IsBlock || pass.IsStop);
    EXPECT_EQ(front.ListTilesActive[1].OnPassOnObjectCar, &car);
    EXPECT_TRUE(front.ListTilesActive[1].IsBlock);
    EXPECT_FALSE(front.IsCarPassTilePath());  // because of the car
    car.ToggleTileStayOn(false);
    // There is no new scan by the test in between, so the pass test has to follow the tiles as
    // they are now and not the list from before.
    EXPECT_TRUE(front.IsCarPassTilePath());
}

TEST_F(OccupancyTest, FireTruckStopsAtAFireFightingPositionThatOtherVehiclesIgnore) {
    Road({0, 0}, {9, 0});
    // A second row with the same layout, so that truck and car each meet a position of their own
    // at the same distance.
    Road({0, 1}, {9, 1});
    auto& truck = Spawn<FireTruckBehavior>("FireTruck", {0, 0}, eRotation::Right);
    auto& car = Spawn("Car", {0, 1}, eRotation::Right);
    Spawn<ObjectCarBehaviour>("PosFireFighting", {5, 0}, eRotation::Right);
    Spawn<ObjectCarBehaviour>("PosFireFighting", {5, 1}, eRotation::Right);
    AnchorBehaviour& truckFront = Front(truck);
    truckFront.CheckTotalTileInPath();
    ASSERT_EQ(truckFront.ListTilesActive.size(), 1u);
    EXPECT_TRUE(truckFront.IsFoundStopPos());
    EXPECT_FALSE(truckFront.IsFoundBlock());
    // A stop is not a block: the route counts as free, though it ends at the position.
    EXPECT_TRUE(truckFront.IsCarPassTilePath());
    EXPECT_TRUE(truck.GetIsStopped());
    AnchorBehaviour& carFront = Front(car);
    carFront.CheckTotalTileInPath();
    // For the car the position is not even listed, unlike the rock on the bulldozer's path.
    EXPECT_TRUE(carFront.ListTilesActive.empty());
}

TEST_F(OccupancyTest, ScanSkipsPedestriansAndRedLights) {
    Road({0, 0}, {9, 0});
    auto& car = Spawn("Car", {0, 0}, eRotation::Right);
    Spawn<ObjectCarBehaviour>("Pedestrian", {3, 0}, eRotation::Top);
    Spawn<TrafficLightBehaviour>("TrafficLight", {5, 0}, eRotation::Right, ePath::Forward,
                                 [](TrafficLightBehaviour& light) { light.PreStep = 1; });
    // Without this the empty list below could also mean that the light was green and its tile
    // free.
    ASSERT_TRUE(TileAt({5, 0})->IsOcuppy) << "a red light stands on its tile";
    AnchorBehaviour& front = Front(car);
    front.CheckTotalTileInPath();
    EXPECT_TRUE(front.ListTilesActive.empty());
    EXPECT_TRUE(front.IsCarPassTilePath());
}

TEST_F(OccupancyTest, EditorSetUpLaysOutAndSnapsTheActor) {
    // Created before the set-up runs, so that its closing message is caught.
    Engine::Testing::LogCapture log;
    Road({0, 0}, {4, 0});
    // Taken straight from the prefab instead of through Spawn, so that Menu_Init alone does the
    // set-up.
    Engine::GameObject* object =
        Engine::Prefabs::Instantiate(scene, "Prefabs/Actors/Car", board->RootGameplay);
    auto& car = *object->GetComponent<CarBehaviour>();
    car.MoveDirection = eRotation::Top;
    car.MovePath = ePath::TurnRight;
    // Off centre inside cell (2, 0); the set-up should pull it to that cell's centre at (2.5,
    // 0.5).
    object->transform().SetPosition({2.2f, 0.9f, 0});
    car.Menu_Init();
    EXPECT_EQ(car.Puzzle, board);
    EXPECT_EQ(object->transform().Position(), Vector3(2.5f, 0.5f, 0));
    // Facing up, the second anchor sits one cell above the actor's origin.
    EXPECT_EQ(Anchors(car)[1]->transform().LocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(car.vsArrowPath->CurrentState(), static_cast<int>(ePath::TurnRight));
    EXPECT_TRUE(log.Mentions("Finish Base Menu Init"));
}
