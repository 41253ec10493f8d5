// The templates' looks: every template builds and shows meshes only where it should, models
// stay inside the cells they stand on, the burning house shows the right parts per state, and
// the road dressing marks streets, exits, pads and crossings; each city theme colours its own
// ground and buildings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Grid/Tilemap.h"
#include "engine/Visual/MeshRenderer.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Board/BoardTesting.h"
#include "game/Board/MapCodes.h"
#include "game/Cars/ActorBoard.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Cars/Decorate/DecorateBehaviour.h"
#include "game/Cars/Decorate/DecorateRendererBurning.h"
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Prefabs/MapThemes.h"
#include "game/Prefabs/Palette.h"
#include "game/Prefabs/RoadDressing.h"

using Engine::GameObject;
using Engine::Vector3;
using Engine::Vector3Int;

namespace {

// Walks the whole subtree and lets IsVisible decide what counts, so hidden parts of a template add
// nothing. Zero therefore means that nothing under the object is drawn, not that it has no meshes.
int VisibleMeshes(GameObject& object) {
    int n = 0;
    for (auto* mesh : object.GetComponentsInChildren<Engine::MeshRenderer>(true))
        n += mesh->IsVisible() ? 1 : 0;
    return n;
}

// Adds nothing to ActorBoard; it gives these tests a suite name of their own. The scene, the
// board, Road and Spawn come from the base.
class TemplatesTest : public ActorTesting::ActorBoard {};

}  // namespace

// A template that fails to build ends the test, since its pointer is used next, while one that
// draws nothing is reported and the loop goes on to the others.
TEST_F(TemplatesTest, EveryTemplateBuildsAndOnlyTheBoardItselfDrawsNothing) {
    const char* drawn[] = {"Prefabs/Actors/Car",           "Prefabs/Actors/Bulldozer",
                           "Prefabs/Actors/Obstacle",      "Prefabs/Actors/Pedestrian",
                           "Prefabs/Actors/TrafficLight",  "Prefabs/Actors/Helicopter",
                           "Prefabs/Actors/FireTruck",     "Prefabs/Actors/PosFireFighting",
                           "Prefabs/Actors/Container",     "Prefabs/Tiles/Road",
                           "Prefabs/Tiles/HeliPad",        "Prefabs/Effects/PointerHand",
                           "Prefabs/Effects/AnimMoney",    "Prefabs/Effects/AnimMinusTurn",
                           "Prefabs/Decorations/HouseRed", "Prefabs/Decorations/HouseBlue",
                           "Prefabs/Decorations/Tree",     "Prefabs/Decorations/Shop",
                           "Prefabs/Decorations/Park",     "Prefabs/Decorations/BurningHouse"};
    for (const char* name : drawn) {
        // The objects pile up in the scene during the loop. That does no harm, because the count
        // starts at the new object and not at the scene.
        GameObject* object = Engine::Prefabs::Instantiate(scene, name, board->RootGameplay);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_GT(VisibleMeshes(*object), 0) << name;
    }
    // The map's effects (hint bubble, pointer hand, hit flash) wait hidden: an empty map
    // draws nothing at all.
    GameObject* map = Engine::Prefabs::Instantiate(scene, "Prefabs/Maps/mapGenerate");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(VisibleMeshes(*map), 0);
}

// Runs over MapThemes::Count(), so an added theme is tested without a change here. The map is
// built from the name MapTemplate gives and must carry the name Variant gives for the same theme.
TEST_F(TemplatesTest, EachCityThemeDrawsTheGroundAndTheBuildingsInItsOwnColours) {
    const std::string kMap = "Prefabs/Maps/mapGenerate";
    for (int theme = 0; theme < MapThemes::Count(); ++theme) {
        const Palette::CityTheme& colors = MapThemes::Get(theme);
        SCOPED_TRACE(colors.name);
        GameObject* map = Engine::Prefabs::Instantiate(scene, MapThemes::MapTemplate(kMap, theme));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->Name(), MapThemes::Variant(kMap, theme));
        // The first theme keeps the backdrop; the others lay their own ground under the map.
        GameObject* ground = map->Find("RootMap/Ground");
        // Comparing two booleans checks both directions: theme 0 must have no Ground node, and
        // theme 1 or higher must have one. The check does not stop the test, so the colour is read
        // only behind the null test that follows.
        EXPECT_EQ(ground != nullptr, theme > 0);
        if (ground) {
            EXPECT_EQ(ground->GetComponent<Engine::MeshRenderer>()->color, colors.ground);
        }
        auto* themed = map->GetComponent<PuzzleCarManager>();
        ASSERT_NE(themed, nullptr);
        // An empty list would let the loop below pass without looking at a single building.
        ASSERT_FALSE(themed->decorations.empty());
        for (const DecorationEntry& entry : themed->decorations) {
            GameObject* decoration = Engine::Prefabs::Instantiate(scene, entry.prefab);
            ASSERT_NE(decoration, nullptr) << entry.prefab;
            // Each entry's prefab has to build, but colours are compared for this tile only. The
            // paths Lawn and House/RoofN belong to the template, so renaming those parts there
            // means changing them here.
            if (entry.tileID == 20) {  // the red house
                EXPECT_EQ(decoration->Find("Lawn")->GetComponent<Engine::MeshRenderer>()->color,
                          colors.lawn);
                EXPECT_EQ(
                    decoration->Find("House/RoofN")->GetComponent<Engine::MeshRenderer>()->color,
                    colors.roofRed);
            }
        }
    }
}

// The map's list and Board::kDecorationCodes are compared index by index, so they must agree in
// order as well as in content. A new code needs its entry at the same position in both.
TEST_F(TemplatesTest, TheMapPlacesADecorationForEveryCodeTheModelKnowsAndNoOther) {
    GameObject* map = Engine::Prefabs::Instantiate(scene, "Prefabs/Maps/mapGenerate");
    ASSERT_NE(map, nullptr);
    const auto& placed = map->GetComponent<PuzzleCarManager>()->decorations;
    // Sizes have to match before the loop, which uses one index for both lists and would otherwise
    // read past the end of a shorter code table.
    ASSERT_EQ(placed.size(), std::size(Board::kDecorationCodes));
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].tileID, Board::kDecorationCodes[i].tileID);
        // The fire is the burning house's template, and only its.
        bool burning = placed[i].prefab.find("Burning") != std::string::npos;
        // Checked both ways: a fire code with another prefab fails, and so does a prefab with
        // "Burning" in its path on a code that is no fire. The match is on part of the path, not
        // the whole of it.
        EXPECT_EQ(burning, Board::kDecorationCodes[i].isFire) << placed[i].prefab;
    }
}

// For each actor, builds a box from the cells of its anchors and requires the corners of the
// model's meshes to lie in it. The cases use all four facings between them, so the turning of
// models is exercised too.
TEST_F(TemplatesTest, ModelsStayInsideTheCellsTheirAnchorsStandOn) {
    struct Case {
        const char* kind;
        ActorTesting::eRotation facing;
    };
    const Case cases[] = {{"Car", ActorTesting::eRotation::Right},
                          {"Bulldozer", ActorTesting::eRotation::Top},
                          {"FireTruck", ActorTesting::eRotation::Left},
                          {"Container", ActorTesting::eRotation::Bottom},
                          {"Obstacle", ActorTesting::eRotation::Right},
                          {"TrafficLight", ActorTesting::eRotation::Top}};
    // The streets cross at the origin, where each case spawns, so horizontal and vertical facings
    // both have road before and behind them.
    Road({-6, 0, 0}, {6, 0, 0});
    Road({0, -6, 0}, {0, 6, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto& actor = Spawn<ObjectCarBehaviour>(c.kind, {0, 0, 0}, c.facing);
        ASSERT_NE(actor.Movement, nullptr);
        // The cells under the anchors, as a box in the board plane.
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        // An anchor marks the centre of a cell, hence half a unit to each side. Anchors at (0, 0)
        // and (1, 0) would give x from -0.5 to 1.5 and y from -0.5 to 0.5. With no anchors the box
        // stays inside out and every corner fails.
        for (AnchorBehaviour* anchor : actor.Movement->ListAnchors) {
            Vector3 p = anchor->transform().Position();
            lo[0] = std::min(lo[0], p.x - 0.5f), hi[0] = std::max(hi[0], p.x + 0.5f);
            lo[1] = std::min(lo[1], p.y - 0.5f), hi[1] = std::max(hi[1], p.y + 0.5f);
        }
        // Lets a face that lies right on a cell's edge pass: with an edge at 0.5, a corner at 0.52
        // is the limit.
        const float slack = 0.02f;
        GameObject& model = *actor.Renderer->Model;
        for (auto* mesh : model.GetComponentsInChildren<Engine::MeshRenderer>()) {
            // A mesh may be turned against the board, so its half size is taken to the eight
            // corners first and each corner is moved to world space. The extremes of a turned box
            // are at its corners. Height, the z value, is not limited.
            Engine::Transform::Frame frame = mesh->transform().WorldFrame();
            Vector3 h = mesh->size * 0.5f;
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f})
                    for (float sz : {-1.0f, 1.0f}) {
                        Vector3 corner = frame.Apply({sx * h.x, sy * h.y, sz * h.z});
                        EXPECT_TRUE(corner.x >= lo[0] - slack && corner.x <= hi[0] + slack &&
                                    corner.y >= lo[1] - slack && corner.y <= hi[1] + slack)
                            << mesh->gameObject().Name() << " pokes out at (" << corner.x << ", "
                            << corner.y << ")";
                    }
        }
        actor.gameObject().SetActive(false);  // out of the next case's way
        // The next case spawns on the same cell, so the anchors are also told that their move is
        // over, besides the actor being switched off.
        for (AnchorBehaviour* anchor : actor.Movement->ListAnchors)
            anchor->OnFinishMove();
    }
}

TEST_F(TemplatesTest, TheBurningHouseShowsOnePictureOfTheFirePerState) {
    GameObject* house = Engine::Prefabs::Instantiate(scene, "Prefabs/Decorations/BurningHouse",
                                                     board->RootGameplay);
    ASSERT_NE(house, nullptr);
    auto* fire = DecorateRendererBurning::Of(*house->GetComponent<DecorateBehaviour>());
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(fire->state, nullptr);
    // Pins the number of states, so adding or removing one fails here and points to the table
    // below.
    ASSERT_EQ(fire->state->StateCount(), 5);
    // Each flag is the expected visibility of one part, in the order of the checks in the loop:
    // House, Flames, SmallFlames, Steam, Ruins, Soot.
    struct Case {
        int state;
        bool standing, flames, dying, steam, ruins, soot;
    };
    const Case cases[] = {
        {DecorateRendererBurning::Burning, true, true, false, false, false, false},
        {DecorateRendererBurning::Exploded, false, false, false, false, true, false},
        {DecorateRendererBurning::PuttingOut, true, false, true, true, false, true},
        {DecorateRendererBurning::Out, true, false, false, false, false, true},
    };
    // Asks for the state in the hierarchy, so a part under a hidden parent counts as hidden. A
    // missing part returns false but also reports a failure; otherwise a renamed part would pass
    // wherever false is expected.
    auto shown = [&](const char* path) {
        GameObject* part = house->Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part && part->ActiveInHierarchy();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // One house goes through the states in turn, so a part left on by the state before is
        // caught: Ruins, shown for Exploded, must be gone again for PuttingOut.
        fire->state->SetState(c.state, true);
        EXPECT_EQ(shown("House"), c.standing);
        EXPECT_EQ(shown("Burning/Flames"), c.flames);
        EXPECT_EQ(shown("Burning/SmallFlames"), c.dying);
        EXPECT_EQ(shown("Burning/Steam"), c.steam);
        EXPECT_EQ(shown("Burning/Ruins"), c.ruins);
        EXPECT_EQ(shown("Burning/Soot"), c.soot);
    }
}

namespace {

// A plus of streets, x −3…3 along y 0 and y −2…2 along x 0, a pad north of (2, 0), and a
// pedestrian crossing at x −2.
class RoadDressingTest : public BoardTesting::BoardTest {
protected:
    // Paints the tiles straight onto the built board and leaves the dressing to the tests, which
    // either call Dress or step the scene.
    void SetUp() override {
        Build("");
        ASSERT_TRUE(board->isInit);
        Engine::Tilemap& road = *board->TileRoad;
        // Both loops set (0, 0), which gives 7 + 5 - 1 = 11 street cells and one junction with
        // street on all four sides.
        for (int x = -3; x <= 3; ++x)
            road.SetTile({x, 0, 0}, &board->roadTile);
        for (int y = -2; y <= 2; ++y)
            road.SetTile({0, y, 0}, &board->roadTile);
        road.SetTile({2, 1, 0}, &board->padTile);
        // The walker is wired by hand: its movement, its anchor and its place in the board's
        // pedestrian list are what make its path known to the board.
        walker =
            Engine::Prefabs::Instantiate(scene, "Prefabs/Actors/Pedestrian", board->RootGameplay)
                ->GetComponent<PedestrianBehaviour>();
        AnchorBehaviour* anchor = walker->gameObject().GetComponentInChildren<AnchorBehaviour>();
        // The path runs from (-2, 1) down to (-2, -1). Only its middle cell, (-2, 0), is street,
        // so that is where the crossing is expected.
        for (int y = 1; y >= -1; --y)
            anchor->ListTilePath.push_back({{-2, y, 0}, nullptr, Corvane::eRotation::Bottom});
        walker->Movement = walker->GetComponent<BehaviourMovement>();
        walker->Movement->ListAnchors = {anchor};
        board->ListPedestrians = {walker};
        dressing = board->GetComponent<RoadDressing>();
        ASSERT_NE(dressing, nullptr);
    }
    // Live marks of that name on the tile at cell.
    int Marks(Vector3Int cell, const std::string& name) const {
        // A missing tile or marks node gives 0, the same as a node without that mark, so an
        // expected 0 also fits a tile that was never dressed.
        GameObject* tile = board->TileRoad->GetInstantiatedObject(cell);
        GameObject* marks =
            tile ? tile->Find(std::string("Visual/") + RoadDressing::kMarks) : nullptr;
        if (!marks) return 0;
        int n = 0;
        for (int i = 0; i < marks->ChildCount(); ++i)
            n += marks->GetChild(i)->Name() == name ? 1 : 0;
        return n;
    }
    int LiveMarkNodes(Vector3Int cell) const {
        // Counts the containers, not the marks in them, to show whether a second dressing stacked
        // up on the first. Destroyed nodes may still be listed as children, so they are left out.
        // The cell must hold a tile.
        GameObject* look = board->TileRoad->GetInstantiatedObject(cell)->Find("Visual");
        int n = 0;
        for (int i = 0; i < look->ChildCount(); ++i) {
            GameObject* child = look->GetChild(i);
            n += child->Name() == RoadDressing::kMarks && !child->IsDestroyed() ? 1 : 0;
        }
        return n;
    }

    PedestrianBehaviour* walker = nullptr;
    RoadDressing* dressing = nullptr;
};

}  // namespace

TEST_F(RoadDressingTest, StreetsJunctionsExitsPadsAndCrossingsEachGetTheirMarks) {
    dressing->Dress();
    struct Case {
        Vector3Int cell;
        int lane, kerbs, aprons, zebra;
    };
    // At (-1, 0) the sides without street are north and south, hence two kerbs. At (-3, 0) the
    // west side is open as well, yet the kerbs stay at two, because the way off the map gets an
    // apron.
    const Case cases[] = {
        {{-1, 0, 0}, 1, 2, 0, 0},  // a straight street: dash and kerbs on both sides
        {{0, 0, 0}, 0, 0, 0, 0},   // the junction stays plain
        {{-3, 0, 0}, 1, 2, 1, 0},  // leaves the map to the west
        {{0, 2, 0}, 1, 2, 1, 0},   // leaves the map to the north
        {{2, 0, 0}, 1, 2, 0, 0},   // the pad beside it is not street: kerb on that side
        {{-2, 0, 0}, 0, 2, 0, 4},  // the pedestrian's crossing: zebra instead of the dash
        {{3, 0, 0}, 1, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell.x) + ", " + std::to_string(c.cell.y));
        EXPECT_EQ(Marks(c.cell, "LaneMark"), c.lane);
        EXPECT_EQ(Marks(c.cell, "Kerb"), c.kerbs);
        EXPECT_EQ(Marks(c.cell, "Apron"), c.aprons);
        EXPECT_EQ(Marks(c.cell, "Zebra"), c.zebra);
    }
    // The pad keeps its own look.
    EXPECT_EQ(board->TileRoad->GetInstantiatedObject({2, 1, 0})->Find("Visual/Marks"), nullptr);
}

TEST_F(RoadDressingTest, TheBoardIsDressedWhenItsBuildFinishesAndAgainAfterARebuild) {
    // SetUp leaves the flag true, so it has to drop before the first frame, or the board would
    // already count as finished.
    board->isInit = false;
    Step();
    EXPECT_EQ(LiveMarkNodes({-1, 0, 0}), 0) << "nothing before the build finishes";
    board->isInit = true;
    Step();
    EXPECT_EQ(Marks({-1, 0, 0}, "LaneMark"), 1);
    // A frame must pass with the flag down. Setting it to false and back to true between two
    // frames would leave no change to notice.
    board->isInit = false;
    Step();
    board->isInit = true;
    scene.Step(BoardTesting::kFrame);
    EXPECT_EQ(LiveMarkNodes({-1, 0, 0}), 1) << "the old marks go, one set stays";
    EXPECT_EQ(Marks({-1, 0, 0}, "LaneMark"), 1);
}
