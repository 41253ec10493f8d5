// The level-play, interface, audio and player-record seams the board talks to: move spending,
// the end of a map, touches, sounds with their throttle and ambient loops, the x3 flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/NullAudioBackend.h"
#include "engine/Core/Scene.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameplayManager.h"
#include "game/Painters/ClickableGameObject.h"
#include "game/UserData/UserDataService.h"
#include "support/LogCapture.h"
#include "support/Managers.h"

namespace {

// Fixture that records every game event from construction to destruction. The tests drive the
// managers directly and then compare what was reported, in order, through the helpers below.
class SeamsTest : public ::testing::Test {
protected:
    SeamsTest() {
        // The handler captures this, so the subscription must end before the fixture does. The id
        // is kept for the destructor, whose body runs while heard is still alive.
        id = GameEvents::Subscribe([this](const GameEvent& e) { heard.push_back(e); });
    }
    ~SeamsTest() override { GameEvents::Unsubscribe(id); }

    // Order and repeats are kept, so comparing the result with a list also proves that nothing was
    // reported twice.
    std::vector<std::string> Names(const std::string& event) const {
        std::vector<std::string> out;
        for (const GameEvent& e : heard) {
            if (e.event == event) out.push_back(e.name);
        }
        return out;
    }
    std::vector<int> MovesSpent() const {
        std::vector<int> out;
        for (const GameEvent& e : heard) {
            // An event without a move count becomes -99, which no expected list holds, so it fails
            // the comparison and cannot pass for 0.
            if (e.event == "MoveSpent") out.push_back(e.moves.value_or(-99));
        }
        return out;
    }

    Engine::Testing::LogCapture log;
    Engine::Scene scene;
    std::vector<GameEvent> heard;
    int id = 0;
};

}  // namespace

TEST_F(SeamsTest, MovesAreSpentOnlyWhilePlayingAndNeverBelowZero) {
    GameplayManager& play = GameplayManager::Create(scene);
    auto& ui = GameplayUIManager::Create(scene);  // the interface the moves are shown on
    play.CurrentMoves = 2;
    play.OnUpdateMove(1, false);  // still loading
    EXPECT_EQ(play.CurrentMoves, 2);
    play.Status = GameStatus::Play;
    play.OnUpdateMove(1, false);
    // Of the spends made in play only this one passes true, and the punch count checked below is
    // 1.
    play.OnUpdateMove(1, true);
    play.OnUpdateMove(1, false);  // none left: stays at 0
    EXPECT_EQ(play.CurrentMoves, 0);
    // Three calls in play give two events: each carries the moves left after the spend (2 to 1, 1
    // to 0), and a spend at 0 reports nothing.
    EXPECT_EQ(MovesSpent(), (std::vector<int>{1, 0}));
    EXPECT_EQ(ui.TxtTurn, "Turn: 0");
    EXPECT_EQ(ui.punchCount, 1);
    play.CurrentMoves = -1;  // unlimited reaching the spend becomes 0
    play.OnUpdateMove(1, false);
    EXPECT_EQ(play.CurrentMoves, 0);
    // Handing the interface a negative count directly still shows 0.
    ui.UpdateMoves(-1, false);
    EXPECT_EQ(ui.TxtTurn, "Turn: 0");
}

TEST_F(SeamsTest, AMapEndsOnceAndSwitchesTouchesOff) {
    // The touch router has to exist before the map ends, or there would be no block to check
    // afterwards.
    ClickableGameObject& touches =
        Engine::Testing::MakeManagers<UserDataService, ClickableGameObject>(scene);
    GameplayManager& play = GameplayManager::Create(scene);
    play.Status = GameStatus::Play;
    play.SetEndGame(true);
    play.SetEndGame(false);
    EXPECT_EQ(play.Status, GameStatus::End);
    EXPECT_TRUE(play.ResultGameplay);
    // Wins and losses are counted together, so a loss reported by the second SetEndGame would make
    // this 2.
    auto ends = std::count_if(heard.begin(), heard.end(), [](const GameEvent& e) {
        return e.event == "MapWon" || e.event == "MapLost";
    });
    EXPECT_EQ(ends, 1);  // the second call changes nothing
    EXPECT_EQ(heard[0].event, "MapWon");
    EXPECT_TRUE(touches.IsBlockInput);
    play.ToggleClickable(true, false, false, true);
    EXPECT_FALSE(touches.IsBlockInput);
}

TEST_F(SeamsTest, SoundsAreReportedPlayedAndThrottled) {
    AudioController& audio = AudioController::Create(scene);
    audio.PlaySFX("sfx_car_impact");
    audio.PlaySFX("no_such_sound");
    EXPECT_TRUE(log.Mentions("PlaySFX is null:: no_such_sound"));
    // A throttled sound requested every 0.3 s with a 0.5 s delay plays once.
    for (int i = 0; i < 6; ++i) {
        // The requests come 18 frames, or 0.3 s, apart over 1.8 s. If the 0.5 s ran from the last
        // sound played, the request at 0.6 s would sound again. A single report means that the
        // refused requests extend the wait too.
        audio.PlaySFX("carhorn", 1.0f, false, 0.5f);
        for (int f = 0; f < 18; ++f)
            scene.Step(1.0f / 60);
    }
    // Two requests with the flag set and one with it cleared must add up to one report in the list
    // below.
    audio.isPlayMinusTurnSound = true;
    audio.PlaySFX("sfx_trafficswitch");
    audio.PlaySFX("sfx_trafficswitch");
    audio.isPlayMinusTurnSound = false;
    audio.PlaySFX("sfx_trafficswitch");
    // Requests are reported even without a clip (nothing is heard then).
    EXPECT_EQ(Names("Sound"), (std::vector<std::string>{"sfx_car_impact", "no_such_sound",
                                                        "carhorn", "sfx_trafficswitch"}));
    scene.Step(1.0f / 60);
    auto* recorder = scene.GetSystem<Engine::AudioSystem>().Recorder();
    // Stops the test here when there is no recorder, because the next line dereferences it.
    ASSERT_NE(recorder, nullptr);
    EXPECT_NE(recorder->LastPlay("sfx_car_impact"), nullptr);
    EXPECT_TRUE(audio.IsSoundFxPlaying("sfx_trafficswitch"));
}

TEST_F(SeamsTest, LoopsAreNotRestartedAndAmbientChannelsKeepTheirClip) {
    AudioController& audio = AudioController::Create(scene);
    audio.PlaySFX("sfx_helicopter_ready", 1.0f, true, 0);
    // A loop that is already running is not reported again: the name appears once in the list
    // below.
    audio.PlaySFX("sfx_helicopter_ready", 1.0f, true, 0);
    audio.PlayBgEnviromentSound("Ambient_city", 1.0f);
    audio.PlayBgEnviromentSound("Ambient_city", 0.5f);  // same clip: only the volume
    audio.PlayBgEnviromentSound("Ambient_fire", 1.0f);  // another clip plays: nothing
    EXPECT_EQ(Names("Sound"), (std::vector<std::string>{"sfx_helicopter_ready", "Ambient_city"}));
    // 0.5 comes from the repeated city request. Had the fire request been taken, the volume would
    // be 1 and the list would have a third name.
    EXPECT_FLOAT_EQ(audio.pBgSound->Volume(), 0.5f);
    audio.StopSFX();
    EXPECT_FALSE(audio.pRushAudio->IsPlaying());
    // Haptics go out as the same "Sound" event, told apart by their name.
    audio.PlayHaptic(Engine::HapticType::Selection);
    EXPECT_EQ(Names("Sound").back(), "haptic_selection");
}
