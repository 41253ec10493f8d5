// The SDL2_mixer backend on SDL's dummy audio driver: voices on channels, volume, pause, seek,
// loops, channel growth, and clips that cannot be found. Skipped when even the dummy driver
// cannot open.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/WavFile.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using Engine::AudioPlayRequest;
using Engine::SdlAudioBackend;

namespace {

// Each test gets its own backend on the dummy driver, reading clips from a temporary directory
// that holds one tone. Tests address sounds by voice number and use ChannelOf when they need to
// ask SDL_mixer about the channel behind a voice.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Long enough that nothing plays out while a test runs.
        ASSERT_TRUE(Engine::WavFile::Write16(dir / "tone.wav", 1, 44100,
                                             std::vector<float>(44100 * 5, 0.2f), error))
            << error;
        // The directory passed here is where the clip name "tone" leads to tone.wav.
        backend = SdlAudioBackend::Open(error, dir.path());
        // A skip in SetUp also keeps the test body from running, so the bodies can use backend
        // without a null check.
        if (!backend) GTEST_SKIP() << "no audio even on the dummy driver: " << error;
    }

    static AudioPlayRequest Request(int voice, const char* clip = "tone") {
        AudioPlayRequest request;
        request.voice = voice;
        request.clip = clip;
        // Matches the file written in SetUp: 44100 * 5 samples at 44100 per second.
        request.clipLength = 5.0f;
        return request;
    }

    // Members are destroyed in reverse order, so the backend closes before its clip directory is
    // removed and the driver variable is restored. The variable is also in place before SetUp
    // opens the device.
    Engine::Testing::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    Engine::Testing::TempDir dir;
    std::unique_ptr<SdlAudioBackend> backend;
};

}  // namespace

TEST_F(SdlAudioBackendTest, VoicesPlayOnTheirOwnChannelsAndStop) {
    backend->Play(Request(1));
    backend->Play(Request(2));
    ASSERT_TRUE(backend->IsVoicePlaying(1));
    ASSERT_TRUE(backend->IsVoicePlaying(2));
    EXPECT_NE(backend->ChannelOf(1), backend->ChannelOf(2));
    backend->Stop(1);
    EXPECT_FALSE(backend->IsVoicePlaying(1));
    // -1 means the voice holds no channel.
    EXPECT_EQ(backend->ChannelOf(1), -1);
    EXPECT_TRUE(backend->IsVoicePlaying(2));
    backend->Stop(99);  // unknown voices are ignored
    backend->SetVolume(99, 0.5f);
    backend->SetPaused(99, true);
    backend->Seek(99, 1.0f);
}

TEST_F(SdlAudioBackendTest, VolumePauseAndSeekReachTheChannel) {
    AudioPlayRequest request = Request(3);
    request.volume = 0.5f;
    request.loop = true;
    backend->Play(request);
    int channel = backend->ChannelOf(3);
    ASSERT_GE(channel, 0);
    // Mix_Volume with -1 reads the volume without changing it.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    backend->SetVolume(3, 1.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    backend->SetPaused(3, true);
    // A paused voice counts as not playing, yet it keeps its channel, which the mixer reports as
    // paused.
    EXPECT_FALSE(backend->IsVoicePlaying(3));
    EXPECT_EQ(Mix_Paused(channel), 1);
    backend->Seek(3, 2.0f);  // stays paused, keeps its volume
    // The channel is looked up again instead of reusing the earlier number, so the test holds even
    // if seeking moves the voice to another channel.
    EXPECT_EQ(Mix_Paused(backend->ChannelOf(3)), 1);
    EXPECT_EQ(Mix_Volume(backend->ChannelOf(3), -1), MIX_MAX_VOLUME);
    backend->SetPaused(3, false);
    EXPECT_TRUE(backend->IsVoicePlaying(3));

    AudioPlayRequest late = Request(4);
    late.startTime = 4.0f;  // one second left
    backend->Play(late);
    EXPECT_TRUE(backend->IsVoicePlaying(4));
    // The same request is reused under a new voice number, so only the start time, 6 s into a 5 s
    // clip, makes the difference.
    late.voice = 5;
    late.startTime = 6.0f;  // past the end: nothing to hear
    backend->Play(late);
    EXPECT_FALSE(backend->IsVoicePlaying(5));
}

TEST_F(SdlAudioBackendTest, ChannelsGrowWhenEveryOneIsBusy) {
    // Eight more voices than the starting channels, with clips long enough that none ends and
    // frees a place.
    for (int voice = 1; voice <= SdlAudioBackend::kFirstChannels + 8; ++voice)
        backend->Play(Request(voice));
    EXPECT_GT(backend->ChannelCount(), SdlAudioBackend::kFirstChannels);
    // Checked after every voice has started, so an early one cut off to make room for a later one
    // would be found.
    for (int voice = 1; voice <= SdlAudioBackend::kFirstChannels + 8; ++voice)
        EXPECT_TRUE(backend->IsVoicePlaying(voice)) << voice;
}

TEST_F(SdlAudioBackendTest, AMissingClipIsLoggedOnceAndStaysSilent) {
    Engine::Testing::LogCapture log;
    backend->Play(Request(6, "no_such_clip"));
    // A second voice asks for the same missing name, so the single error counted below is per clip
    // and not per request.
    backend->Play(Request(7, "no_such_clip"));
    EXPECT_FALSE(backend->IsVoicePlaying(6));
    EXPECT_FALSE(backend->IsVoicePlaying(7));
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.Mentions("no_such_clip"));
}
