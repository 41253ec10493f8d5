// Container trucks: three cells long, hit by the front anchor, the rear anchor's early turn, and
// an arrow at one height.
#include <gtest/gtest.h>

#include "ActorBoard.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Cars/Container/ContainerBehavior.h"

using namespace ActorTesting;

namespace {

using ContainerTest = ActorBoard;

float DistanceXY(Vector3 a, Vector3 b) {
    return Engine::Vector3(a.x - b.x, a.y - b.y, 0.0f).Magnitude();
}

}  // namespace

TEST_F(ContainerTest, FacingRightCoversThreeCellsAndHitsACarTwoCellsAhead) {
    Road({0, 0}, {10, 0});
    auto& truck = Spawn<ContainerBehavior>("Container", {0, 0}, eRotation::Right);
    auto& car = Spawn("Car", {5, 0}, eRotation::Left);
    ASSERT_EQ(Anchors(truck).size(), 3u);
    for (int x = 0; x < 3; ++x)
        EXPECT_TRUE(Occupies(TileAt({x, 0}), truck)) << x;
    EXPECT_FALSE(Occupies(TileAt({3, 0}), truck));

    truck.OnClicked();
    ASSERT_TRUE(RunUntil([&] { return Count("Bump") == 1; }, 2.0f));
    const GameEvent* bump = nullptr;
    for (const GameEvent& e : events)
        if (e.event == "Bump") bump = &e;
    EXPECT_EQ(bump->actor, car.gameObject().Name());
    EXPECT_EQ(bump->name, truck.gameObject().Name());
    // Two cells of driving: the front stands on the cell just before the car.
    Vector3 cellFour = board->TileRoad->CellToWorld({4, 0}) + Vector3(0.5f, 0.5f);
    EXPECT_LT(DistanceXY(Front(truck).transform().Position(), cellFour), 0.6f);
}

TEST_F(ContainerTest, ArrowHeightIgnoresCarSizeWhileACarsFollowsIt) {
    Road({0, 0}, {0, 12});
    int column = 0;
    for (float carSize : {0.6f, 1.0f, 1.4f}) {
        board->Config.CarSize = carSize;
        auto& truck = Spawn<ContainerBehavior>("Container", {0, column}, eRotation::Right);
        auto& car = Spawn("Car", {0, column + 1}, eRotation::Right);
        column += 2;
        ASSERT_NE(truck.vsArrowPath, nullptr);
        ASSERT_NE(car.vsArrowPath, nullptr);
        Vector3 arrow = truck.vsArrowPath->transform().LocalPosition();
        EXPECT_NEAR(arrow.x, 0.0f, 1e-5f) << carSize;
        EXPECT_NEAR(arrow.y, 1.1f, 1e-5f) << carSize;
        EXPECT_NEAR(arrow.z, -0.2f, 1e-5f) << carSize;
        EXPECT_NEAR(car.vsArrowPath->transform().LocalPosition().y, carSize + car.ArrorOffset(),
                    1e-5f)
            << carSize;
    }
}

TEST_F(ContainerTest, RearAnchorTriesItsFirstTurnFromTheMiddleAnchorsCell) {
    Road({0, 0}, {12, 0});
    Road({1, 1}, {1, 4});  // a side road of four cells beside the middle anchor's start
    auto& truck = Spawn<ContainerBehavior>("Container", {0, 0}, eRotation::Right, ePath::TurnLeft);
    auto anchors = Anchors(truck);
    ASSERT_EQ(anchors.size(), 3u);
    const std::vector<Vector3Int> rear{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
    EXPECT_EQ(Cells(*anchors[0]), rear);
    for (size_t i = 1; i < 3; ++i)
        for (const Vector3Int& cell : Cells(*anchors[i]))
            EXPECT_EQ(cell.y, 0) << "anchor " << i;  // too far on to take that side road
}
