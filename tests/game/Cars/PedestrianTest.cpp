// Pedestrians: the walk with its waits and the last anchor's lag, occupancy while walking, being
// run over, and what follows: the tutorial that undoes it, or the hit screen's two answers.
#include <gtest/gtest.h>

#include <any>

#include "ActorBoard.h"
#include "framework/GUI/GUIManager.h"
#include "framework/GUI/GUIName.h"
#include "game/Cars/Pedestrian/HitPerdestrianScreenData.h"
#include "game/Cars/Pedestrian/PedestrianAnchorBehaviour.h"
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"
#include "game/Cars/Pedestrian/PedestrianMovement.h"
#include "game/Cars/Pedestrian/PedestrianRenderer.h"
#include "game/Managers/GameConfigManager.h"
#include "support/StubScreens.h"

namespace ActorTesting {
namespace {

using Corvane::GUI::GUIManager;
using Corvane::GUI::GUIName;

class PedestrianTest : public ActorBoard {
protected:
    PedestrianBehaviour& Walker(Vector3Int cell, eRotation facing, int steps = 1) {
        return Spawn<PedestrianBehaviour>("Pedestrian", cell, facing, ePath::Forward,
                                          [steps](PedestrianBehaviour& p) { p.TotalStep = steps; });
    }
    static PedestrianAnchorBehaviour& Anchor(PedestrianBehaviour& p, size_t i) {
        return *dynamic_cast<PedestrianAnchorBehaviour*>(Anchors(p).at(i));
    }
    static float X(PedestrianBehaviour& p, size_t i) {
        return Anchor(p, i).transform().Position().x;
    }
    // Seconds stepped until done holds; -1 when it did not within limit.
    float SecondsUntil(const std::function<bool()>& done, float limit) {
        int frames = 0;
        for (; frames < static_cast<int>(limit / kStep); ++frames) {
            if (done()) return static_cast<float>(frames) * kStep;
            Frames(1);
        }
        return done() ? static_cast<float>(frames) * kStep : -1.0f;
    }

    // A pedestrian on (3, 0) walking up to (3, 1), caught on its way back with its first anchor
    // home and its last anchor held on the far cell, as during the lag after a turnaround.
    PedestrianBehaviour& CaughtInTheLag() {
        Road({0, 0}, {9, 0});
        Road({0, 1}, {9, 1});
        PedestrianBehaviour& p = Walker({3, 0}, eRotation::Top);
        EXPECT_GT(SecondsUntil([&] { return Anchor(p, 1).countdown > 0.0f; }, 6.0f), 0.0f);
        Anchor(p, 1).countdown = 100.0f;
        EXPECT_GT(SecondsUntil([&] { return Anchor(p, 0).IndexTilePath < 0; }, 2.0f), 0.0f);
        return p;
    }
    // A car from the left on row, tapped; steps until it has run the pedestrian over.
    CarBehaviour& RunOver(int row) {
        CarBehaviour& car = Spawn("Car", {0, row}, eRotation::Right);
        car.OnClicked();
        EXPECT_TRUE(RunUntil([&] { return Count("PedestrianHit") == 1; }, 2.0f));
        return car;
    }
};

TEST_F(PedestrianTest, OneStepWalksOneCellOutAndBackWithItsWaits) {
    Road({0, 0}, {1, 0});
    PedestrianBehaviour& p = Walker({0, 0}, eRotation::Right);
    ASSERT_EQ(Cells(Anchor(p, 0)), (std::vector<Vector3Int>{{0, 0}}));
    EXPECT_TRUE(Occupies(TileAt({0, 0}), p));

    EXPECT_NEAR(SecondsUntil([&] { return X(p, 0) > 0.5f; }, 3.0f), 1.0f, 3 * kStep);
    EXPECT_EQ(X(p, 1), X(p, 0)) << "both anchors set off together the first time";
    EXPECT_NEAR(SecondsUntil([&] { return !p.Movement->isMove; }, 3.0f), 1.0f / 1.4f, 3 * kStep);
    EXPECT_NEAR(X(p, 1), 1.5f, 0.05f);
    EXPECT_TRUE(Occupies(TileAt({1, 0}), p));
    EXPECT_FALSE(Occupies(TileAt({0, 0}), p));

    const float end = X(p, 0);
    EXPECT_NEAR(SecondsUntil([&] { return p.Movement->isMove; }, 4.0f), 2.5f, 2 * kStep);
    EXPECT_TRUE(RunUntil([&] { return X(p, 0) < end; }, 3 * kStep))
        << "the first anchor turns back at once";
    EXPECT_EQ(X(p, 1), end) << "the last anchor lags";
    // While the anchors stand on different tiles, both list the pedestrian.
    const float home = SecondsUntil([&] { return X(p, 0) < 1.0f; }, 1.0f);
    ASSERT_GT(home, 0.0f);
    EXPECT_EQ(X(p, 1), end);
    EXPECT_TRUE(Occupies(TileAt({0, 0}), p));
    EXPECT_TRUE(Occupies(TileAt({1, 0}), p));
    EXPECT_NEAR(home + SecondsUntil([&] { return X(p, 1) < end; }, 1.0f), 0.4f, 2 * kStep);

    // Home again, a stand of 2.5 s, then out again.
    ASSERT_GT(SecondsUntil([&] { return !p.Movement->isMove; }, 2.0f), 0.0f);
    EXPECT_NEAR(X(p, 0), 0.5f, 0.05f);
    EXPECT_NEAR(SecondsUntil([&] { return p.Movement->isMove; }, 4.0f), 2.5f, 2 * kStep);
    EXPECT_TRUE(RunUntil([&] { return X(p, 0) > 0.6f; }, 0.2f)) << "and out again";
}

TEST_F(PedestrianTest, AWalkOverCellsWithoutRoadOccupiesOnlyTheRoad) {
    Road({0, 0}, {0, 0});
    PedestrianBehaviour& p = Walker({0, 0}, eRotation::Right, 2);
    ASSERT_EQ(Cells(Anchor(p, 0)), (std::vector<Vector3Int>{{0, 0}, {1, 0}}));
    ASSERT_GT(SecondsUntil([&] { return X(p, 0) > 2.2f; }, 4.0f), 0.0f);
    EXPECT_FALSE(Occupies(TileAt({0, 0}), p));
    // A car passing the road cell while the pedestrian is off it does not hit it.
    Road({-6, 0}, {-1, 0});
    CarBehaviour& car = Spawn("Car", {-6, 0}, eRotation::Right);
    car.OnClicked();
    ASSERT_TRUE(RunUntil([&] { return Front(car).transform().Position().x > 1.0f; }, 1.5f));
    EXPECT_EQ(Count("PedestrianHit"), 0);
    EXPECT_FALSE(p.isFinish);
}

class PedestrianLagTest : public PedestrianTest, public ::testing::WithParamInterface<int> {};

TEST_P(PedestrianLagTest, ACarReachingEitherTileRunsItOver) {
    PedestrianBehaviour& p = CaughtInTheLag();
    ASSERT_TRUE(Occupies(TileAt({3, 0}), p));
    ASSERT_TRUE(Occupies(TileAt({3, 1}), p));
    CarBehaviour& car = RunOver(GetParam());
    EXPECT_TRUE(p.isFinish);
    EXPECT_FALSE(car.Movement->isMove) << "the car halts on the spot";
    EXPECT_EQ(Count("Sound", "sfx_pedestrian_scream"), 1);
    EXPECT_FALSE(Occupies(TileAt({3, 0}), p));
    EXPECT_FALSE(Occupies(TileAt({3, 1}), p));
    Frames(2);
    EXPECT_EQ(dynamic_cast<PedestrianRenderer*>(p.Renderer)->curAnimDefine,
              PedestrianRenderer::AnimDefine::Dead);
    // Thrown one cell the car's way.
    Frames(12);
    EXPECT_NEAR(X(p, 0), 4.5f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(BothTiles, PedestrianLagTest, ::testing::Values(0, 1));

class PedestrianHitTest : public PedestrianTest {
protected:
    void SetUp() override {
        PedestrianTest::SetUp();
        Engine::Testing::InstallStubScreens();
    }
    static bool Showed(int gui) { return GUIManager::Instance()->IsShowed(gui); }
    static HitPerdestrianScreenData Choice() {
        const auto& params =
            GUIManager::Instance()->LastParameters(GUIName::GUI_HitPerdestrianScreenHandler);
        return params.empty() ? HitPerdestrianScreenData{}
                              : std::any_cast<HitPerdestrianScreenData>(params.front());
    }
    // After a revive: the car is back on its start with its move spent, the pedestrian
    // walking again from its own cell.
    void ExpectUndone(CarBehaviour& car, PedestrianBehaviour& p, int row) {
        EXPECT_TRUE(RunUntil([&] { return !p.isFinish && p.Movement->isMove; }, 2.0f));
        EXPECT_NEAR(Anchor(p, 0).transform().Position().y, 0.5f, 0.1f);
        EXPECT_TRUE(RunUntil([&] { return !car.Movement->isMove; }, 5.0f));
        EXPECT_EQ(Front(car).transform().Position(),
                  Vector3(1.5f, static_cast<float>(row) + 0.5f, 0));
        EXPECT_EQ(gameplay.CurrentMoves, 9) << "the move stays spent";
        EXPECT_EQ(Count("MoveSpent"), 1);
    }
};

TEST_F(PedestrianHitTest, TheScreenOffersAReviveOrGivingUp) {
    PedestrianBehaviour& p = CaughtInTheLag();
    CarBehaviour& car = RunOver(0);
    Frames(static_cast<int>(0.45f / kStep));
    EXPECT_FALSE(Showed(GUIName::GUI_HitPerdestrianScreenHandler)) << "after half a second";
    Frames(6);
    ASSERT_TRUE(Showed(GUIName::GUI_HitPerdestrianScreenHandler));
    HitPerdestrianScreenData choice = Choice();
    ASSERT_TRUE(choice.OnClickReject && choice.OnClickRevice);
    choice.OnClickReject();
    Frames(180);
    EXPECT_TRUE(p.isFinish) << "declined: it stays dead";
    EXPECT_FALSE(car.Movement->isMove) << "declined: the car stays halted";
    EXPECT_EQ(Count("PedestrianHit"), 1);

    choice.OnClickRevice();
    ExpectUndone(car, p, 0);
}

TEST_F(PedestrianHitTest, ATutorialEntryShowsTheTutorialAndUndoesTheAccident) {
    GameConfigManager::Create(scene).TutorialConfig.ListTutorialConfig = {
        {1, 0, "Car"}, {2, 0, "Pedestrian"}, {1, 0, "Pedestrian"}};
    PedestrianBehaviour& p = CaughtInTheLag();
    CarBehaviour& car = RunOver(1);
    Frames(static_cast<int>(0.55f / kStep));
    ASSERT_TRUE(Showed(GUIName::GUI_TutorialPopupHandler));
    const auto& params = GUIManager::Instance()->LastParameters(GUIName::GUI_TutorialPopupHandler);
    ASSERT_FALSE(params.empty());
    EXPECT_EQ(std::any_cast<TutorialPopupData>(params.front()).Index, 2);
    EXPECT_FALSE(Showed(GUIName::GUI_HitPerdestrianScreenHandler)) << "no ad is asked for";
    ExpectUndone(car, p, 1);
}

// Run over on its start cell before its first step: the start wait must not get it up again
// to walk its crossing, dead, into a second car.
TEST_F(PedestrianHitTest, APedestrianHitDuringItsStartWaitStaysDown) {
    Road({0, 0}, {9, 0});
    Road({0, 1}, {9, 1});
    PedestrianBehaviour& p = Walker({3, 0}, eRotation::Top);
    CarBehaviour& second = Spawn("Car", {0, 1}, eRotation::Right);
    const double start = scene.Clock().gameTime;
    RunOver(0);
    ASSERT_LT(scene.Clock().gameTime - start, PedestrianMovement::kStartWait) << "not in the wait";
    ASSERT_TRUE(RunUntil([] { return Showed(GUIName::GUI_HitPerdestrianScreenHandler); }, 1.0f));
    Choice().OnClickReject();

    Frames(static_cast<int>(1.0f / kStep));  // the wait is over, and the walk would be on (3, 1)
    EXPECT_FALSE(p.Movement->isMove) << "it got up again";
    second.OnClicked();
    Frames(static_cast<int>(3.0f / kStep));
    EXPECT_EQ(Count("PedestrianHit"), 1);
}

}  // namespace
}  // namespace ActorTesting
