// Audio sources on the recording backend: what is recorded, when clips end (on real time),
// delays, pauses, volume changes, and refused input.
#include <gtest/gtest.h>

#include "engine/Audio/AudioClips.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/NullAudioBackend.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "support/LogCapture.h"

using namespace Engine;
using Engine::Testing::LogCapture;

namespace {

// Drives AudioSource components through a scene in steps of a sixtieth of a second and reads the
// outcome from the recording backend. The fixture creates the scene, takes the audio system and
// its recorder from it, and registers a two-second and a half-second clip. A test makes a source
// with Source(), moves time on with Frames(), then compares recorded plays, active voices and
// playback positions.
constexpr float kFrame = 1.0f / 60;

class AudioTest : public ::testing::Test {
protected:
    // Must be declared before audio and recorder, because members are initialised in declaration
    // order and both are obtained through the scene.
    Scene scene;
    AudioSystem& audio = scene.GetSystem<AudioSystem>();
    NullAudioBackend& recorder = *audio.Recorder();
    const AudioClip* bgm = AudioClips::Register("test_bgm", 2.0f);
    const AudioClip* button = AudioClips::Register("test_button", 0.5f);

    // Leaving out the clip gives a source that can still play one-shots, which bring their own.
    AudioSource& Source(const char* name, const AudioClip* clip = nullptr) {
        auto& s = scene.CreateGameObject(name).AddComponent<AudioSource>();
        s.clip = clip;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(kFrame);
    }
};

}  // namespace

TEST_F(AudioTest, PlaysAreRecordedWithVolumeLoopFrameAndTime) {
    AudioSource& music = Source("Music", bgm);
    music.loop = true;
    music.SetVolume(0.6f);
    // Moves off frame 0 so that the recorded frame and time (3 / 60 = 0.05 s) cannot be mistaken
    // for defaults.
    Frames(3);
    music.Play();
    ASSERT_EQ(recorder.Plays().size(), 1u);
    const AudioPlayRecord& r = recorder.Plays().back();
    EXPECT_EQ(r.clip, "test_bgm");
    EXPECT_FLOAT_EQ(r.volume, 0.6f);
    EXPECT_TRUE(r.loop);
    EXPECT_FALSE(r.oneShot);
    EXPECT_EQ(r.frame, 3);
    EXPECT_NEAR(r.gameTime, 3.0 / 60, 1e-6);
    EXPECT_TRUE(recorder.IsSounding("test_bgm"));

    // 300 frames are 5 s, which wraps twice in a 2 s clip and leaves the position at 1 s.
    Frames(60 * 5);  // a looping clip plays on past its length
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.GetTime(), 1.0f, 0.05f);  // five seconds into a two-second loop
}

TEST_F(AudioTest, OneShotStopsAfterItsLengthOnRealTime) {
    AudioSource& sfx = Source("Sfx");
    sfx.SetVolume(0.8f);
    Time::SetTimeScale(0.0f);  // a paused game still finishes its sounds
    // The one-shot's own volume is multiplied by the source's: 0.8 × 0.5 = 0.4.
    sfx.PlayOneShot(button, 0.5f);
    const AudioPlayRecord& r = recorder.Plays().back();
    EXPECT_TRUE(r.oneShot);
    EXPECT_FALSE(r.loop);
    EXPECT_FLOAT_EQ(r.volume, 0.4f);
    EXPECT_TRUE(sfx.IsPlaying());

    // The clip lasts 30 frames. Checking at 29 and at 31 leaves rounding at the exact end out of
    // the result.
    Frames(29);
    EXPECT_TRUE(recorder.IsSounding("test_button"));
    Frames(2);
    EXPECT_FALSE(recorder.IsSounding("test_button"));
    EXPECT_FALSE(sfx.IsPlaying());
    EXPECT_EQ(recorder.ActiveVoiceCount(), 0);
}

TEST_F(AudioTest, OneShotsLayerOverTheMainClip) {
    AudioSource& channel = Source("Channel", bgm);
    channel.Play();
    channel.PlayOneShot(button);
    channel.PlayOneShot(button);
    EXPECT_EQ(recorder.ActiveVoiceCount(), 3);
    // 40 frames are about 0.67 s, past the 0.5 s one-shots and well short of the 2 s main clip.
    Frames(40);  // the one-shots are over; the main clip is not
    EXPECT_EQ(recorder.ActiveVoiceCount(), 1);
    EXPECT_TRUE(channel.IsPlaying());
    // 130 frames in total are about 2.17 s, so the main clip has ended too and its position is
    // back at 0.
    Frames(90);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.GetTime(), 0.0f);
}

TEST_F(AudioTest, PlayDelayedStartsWhenTheDelayHasPassed) {
    AudioSource& horn = Source("Horn", button);
    // 0.24 s is 14.4 frames: after 14 the delay is still running, and frame 15 is the first to
    // pass it. The recorded frame is therefore 15, although the test looks at 16.
    horn.PlayDelayed(0.24f);
    EXPECT_TRUE(horn.IsPlaying());  // waiting counts as playing
    EXPECT_TRUE(recorder.Plays().empty());
    Frames(14);
    EXPECT_TRUE(recorder.Plays().empty());
    Frames(2);
    ASSERT_EQ(recorder.Plays().size(), 1u);
    EXPECT_EQ(recorder.Plays().back().frame, 15);
}

TEST_F(AudioTest, PauseFreezesAndVolumeReachesSoundingVoices) {
    AudioSource& music = Source("Music", button);
    music.Play();
    // The voice number is kept because a paused voice no longer counts as sounding by name but is
    // still active.
    int voice = recorder.Plays().back().voice;
    Frames(10);
    music.Pause();
    EXPECT_TRUE(music.IsPaused());
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(recorder.IsSounding("test_button"));
    Frames(60);  // well past the clip's length, but paused
    EXPECT_TRUE(recorder.IsVoiceActive(voice));
    music.UnPause();
    EXPECT_TRUE(music.IsPlaying());
    // The position is still that of the ten frames before the pause; the 60 paused frames add
    // nothing.
    EXPECT_NEAR(music.GetTime(), 10.0f / 60, 1e-4f);

    // Volume is clamped to the range 0 to 1, so 3 becomes 1 and, further down, -1 becomes 0.
    // Changes reach the voice that is already playing.
    music.SetVolume(3.0f);
    EXPECT_EQ(music.Volume(), 1.0f);
    EXPECT_EQ(recorder.VoiceVolume(voice), 1.0f);
    music.SetMute(true);
    EXPECT_EQ(recorder.VoiceVolume(voice), 0.0f);
    music.SetMute(false);
    music.SetVolume(-1.0f);
    EXPECT_EQ(recorder.VoiceVolume(voice), 0.0f);

    // Unlike a pause, deactivating the object ends the voice, so its number is no longer active.
    music.gameObject().SetActive(false);  // hiding a source silences it
    EXPECT_FALSE(recorder.IsVoiceActive(voice));
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioTest, BadRequestsAreRefusedWithALog) {
    AudioSource& empty = Source("Empty");
    LogCapture log;
    empty.Play();
    empty.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "without a clip"));

    AudioSource& hidden = Source("Hidden", button);
    hidden.SetEnabled(false);
    hidden.Play();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "disabled"));
    // None of the three refused requests above may leave a record.
    EXPECT_TRUE(recorder.Plays().empty());

    hidden.SetEnabled(true);
    // A negative delay is logged and treated as none, so the clip still plays.
    hidden.PlayDelayed(-2.0f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "delay"));
    EXPECT_EQ(recorder.Plays().size(), 1u);  // played at once

    // A null backend is refused and the current one stays, which also keeps the fixture's recorder
    // reference valid.
    audio.SetBackend(nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "SetBackend"));
    EXPECT_EQ(audio.Recorder(), &recorder);
}

TEST_F(AudioTest, CopiesTakeTheSettingsNotTheSound) {
    AudioSource& original = Source("Original", bgm);
    original.loop = true;
    original.SetVolume(0.3f);
    original.Play();
    GameObject& copy = scene.Instantiate(original.gameObject());
    AudioSource& clone = *copy.GetComponent<AudioSource>();
    EXPECT_FALSE(clone.IsPlaying());
    EXPECT_TRUE(clone.loop);
    EXPECT_FLOAT_EQ(clone.Volume(), 0.3f);
    // The copy owns no voice. Had it taken over the number of the running one, this Stop would
    // silence the source it was copied from.
    clone.Stop();  // must not stop the original's voice
    EXPECT_TRUE(original.IsPlaying());
    EXPECT_EQ(recorder.ActiveVoiceCount(), 1);
}

TEST(AudioClips, RegistryFindsByNameAndRefusesBadEntries) {
    LogCapture log;
    const AudioClip* first = AudioClips::Register("test_ting", 0.3f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioClips::Find("test_ting"), first);
    // Registering again updates the same clip, so sources holding it stay valid.
    EXPECT_EQ(AudioClips::Register("test_ting", 0.4f), first);
    // Read through the pointer from the first registration, which shows that the clip was changed
    // in place.
    EXPECT_EQ(first->length, 0.4f);
    EXPECT_TRUE(log.Empty());

    EXPECT_EQ(AudioClips::Find("test_missing"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "test_missing"));
    EXPECT_EQ(AudioClips::Register("", 1.0f), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "needs a name"));
    // A bad length is corrected to 0 and the clip is still registered, whereas an empty name
    // yields no clip at all.
    EXPECT_EQ(AudioClips::Register("test_broken", -3.0f)->length, 0.0f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "test_broken"));
}
