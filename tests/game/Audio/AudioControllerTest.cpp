// AudioController: music fades (on real time), forced music, ambient loops under the music
// switch, the effect throttle, the traffic-switch mute, the loop channel, every switch and the
// three vibrations, checked through the recording backend.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Audio/AudioClips.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/Haptics.h"
#include "engine/Audio/NullAudioBackend.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "game/Managers/AudioController.h"
#include "game/Managers/GameEvents.h"
#include "game/UserData/UserDataService.h"
#include "support/LogCapture.h"
#include "support/Managers.h"

namespace {

// The step length behind Seconds, which turns a duration into frames with the same 60. Change both
// together, or every wait in these tests gets a different real length.
constexpr float kFrame = 1.0f / 60;

// Each test gets a fresh scene and controller and moves time by hand. What the controller asks for
// is read from its public channels, what reached the backend from recorder, and what was announced
// to the game from sounds, so one request can be checked at all three ends.
class AudioControllerTest : public ::testing::Test {
protected:
    // The order matters: the managers must exist before the record is fetched through
    // UserDataService::Instance(), and the vibration records are static, so those of an earlier
    // test are dropped first.
    AudioControllerTest() {
        Engine::Haptics::ClearRecords();
        Engine::Testing::MakeManagers<UserDataService>(scene);
        audio = &AudioController::Create(scene);
        record = UserDataService::Instance()->Record();
        recorder = scene.GetSystem<Engine::AudioSystem>().Recorder();
        // The callback captures this, so the destructor has to unsubscribe it before the fixture's
        // members go away.
        id = GameEvents::Subscribe([this](const GameEvent& e) {
            if (e.event == "Sound") sounds.push_back(e.name);
        });
    }
    ~AudioControllerTest() override {
        GameEvents::Unsubscribe(id);
        // The time scale is global. A test that pauses the game, even one that ends early on a
        // failed ASSERT, would otherwise leave it at zero for the next test.
        Engine::Time::SetTimeScale(1.0f);
        Engine::Haptics::ClearRecords();
    }

    // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under an integer
    // loses none: 0.25 s is 15 frames, 0.55 s is 33.
    void Seconds(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            scene.Step(kFrame);
    }
    // Plays of a clip the backend has seen so far.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& play : recorder->Plays())
            n += play.clip == clip ? 1 : 0;
        return n;
    }
    // A channel without a clip gives an empty name, so a comparison fails with a readable message
    // instead of dereferencing null.
    static std::string ClipOf(const Engine::AudioSource* channel) {
        return channel->clip ? channel->clip->name : "";
    }

    // Declared before the scene, so it is built first and destroyed last and spans the scene's
    // whole life.
    Engine::Testing::LogCapture log;
    Engine::Scene scene;
    // These three pointers are borrowed; the fixture never deletes what they point to.
    AudioController* audio = nullptr;
    UserData* record = nullptr;
    Engine::NullAudioBackend* recorder = nullptr;
    std::vector<std::string> sounds;
    int id = 0;
};

}  // namespace

TEST_F(AudioControllerTest, ClipsCarryTheLengthsOfTheGeneratedFiles) {
    ASSERT_NE(audio->GetAudioClip("bgm"), nullptr);
    EXPECT_GE(audio->GetAudioClip("bgm")->length, 30.0f);
    EXPECT_NEAR(audio->GetAudioClip("sfx_trafficswitch")->length, 0.12f, 0.01f);
    EXPECT_EQ(audio->GetAudioClip("no_such_sound"), nullptr);
    // Checked after the unknown name was looked up, so it also shows that a failed lookup does not
    // write this message.
    EXPECT_FALSE(log.Mentions("has no file"));
}

TEST_F(AudioControllerTest, MusicFadesInFromSilenceOverHalfASecond) {
    audio->PlayBgMusic("bgm", 0.6f);
    ASSERT_TRUE(audio->pMusic->IsPlaying());
    EXPECT_EQ(ClipOf(audio->pMusic), "bgm");
    EXPECT_TRUE(audio->pMusic->loop);
    EXPECT_FLOAT_EQ(audio->pMusic->Volume(), 0.0f);
    // Halfway through the half-second fade: 0.6 * 0.25 / 0.5 = 0.3. One frame moves the volume by
    // 0.02, so the tolerance allows about two frames of drift.
    Seconds(0.25f);
    EXPECT_NEAR(audio->pMusic->Volume(), 0.3f, 0.05f);
    // 0.55 s in all, past the end of the fade, so the target can be compared exactly.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(audio->pMusic->Volume(), 0.6f);
    EXPECT_EQ(sounds, std::vector<std::string>{"bgm"});

    // The same clip again: no restart and no new volume.
    audio->PlayBgMusic("bgm", 1.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(audio->pMusic->Volume(), 0.6f);
    EXPECT_EQ(Plays("bgm"), 1);
}

TEST_F(AudioControllerTest, AnotherClipFollowsTheFadeOutAndFadesInOverAFifth) {
    // Forced, so the old clip is at full volume at once and the fade-out starts from a known 1.0.
    audio->ForcePlayBgMusic("bgm", 1.0f);
    audio->PlayBgMusic("win", 0.8f);
    // Half of the one-second fade-out: the old clip is still on the channel, at about 0.5.
    Seconds(0.5f);
    EXPECT_EQ(ClipOf(audio->pMusic), "bgm");
    EXPECT_NEAR(audio->pMusic->Volume(), 0.5f, 0.05f);
    Seconds(0.55f);  // the fade-out is over: the new clip starts silent
    EXPECT_EQ(ClipOf(audio->pMusic), "win");
    EXPECT_LT(audio->pMusic->Volume(), 0.8f);
    // 1.25 s in all: one second of fade-out and 0.2 s of fade-in are both over.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(audio->pMusic->Volume(), 0.8f);
    EXPECT_FALSE(recorder->IsSounding("bgm"));
    EXPECT_TRUE(recorder->IsSounding("win"));
}

TEST_F(AudioControllerTest, StopFadesOverOneSecondInRealTimeThenCallsBack) {
    audio->ForcePlayBgMusic("bgm", 1.0f);
    Engine::Time::SetTimeScale(0.0f);  // the game is paused; the fade goes on
    int called = 0;
    audio->StopBgMusic([&] { ++called; });
    Seconds(0.5f);
    EXPECT_TRUE(audio->pMusic->IsPlaying());
    EXPECT_NEAR(audio->pMusic->Volume(), 0.5f, 0.05f);
    // The callback belongs to the end of the fade, not to the request.
    EXPECT_EQ(called, 0);
    Seconds(0.55f);
    EXPECT_FALSE(audio->pMusic->IsPlaying());
    EXPECT_FALSE(recorder->IsSounding("bgm"));
    EXPECT_EQ(called, 1);

    audio->StopBgMusic([&] { ++called; });  // nothing plays: at once
    EXPECT_EQ(called, 2);
}

TEST_F(AudioControllerTest, MusicAskedForWhileFadingOutStaysOn) {
    audio->ForcePlayBgMusic("bgm", 1.0f);
    audio->StopBgMusic();
    Seconds(0.5f);
    audio->PlayBgMusic("bgm", 0.6f);
    // Longer than the half second left of the fade-out and a half-second fade-in together, so a
    // stop that was still pending would have ended the music by now.
    Seconds(1.5f);
    EXPECT_TRUE(audio->pMusic->IsPlaying());
    EXPECT_FLOAT_EQ(audio->pMusic->Volume(), 0.6f);
}

TEST_F(AudioControllerTest, ForcedMusicSkipsAndCancelsTheFades) {
    audio->PlayBgMusic("bgm", 0.6f);
    audio->ForcePlayBgMusic("bgm", 0.9f);  // restarts at once, the fade-in cancelled
    EXPECT_FLOAT_EQ(audio->pMusic->Volume(), 0.9f);
    // Outlasts the half-second fade-in, which would have pulled the volume back to 0.6 had it kept
    // running.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(audio->pMusic->Volume(), 0.9f);
    // One play from each request: unlike PlayBgMusic, the forced call restarts a clip that is
    // already playing.
    EXPECT_EQ(Plays("bgm"), 2);

    audio->StopBgMusic();
    audio->ForcePauseBgMusic();  // the fade-out is cancelled with it
    EXPECT_TRUE(audio->pMusic->IsPaused());
    // Longer than the one-second fade-out, so the resume comes after the moment that fade would
    // have ended.
    Seconds(1.2f);
    audio->ResumeBgMusic();
    EXPECT_TRUE(audio->pMusic->IsPlaying());
    EXPECT_TRUE(recorder->IsSounding("bgm"));

    audio->ForceStopBgMusic();
    EXPECT_FALSE(audio->pMusic->IsPlaying());
    EXPECT_FALSE(recorder->IsSounding("bgm"));
    audio->ResumeBgMusic();  // after an ad: plays the channel's clip again
    EXPECT_TRUE(audio->pMusic->IsPlaying());
}

TEST_F(AudioControllerTest, AmbientLoopsStartSilentWithMusicOffAndTurningOnRaisesThem) {
    // With the switch off the two kinds of sound differ: the ambient loops start at volume 0 so
    // that they can be raised later, while both music requests start nothing.
    record->EnableMusic = false;
    audio->PlayBgEnviromentSound("Ambient_city", 1.0f);
    audio->PlayBgHouseBurnSound("Ambient_fire", 1.0f);
    audio->PlayBgMusic("bgm", 0.6f);
    audio->ForcePlayBgMusic("bgm", 0.6f);
    ASSERT_TRUE(audio->pBgSound->IsPlaying());
    ASSERT_TRUE(audio->pBgHouseBurnSound->IsPlaying());
    EXPECT_FLOAT_EQ(audio->pBgSound->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->pBgHouseBurnSound->Volume(), 0.0f);
    EXPECT_FALSE(audio->pMusic->IsPlaying());

    record->EnableMusic = true;
    // The loops are at full volume without a single frame passing; the music is checked only after
    // 0.6 s, which leaves room for a half-second fade-in.
    audio->TurnOn_AllBGMusic();
    EXPECT_FLOAT_EQ(audio->pBgSound->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->pBgHouseBurnSound->Volume(), 1.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(audio->pMusic->Volume(), 0.6f);
    // Reads the backend's voice rather than the channel: the voice that started silent must itself
    // have been raised.
    EXPECT_FLOAT_EQ(recorder->VoiceVolume(recorder->LastPlay("Ambient_city")->voice), 1.0f);

    // Music off in a level: the music stops at once, the loops go quiet but keep playing.
    record->EnableMusic = false;
    audio->TurnOFF_AllBGMusic();
    EXPECT_FALSE(audio->pMusic->IsPlaying());
    EXPECT_TRUE(audio->pBgSound->IsPlaying());
    EXPECT_FLOAT_EQ(audio->pBgSound->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->pBgHouseBurnSound->Volume(), 0.0f);
    audio->CheckTurnOnBgEnviromentSound("Ambient_city", 1.0f);  // still off: stays quiet
    EXPECT_FLOAT_EQ(audio->pBgSound->Volume(), 0.0f);
    // Still the first play: switching off, on and off again changed only the loop's volume and
    // never restarted it.
    EXPECT_EQ(Plays("Ambient_city"), 1);
}

TEST_F(AudioControllerTest, AmbientChannelsKeepTheirClipUntilStopped) {
    audio->PlayBgEnviromentSound("Ambient_city", 1.0f);
    audio->PlayBgEnviromentSound("Ambient_fire", 1.0f);  // another clip plays: nothing
    EXPECT_EQ(ClipOf(audio->pBgSound), "Ambient_city");
    audio->StopBgEnviromentSound();
    EXPECT_FALSE(audio->pBgSound->IsPlaying());
    audio->PlayBgEnviromentSound("Ambient_fire", 0.5f);
    EXPECT_EQ(ClipOf(audio->pBgSound), "Ambient_fire");
    EXPECT_FLOAT_EQ(audio->pBgSound->Volume(), 0.5f);
}

TEST_F(AudioControllerTest, ThrottledEffectPlaysOnceWhileRequestsKeepComingThenAgain) {
    // Each refused request starts the quiet time anew. Requests come at 0, 0.3, 0.6 s and so on up
    // to 1.5 s; a quiet time counted from the last play would let those at 0.6 and 1.2 s through
    // and give three plays.
    for (int i = 0; i < 6; ++i) {  // every 0.3 s, with a 0.5 s quiet time
        audio->PlaySFX("carhorn", 1.0f, false, 0.5f);
        Seconds(0.3f);
    }
    EXPECT_EQ(Plays("carhorn"), 1);
    Seconds(0.3f);  // 0.6 s since the last request: quiet over
    audio->PlaySFX("carhorn", 1.0f, false, 0.5f);
    EXPECT_EQ(Plays("carhorn"), 2);
    // Throttled requests announce no Sound event either: seven requests, two events.
    EXPECT_EQ(sounds, (std::vector<std::string>{"carhorn", "carhorn"}));
}

TEST_F(AudioControllerTest, TrafficSwitchIsMutedWhileTheMinusTurnSoundIsSet) {
    audio->isPlayMinusTurnSound = true;
    audio->PlaySFX("sfx_trafficswitch");
    audio->PlaySFX("sfx_trafficswitch");
    audio->PlaySFX("ting");  // only the switch sound is muted
    EXPECT_EQ(Plays("sfx_trafficswitch"), 0);
    EXPECT_EQ(Plays("ting"), 1);
    audio->isPlayMinusTurnSound = false;
    // The two muted requests leave nothing behind that would hold this one back.
    audio->PlaySFX("sfx_trafficswitch");
    EXPECT_EQ(Plays("sfx_trafficswitch"), 1);
}

TEST_F(AudioControllerTest, TheLoopChannelReplacesAnotherLoopButNeverRestartsItsOwn) {
    audio->PlaySFX("sfx_car_run", 0.7f, true);
    audio->PlaySFX("sfx_car_run", 0.7f, true);
    // The second request for the loop that is already running is ignored, so it does not jump back
    // to its start.
    EXPECT_EQ(Plays("sfx_car_run"), 1);
    audio->PlaySFX("sfx_helicopter_ready", 1.0f, true);
    EXPECT_EQ(ClipOf(audio->pRushAudio), "sfx_helicopter_ready");
    EXPECT_TRUE(audio->pRushAudio->loop);
    EXPECT_FALSE(recorder->IsSounding("sfx_car_run"));
    EXPECT_TRUE(recorder->IsSounding("sfx_helicopter_ready"));
    audio->StopSFX();
    EXPECT_FALSE(recorder->IsSounding("sfx_helicopter_ready"));

    // A loop name without a clip is logged and leaves the loop channel silent.
    audio->PlaySFX("no_such_loop", 1.0f, true);
    EXPECT_TRUE(log.Mentions("PlaySFX is null:: no_such_loop"));
    EXPECT_FALSE(audio->pRushAudio->IsPlaying());
}

TEST_F(AudioControllerTest, OneShotsOverlapEachAtItsOwnVolume) {
    audio->PlaySFX("sfx_car_impact", 0.4f);
    audio->PlaySFX("ting", 1.0f);
    EXPECT_TRUE(recorder->IsSounding("sfx_car_impact"));
    EXPECT_FLOAT_EQ(recorder->LastPlay("sfx_car_impact")->volume, 0.4f);
    EXPECT_FLOAT_EQ(recorder->LastPlay("ting")->volume, 1.0f);
    // One sounding name in the list is enough: ting plays, carhorn does not.
    EXPECT_TRUE(audio->IsSoundFxPlayings({"carhorn", "ting"}));
    EXPECT_FALSE(audio->IsSoundFxPlayings({"carhorn", "win"}));
    Seconds(0.6f);  // ting is 0.5 s, the impact 0.55 s
    EXPECT_FALSE(audio->IsSoundFxPlayings({"ting", "sfx_car_impact"}));
}

TEST_F(AudioControllerTest, DelayedEffectPlaysAfterItsGameTimeDelay) {
    audio->PlaySFXWithDelay("sfx_cash_done", 1.0f, false, 0.5f);
    audio->PlaySFXWithDelay("sfx_cash_done", 1.0f, false, 0.55f);  // not throttled
    // Before both delays; the next wait reaches 0.7 s, past both, and two requests only 0.05 s
    // apart must each give a play.
    Seconds(0.4f);
    EXPECT_EQ(Plays("sfx_cash_done"), 0);
    Seconds(0.3f);
    EXPECT_EQ(Plays("sfx_cash_done"), 2);
}

TEST_F(AudioControllerTest, FireAlarmStartsOnceAndTurnsOffQuietly) {
    audio->PlaySFXWarningBurnSound("sfx_danger_arlam", 1.0f);
    audio->PlaySFXWarningBurnSound("sfx_danger_arlam", 0.3f);  // already on: nothing
    EXPECT_EQ(Plays("sfx_danger_arlam"), 1);
    // The ignored second request did not apply its 0.3 either.
    EXPECT_FLOAT_EQ(audio->pSFX_WarningBurn->Volume(), 1.0f);
    audio->TurnOFF_SFXWarningBurnSound();
    EXPECT_TRUE(audio->pSFX_WarningBurn->IsPlaying());
    EXPECT_FLOAT_EQ(audio->pSFX_WarningBurn->Volume(), 0.0f);
    // The alarm never stopped, so turning it on raises the running channel to the volume given
    // here.
    audio->TurnOn_SFXWarningBurnSound("sfx_danger_arlam", 0.8f);
    EXPECT_FLOAT_EQ(audio->pSFX_WarningBurn->Volume(), 0.8f);
}

TEST_F(AudioControllerTest, StopAllEndsEveryChannelAndFadesTheMusic) {
    audio->ForcePlayBgMusic("bgm", 1.0f);
    audio->PlayBgEnviromentSound("Ambient_city", 1.0f);
    audio->PlayBgHouseBurnSound("Ambient_fire", 1.0f);
    audio->PlaySFXWarningBurnSound("sfx_danger_arlam", 1.0f);
    audio->PlaySFX("sfx_helicopter_ready", 1.0f, true);
    audio->StopAll();
    for (auto* channel :
         {audio->pBgSound, audio->pBgHouseBurnSound, audio->pSFX_WarningBurn, audio->pRushAudio})
        EXPECT_FALSE(channel->IsPlaying());
    EXPECT_TRUE(audio->pMusic->IsPlaying());  // fading
    // Only the music needs this wait, for its one-second fade; the other four channels had stopped
    // within the call.
    Seconds(1.05f);
    EXPECT_FALSE(audio->pMusic->IsPlaying());
    // Counts voices in the backend, so one left sounding outside the checked channels would show
    // up too.
    EXPECT_EQ(recorder->ActiveVoiceCount(), 0);
}

TEST_F(AudioControllerTest, EachSwitchOffSilencesItsGroup) {
    struct Case {
        const char* what;
        // A pointer to member lets one loop flip a different switch for each row.
        bool UserData::*flag;
        std::function<void(AudioController&)> request;
        const char* clip;
    };
    // Each request runs twice, with its switch off and then on, so a new row needs a request that
    // gives exactly one play of its clip when allowed.
    const std::vector<Case> cases = {
        {"music", &UserData::EnableMusic, [](AudioController& a) { a.PlayBgMusic("bgm", 1); },
         "bgm"},
        {"resume", &UserData::EnableMusic, [](AudioController& a) { a.ResumeBgMusic(); }, "bgm"},
        {"one-shot", &UserData::EnableSound, [](AudioController& a) { a.PlaySFX("ting"); }, "ting"},
        {"loop", &UserData::EnableSound,
         [](AudioController& a) { a.PlaySFX("sfx_car_run", 1, true); }, "sfx_car_run"},
        {"delayed", &UserData::EnableSound,
         [](AudioController& a) { a.PlaySFXWithDelay("win", 1, false, 0.1f); }, "win"},
        {"alarm", &UserData::EnableSound,
         [](AudioController& a) { a.PlaySFXWarningBurnSound("sfx_danger_arlam", 1); },
         "sfx_danger_arlam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio->ForcePlayBgMusic("bgm", 1.0f);  // something for resume to find
        audio->ForceStopBgMusic();
        // Drops the play made by the forced music above; without it the two bgm rows would not
        // count from zero.
        recorder->Clear();
        record->*c.flag = false;
        c.request(*audio);
        // Long enough for the 0.1 s delayed effect to have played if the switch did not hold it
        // back.
        Seconds(0.2f);
        EXPECT_EQ(Plays(c.clip), 0);
        record->*c.flag = true;
        c.request(*audio);
        Seconds(0.2f);
        EXPECT_EQ(Plays(c.clip), 1);
        audio->StopAll();
        // Outlasts the music fade that StopAll begins, so the next row starts with the music
        // channel stopped.
        Seconds(1.1f);
    }
}

TEST_F(AudioControllerTest, VibrationsOfEachKindOnlyWhenSwitchedOn) {
    audio->InitHaptic();
    audio->HapticSelection();
    audio->HapticTouchWall();
    std::vector<Engine::HapticType> kinds;
    for (const auto& r : Engine::Haptics::Records())
        kinds.push_back(r.type);
    EXPECT_EQ(kinds, (std::vector<Engine::HapticType>{Engine::HapticType::LightImpact,
                                                      Engine::HapticType::Selection,
                                                      Engine::HapticType::HeavyImpact}));
    // Vibrations are announced as Sound events as well, under names of their own.
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"haptic_light", "haptic_selection", "haptic_heavy"}));
    record->EnableHaptic = false;
    audio->InitHaptic();
    audio->HapticSelection();
    audio->HapticTouchWall();
    audio->PlayHaptic(Engine::HapticType::Selection);
    // Still the three from before: the four calls made with the switch off, the direct PlayHaptic
    // among them, recorded nothing.
    EXPECT_EQ(Engine::Haptics::Records().size(), 3u);
}
