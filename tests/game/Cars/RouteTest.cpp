// Vehicle routes built from the road layout and the route shape: turns into the first side
// road of four cells, U-shapes, dead ends, anchor roles and re-initialisation.
#include <gtest/gtest.h>

#include "ActorBoard.h"
#include "game/Cars/Car/CarAnchorBehaviour.h"
#include "game/Cars/Common/StepActorBehaviour.h"
#include "support/LogCapture.h"

using namespace ActorTesting;
using TypeAnchor = AnchorBehaviour::TypeAnchor;

namespace {

class RouteTest : public ActorBoard {
protected:
    // Cells from a to b inclusive, in order.
    static std::vector<Vector3Int> Run(Vector3Int a, Vector3Int b) {
        std::vector<Vector3Int> cells;
        Vector3Int d{(b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y)};
        for (Vector3Int c = a;; c = c + d) {
            cells.push_back(c);
            if (c == b) break;
        }
        return cells;
    }
    static std::vector<Vector3Int> Join(std::vector<std::vector<Vector3Int>> runs) {
        std::vector<Vector3Int> all;
        for (auto& run : runs) {
            // Consecutive runs share their corner cell.
            size_t skip = !all.empty() && !run.empty() && all.back() == run.front() ? 1 : 0;
            all.insert(all.end(), run.begin() + static_cast<long>(skip), run.end());
        }
        return all;
    }
};

}  // namespace

TEST_F(RouteTest, TurnsIntoTheFirstSideRoadOfFourCells) {
    Road({0, 0}, {12, 0});
    Road({4, 1}, {4, 3});  // three cells: too short to turn into
    Road({8, 1}, {8, 5});  // five cells
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right, ePath::TurnLeft);

    auto anchors = Anchors(car);
    ASSERT_EQ(anchors.size(), 2u);
    auto expectedFront = Join({Run({1, 0}, {8, 0}), Run({8, 0}, {8, 5})});
    EXPECT_EQ(Cells(*anchors[1]), expectedFront);
    // The rear anchor turns on the same cell: one straight step before its first attempt.
    EXPECT_EQ(Cells(*anchors[0]), Join({Run({0, 0}, {8, 0}), Run({8, 0}, {8, 5})}));
    // Each entry says how the anchor leaves it; the turning cell already points up.
    const auto& path = anchors[1]->ListTilePath;
    EXPECT_EQ(path[6].Rotation, eRotation::Right);  // (7, 0)
    EXPECT_EQ(path[7].Rotation, eRotation::Top);    // (8, 0)
    EXPECT_EQ(path.back().Rotation, eRotation::Top);
    EXPECT_EQ(path[0].Tile, TileAt({1, 0}));
}

TEST_F(RouteTest, UShapeRunsAlongTheSideRoadAndTurnsTheSameWayAgain) {
    Road({0, 0}, {10, 0});
    Road({6, 1}, {6, 5});
    Road({5, 5}, {0, 5});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right, ePath::TurnUShapeLeft);
    EXPECT_EQ(Cells(Front(car)),
              Join({Run({1, 0}, {6, 0}), Run({6, 0}, {6, 5}), Run({6, 5}, {0, 5})}));
}

TEST_F(RouteTest, RightTurnsMirrorLeftTurns) {
    Road({0, 5}, {8, 5});
    Road({5, 4}, {5, 0});
    CarBehaviour& car = Spawn("Car", {0, 5}, eRotation::Right, ePath::TurnRight);
    EXPECT_EQ(Cells(Front(car)), Join({Run({1, 5}, {5, 5}), Run({5, 5}, {5, 0})}));
}

TEST_F(RouteTest, ShapesWithMoreTurnsThanTheRoadAllowsEndStraight) {
    Road({0, 0}, {6, 0});
    for (ePath shape : {ePath::Forward, ePath::TurnLeft, ePath::TurnUShapeRight}) {
        CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right, shape);
        EXPECT_EQ(Cells(Front(car)), Run({1, 0}, {6, 0})) << ObjectCarBehaviour::PathName(shape);
        car.ToggleTileStayOn(false);  // the next one stands on the same cells
    }
}

TEST_F(RouteTest, NotWalkableTilesEndTheRoute) {
    Road({0, 0}, {6, 0});
    TileAt({4, 0})->IsWalkable = false;
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    EXPECT_EQ(Cells(Front(car)), Run({1, 0}, {3, 0}));
}

TEST_F(RouteTest, AnActorOffTheRoadKeepsAStartEntryWithoutTile) {
    Road({2, 0}, {6, 0});
    CarBehaviour& car = Spawn("Car", {-3, 0}, eRotation::Right);
    const auto& path = Front(car).ListTilePath;
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0].TileInGrid, Vector3Int(-2, 0));
    EXPECT_EQ(path[0].Tile, nullptr);
}

TEST_F(RouteTest, AnchorsGetTheirRolesByPlaceInTheList) {
    Road({0, 0}, {8, 0});
    struct Case {
        const char* kind;
        std::vector<TypeAnchor> roles;
    };
    const Case cases[] = {
        {"Obstacle", {TypeAnchor::First}},
        {"Car", {TypeAnchor::First, TypeAnchor::Last}},
        {"Container", {TypeAnchor::First, TypeAnchor::Middle, TypeAnchor::Last}},
    };
    int x = 0;
    for (const Case& c : cases) {
        ObjectCarBehaviour& actor = Spawn<ObjectCarBehaviour>(c.kind, {x, 0}, eRotation::Right);
        std::vector<TypeAnchor> roles;
        for (AnchorBehaviour* anchor : Anchors(actor))
            roles.push_back(anchor->typeAnchor);
        EXPECT_EQ(roles, c.roles) << c.kind;
        // Laid out one cell apart along the facing, each registered on its own cell.
        for (size_t i = 0; i < roles.size(); ++i)
            EXPECT_TRUE(Occupies(TileAt({x + static_cast<int>(i), 0}), actor)) << c.kind << i;
        x += static_cast<int>(roles.size());
    }
}

TEST_F(RouteTest, AnchorsLineUpAlongTheFacing) {
    Road({0, -4}, {0, 4});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Bottom);
    EXPECT_EQ(Cells(*Anchors(car)[0]).front(), Vector3Int(0, 0));
    EXPECT_EQ(Cells(Front(car)).front(), Vector3Int(0, -1));
    EXPECT_EQ(Cells(Front(car)).back(), Vector3Int(0, -4));
}

TEST_F(RouteTest, ReinitialisationKeepsTheRouteUntilTheVehicleHasFinished) {
    Road({0, 0}, {6, 0});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::Right);
    auto& front = static_cast<CarAnchorBehaviour&>(Front(car));
    auto route = Cells(front);
    Road({7, 0}, {9, 0});  // the road grows; a kept route does not see it

    car.StartCoroutine(car.IInit(board));
    Frames(2);
    EXPECT_EQ(Cells(front), route);

    front.OnFinishMove();
    EXPECT_FALSE(front.isInit);
    car.StartCoroutine(car.IInit(board));
    Frames(2);
    EXPECT_EQ(Cells(front), Run({1, 0}, {9, 0}));
}

TEST_F(RouteTest, NextCellRuleNeedsFourRoadCellsForATurn) {
    Road({0, 0}, {0, 3});
    Road({1, 0}, {1, 2});
    CarBehaviour& car = Spawn("Car", {5, 5}, eRotation::Right);  // off the road: only a probe
    AnchorBehaviour& anchor = Front(car);
    struct Case {
        Vector3Int from;
        eRotation rotation;
        bool isTurn;
        bool expected;
        Vector3Int next;
    };
    const Case cases[] = {
        {{0, -1}, eRotation::Top, true, true, {0, 0}},        // (0,0)…(0,3): four cells
        {{1, -1}, eRotation::Top, true, false, {1, -1}},      // three cells only
        {{1, -1}, eRotation::Top, false, true, {1, 0}},       // one step is enough
        {{0, 3}, eRotation::Top, false, false, {0, 3}},       // the road ends
        {{5, 5}, eRotation::TopRight, false, false, {5, 5}},  // no diagonal steps
    };
    for (const Case& c : cases) {
        Vector3Int next{9, 9};
        EXPECT_EQ(anchor.GetNextTile(c.from, c.rotation, c.isTurn, true, next), c.expected)
            << c.from;
        EXPECT_EQ(next, c.next) << c.from;
    }
}

TEST_F(RouteTest, ImpossibleFacingsAndStepCountsAreLoggedAndStayOnTheirCell) {
    Engine::Testing::LogCapture log;
    Road({0, 0}, {6, 6});  // the diagonal front anchor stands on road: no endless route
    Road({0, 0}, {6, 0});
    CarBehaviour& car = Spawn("Car", {0, 0}, eRotation::TopRight);
    EXPECT_EQ(Front(car).ListTilePath.size(), 1u);
    EXPECT_TRUE(log.Mentions("cannot face TopRight"));
    auto& rock = Spawn<StepActorBehaviour>("Obstacle", {4, 0}, eRotation::Right, ePath::Forward,
                                           [](StepActorBehaviour& r) { r.TotalStep = 0; });
    EXPECT_EQ(Anchors(rock)[0]->ListTilePath.size(), 1u);
    EXPECT_TRUE(log.Mentions("a path of 0 cells"));
}
