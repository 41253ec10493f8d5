// A board built and played with nothing above it: no level play, no interface, no record. It
// tells what happens through its signals, and nothing it does makes one of them.
#include <gtest/gtest.h>

#include "BoardTesting.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/Managers/PuzzleCarSignals.h"
#include "game/UserData/UserDataService.h"

using namespace BoardTesting;

namespace {

class BoardAloneTest : public BoardTest {
protected:
    BoardAloneTest() : BoardTest(false) {
        PuzzleCarSignals& signals = PuzzleCarSignals::Get();
        began = signals.MoveBegan.Subscribe([this](ObjectCarBehaviour&) { ++moves; });
        ended = signals.MapEnded.Subscribe([this](bool won) { results.push_back(won); });
    }
    ~BoardAloneTest() override {
        PuzzleCarSignals::Get().MoveBegan.Unsubscribe(began);
        PuzzleCarSignals::Get().MapEnded.Unsubscribe(ended);
    }

    // Taps the actor as the touch router does and lets it come to rest.
    void TapAndSettle(const std::string& name) {
        auto* actor = Actor<CarBehaviour>(name);
        ASSERT_NE(actor, nullptr) << name;
        actor->OnClicked();
        for (int i = 0; i < 600 && actor->Movement && actor->Movement->isMove; ++i)
            Step();
    }

    int moves = 0;
    std::vector<bool> results;
    int began = 0;
    int ended = 0;
};

}  // namespace

TEST_F(BoardAloneTest, PlaysToAWinWithNoManagerAboveIt) {
    camera->transform().SetPosition({0, 0, -30});  // the whole map in view
    PuzzleCarManager& built = Build("helicopter_pick.json");
    ASSERT_TRUE(built.isInit) << built.buildError;
    TapAndSettle("Car(-2, 3, 0)");
    TapAndSettle("Bulldozer(-2, 1, 0)");
    Step(30);

    EXPECT_EQ(Heard("VehicleLeft"),
              (std::vector<std::string>{"Car(-2, 3, 0)", "Bulldozer(-2, 1, 0)"}));
    EXPECT_EQ(results, (std::vector<bool>{true})) << "the win is told once";
    EXPECT_EQ(moves, 0) << "with no one counting, a board's moves are unlimited";
    EXPECT_TRUE(Heard("MapWon").empty()) << "only level play reports the end of a map";
    EXPECT_FALSE(GameplayManager::HasInstance());
    EXPECT_FALSE(GameplayUIManager::HasInstance());
    EXPECT_FALSE(UserDataService::HasInstance());
}
