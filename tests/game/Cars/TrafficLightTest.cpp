// Traffic lights: the phase timeline, one move per red light crossed, one switch sound for
// lights turning green together, and a timer that stands still while the game is paused.
#include <gtest/gtest.h>

#include "ActorBoard.h"
#include "engine/Core/Time.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"
#include "game/Cars/TrafficLight/TrafficLightRenderer.h"
#include "game/Managers/AudioController.h"

using namespace ActorTesting;

namespace {

// Runs traffic lights on a small board that is advanced frame by frame. The tests lay a road,
// spawn lights on its cells, run frames, and then read the phase from the light's front or count
// recorded events such as sounds and crossings. The start value given to a light picks its first
// phase: 0 begins green and 1 begins red. The time scale is shared state, so the fixture restores
// it after each test.
class TrafficLightTest : public ActorBoard {
protected:
    ~TrafficLightTest() override { Engine::Time::SetTimeScale(1.0f); }

    TrafficLightBehaviour& Light(Vector3Int cell, int preStep) {
        return Spawn<TrafficLightBehaviour>(
            "TrafficLight", cell, eRotation::Right, ePath::Forward,
            [preStep](TrafficLightBehaviour& light) { light.PreStep = preStep; });
    }
    // The front's path index carries the phase: odd is red, even is green.
    static bool Red(TrafficLightBehaviour& light) { return Front(light).IndexTilePath % 2 == 1; }
};

}  // namespace

// The switches fall at 1, 5.5, 10 and 14.5 seconds, and a pair of checks stands a tenth of a
// second to either side of each.
TEST_F(TrafficLightTest, PreStepZeroIsGreenForOneSecondThenAlternatesEveryFourAndAHalf) {
    Road({0, 0}, {0, 0});
    TrafficLightBehaviour& light = Light({0, 0}, 0);
    TileBehaviour& tile = *TileAt({0, 0});
    // Seconds after the initialisation, each well inside its phase.
    const struct {
        float at;
        bool red;
    } checks[] = {{0.0f, false}, {0.9f, false}, {1.1f, true},  {5.4f, true},  {5.6f, false},
                  {9.9f, false}, {10.1f, true}, {14.4f, true}, {14.6f, false}};
    int done = 0;
    for (const auto& c : checks) {
        // Frames are counted from the start and only the difference is run, so rounding does not
        // add up: 0.9 is frame 54 and 1.1 is frame 66, which runs 12 more.
        int frame = static_cast<int>(c.at * 60.0f + 0.5f);
        Frames(frame - done);
        done = frame;
        EXPECT_EQ(Red(light), c.red) << c.at;
        EXPECT_EQ(Occupies(&tile, light), c.red) << c.at;
    }
}

TEST_F(TrafficLightTest, EachRedLightCrossedCostsOneMoveBeyondTheTapHoweverLongTheFrontStaysOnIt) {
    const struct {
        std::vector<int> lights;  // cells of red lights on the route
        int moves;
    } cases[] = {{{}, 0}, {{3}, 1}, {{3, 6}, 2}};
    Road({0, 10}, {0, 10});
    Spawn("Car", {0, 10}, eRotation::Right);  // parked, so no leaving car ends the level
    int row = 0;
    for (const auto& c : cases) {
        Road({0, row}, {12, row});
        auto& car = Spawn("Car", {0, row}, eRotation::Right);
        for (int x : c.lights)
            Light({x, row}, 1);
        // With 20 moves left the baseline is 19; a route with two red lights must then end at 17,
        // a difference of 2.
        const int before = gameplay.CurrentMoves - 1;  // the tap's own move
        car.OnClicked();
        ASSERT_TRUE(RunUntil([&] { return car.isFinish; }, 3.0f)) << row;
        EXPECT_EQ(before - gameplay.CurrentMoves, c.moves) << row;
        row += 2;
    }
    // The three routes hold 0 + 1 + 2 lights, so each light reports a single crossing.
    EXPECT_EQ(Count("LightCrossed"), 3);
}

TEST_F(TrafficLightTest, ThreeLightsTurningGreenTogetherPlayTheSwitchSoundOnce) {
    Road({0, 0}, {2, 0});
    std::vector<TrafficLightBehaviour*> lights;
    for (int x = 0; x < 3; ++x)
        lights.push_back(&Light({x, 0}, 1));
    for (TrafficLightBehaviour* light : lights)
        ASSERT_TRUE(Red(*light));
    // About 1.17 seconds, enough for a light that starts red to turn green.
    Frames(70);
    for (TrafficLightBehaviour* light : lights)
        EXPECT_FALSE(Red(*light));
    EXPECT_EQ(Count("Sound", "sfx_trafficswitch"), 1);
}

TEST_F(TrafficLightTest, SwitchOutsidePlayChangesTheLookButIsSilent) {
    Road({0, 0}, {0, 0});
    TrafficLightBehaviour& light = Light({0, 0}, 1);
    auto* renderer = static_cast<TrafficLightRenderer*>(light.Renderer);
    ASSERT_NE(renderer->vsState, nullptr);
    AudioController* audio = AudioController::Instance();
    ASSERT_NE(audio, nullptr);
    gameplay.Status = GameStatus::End;
    // Cleared first, so that a switch which sets it would show.
    audio->isPlayMinusTurnSound = false;
    Frames(70);
    EXPECT_EQ(renderer->vsState->CurrentState(), 0);
    EXPECT_EQ(Count("Sound", "sfx_trafficswitch"), 0);
    EXPECT_FALSE(audio->isPlayMinusTurnSound);
}

TEST_F(TrafficLightTest, PausedLightsKeepPhaseAndRemainingTime) {
    Road({0, 0}, {0, 0});
    TrafficLightBehaviour& light = Light({0, 0}, 0);
    Frames(30);  // half a second left until red
    const float left = light.TimerSetupMove;
    Engine::Time::SetTimeScale(0.0f);
    Frames(600);
    EXPECT_FALSE(Red(light));
    EXPECT_FLOAT_EQ(light.TimerSetupMove, left);
    Engine::Time::SetTimeScale(1.0f);
    // 30 + 27 = 57 running frames stop just short of the switch at 60; the next 6 reach 63 and
    // pass it.
    Frames(27);
    EXPECT_FALSE(Red(light));
    Frames(6);
    EXPECT_TRUE(Red(light));
}
