// WAV reading and writing: the round trip, the formats a clip's length is read from, damaged
// and foreign files, and registering a sound folder's clips with their lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Audio/AudioClips.h"
#include "engine/Audio/SoundFolder.h"
#include "engine/Audio/WavFile.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using Engine::WavFile;

namespace {

// A header for any format, with the data chunk claiming dataBytes (the bytes that follow are
// the caller's).
std::string Header(int format, int channels, int rate, int bits, std::uint32_t dataBytes,
                   const std::string& extraChunk = "") {
    // Appends the low n bytes of v, lowest first, as RIFF stores its numbers: 8000 is 0x1F40 and
    // becomes 40 1F 00 00 in four bytes.
    auto put = [](std::string& s, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string fmt;
    put(fmt, static_cast<std::uint32_t>(format), 2);
    put(fmt, static_cast<std::uint32_t>(channels), 2);
    put(fmt, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, followed by bytes per frame: 8000 Hz in 16-bit stereo gives 32000 and 4.
    put(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(fmt, static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(fmt, static_cast<std::uint32_t>(bits), 2);
    std::string out = "RIFF";
    put(out, 0, 4);  // readers do not rely on the RIFF size
    out += "WAVEfmt ";
    // The size of the format chunk's body, which must match the fields put above: 2 + 2 + 4 + 4 +
    // 2 + 2 = 16.
    put(out, 16, 4);
    // An extra chunk goes between the format and the data, where a reader has to step over it.
    out += fmt + extraChunk + "data";
    put(out, dataBytes, 4);
    return out;
}

}  // namespace

TEST(WavFileTest, SixteenBitRoundTripKeepsSamplesAndLength) {
    // Channels are interleaved, so six values in stereo make three frames.
    std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f /* clamped */};
    std::string bytes = WavFile::Encode16(2, 22050, samples);
    WavFile::Info info;
    std::vector<float> back;
    std::string error;
    ASSERT_TRUE(WavFile::Parse(bytes, info, back, error)) << error;
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.sampleRate, 22050);
    EXPECT_EQ(info.frames, 3u);
    EXPECT_DOUBLE_EQ(info.Seconds(), 3.0 / 22050);
    ASSERT_EQ(back.size(), samples.size());
    // The tolerance is two steps of a 16-bit sample (1 / 32768 each), and min() turns the 2.0 that
    // was put in into the 1.0 that comes back.
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(back[i], std::min(samples[i], 1.0f), 1.0 / 16384) << i;
}

TEST(WavFileTest, LengthIsReadFromEachSampleFormatAndAroundOtherChunks) {
    struct Case {
        int format, channels, bits;
        std::string extra;
    };
    // A chunk with an odd length of 3 carries a padding byte that its length does not count. A
    // reader that skips 3 bytes instead of 4 would miss the data chunk behind it.
    std::string list = std::string("LIST") + '\x03' + std::string(3, '\0') + "abc" + '\0';
    // Format 1 is integer PCM and format 3 is floating point.
    const std::vector<Case> cases = {
        {1, 1, 8, ""}, {1, 2, 16, list}, {1, 1, 24, ""}, {1, 2, 32, ""}, {3, 1, 32, list},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // Data is sized in frames, so 4000 of them at 8000 Hz last 0.5 s in each case; 16-bit
        // stereo, for instance, takes 4 bytes a frame and 16000 bytes in total.
        std::uint32_t frameBytes = static_cast<std::uint32_t>(c.channels * c.bits / 8);
        std::string bytes = Header(c.format, c.channels, 8000, c.bits, frameBytes * 4000, c.extra) +
                            std::string(frameBytes * 4000, '\0');
        std::string error;
        auto info = WavFile::ParseInfo(bytes, error);
        ASSERT_TRUE(info.has_value()) << error;
        EXPECT_DOUBLE_EQ(info->Seconds(), 0.5);
        EXPECT_EQ(info->isFloat, c.format == 3);
    }
}

TEST(WavFileTest, TwentyFourBitSamplesKeepTheirSign) {
    // The explicit length 6 is needed because the literal contains zero bytes. The samples are
    // 0x400000 and 0xC00000 over a full scale of 0x800000; without sign extension the second would
    // read as 1.5 instead of -0.5.
    std::string bytes = Header(1, 1, 8000, 24, 6) + std::string("\x00\x00\x40\x00\x00\xC0", 6);
    WavFile::Info info;
    std::vector<float> samples;
    std::string error;
    ASSERT_TRUE(WavFile::Parse(bytes, info, samples, error)) << error;
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_FLOAT_EQ(samples[0], 0.5f);
    EXPECT_FLOAT_EQ(samples[1], -0.5f);
}

TEST(WavFileTest, DamagedOrForeignFilesAreRefusedWithAReason) {
    // The cuts follow from the 44-byte header: the format body spans bytes 20 to 35, so 30 ends
    // inside it and 36 ends just before the data chunk. Zero channels and 12-bit samples are
    // refused as inconsistent. The last entry states its length of 20 because the text holds zero
    // bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "not a RIFF/WAVE"},
        {"RIFF\0\0\0\0AVI LIST", "not a RIFF/WAVE"},
        {Header(2, 1, 8000, 16, 0), "unsupported sample format"},  // ADPCM
        {Header(1, 0, 8000, 16, 0), "inconsistent"},
        {Header(1, 1, 8000, 12, 0), "inconsistent"},
        {Header(1, 1, 8000, 16, 0).substr(0, 30), "too short"},
        {Header(1, 1, 8000, 16, 0).substr(0, 36), "no data chunk"},
        {std::string("RIFF\0\0\0\0WAVEdata\0\0\0\0", 20), "before the format"},
    };
    for (const auto& [bytes, reason] : cases) {
        std::string error;
        EXPECT_FALSE(WavFile::ParseInfo(bytes, error).has_value()) << reason;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(WavFileTest, ATruncatedDataChunkCountsOnlyTheBytesThere) {
    // Claims a second of 16-bit mono but holds 1000 whole frames and half of one more.
    std::string bytes = Header(1, 1, 8000, 16, 16000) + std::string(2001, '\x01');
    std::string error;
    auto info = WavFile::ParseInfo(bytes, error);
    ASSERT_TRUE(info.has_value()) << error;
    // The 2001 bytes present count, not the 16000 claimed, and the odd byte is dropped: 2001 / 2
    // gives 1000.
    EXPECT_EQ(info->frames, 1000u);
}

TEST(WavFileTest, ReadInfoNeedsOnlyTheFileHeader) {
    Engine::Testing::TempDir dir;
    std::string error;
    std::vector<float> samples(44100 * 3, 0.25f);  // bigger than the header window
    ASSERT_TRUE(WavFile::Write16(dir / "long.wav", 1, 44100, samples, error)) << error;
    auto info = WavFile::ReadInfo(dir / "long.wav", error);
    ASSERT_TRUE(info.has_value()) << error;
    // 132300 samples at 44100 Hz are 3 s. ParseInfo counts only the bytes it is given, so ReadInfo
    // must not let the part it reads shorten the result.
    EXPECT_DOUBLE_EQ(info->Seconds(), 3.0);
    EXPECT_FALSE(WavFile::ReadInfo(dir / "missing.wav", error).has_value());
    EXPECT_NE(error.find("missing.wav"), std::string::npos);
    // Write16 does not create the missing folder; it fails.
    EXPECT_FALSE(WavFile::Write16(dir / "no" / "folder.wav", 1, 44100, samples, error));
}

TEST(SoundFolderTest, ClipsAreRegisteredWithTheirLengthsAndBadFilesSkipped) {
    Engine::Testing::LogCapture log;
    Engine::Testing::TempDir dir;
    std::string error;
    // 250 samples at 1000 Hz make the 0.25 s expected below.
    ASSERT_TRUE(WavFile::Write16(dir / "folder_test_tick.wav", 1, 1000,
                                 std::vector<float>(250, 0.1f), error));
    // The extension fits but the content does not, so the file is skipped and named in the log,
    // and the others still register.
    dir.Write("folder_test_broken.wav", "not a sound");
    dir.Write("notes.txt", "ignored");
    auto names = Engine::SoundFolder::RegisterClips(dir.path());
    EXPECT_EQ(names, std::vector<std::string>{"folder_test_tick"});
    // Has is asserted first because the result of Find is dereferenced on the next line.
    ASSERT_TRUE(Engine::AudioClips::Has("folder_test_tick"));
    EXPECT_FLOAT_EQ(Engine::AudioClips::Find("folder_test_tick")->length, 0.25f);
    EXPECT_FALSE(Engine::AudioClips::Has("folder_test_broken"));
    EXPECT_TRUE(log.Mentions("folder_test_broken.wav"));
    EXPECT_TRUE(Engine::SoundFolder::RegisterClips(dir / "absent").empty());
    EXPECT_TRUE(log.Mentions("absent"));
}

TEST(SoundFolderTest, TheEnvironmentBeatsTheAssetsWhichBeatTheBuild) {
    Engine::Testing::TempDir env;
    Engine::Testing::TempDir assets;
    std::filesystem::create_directories(assets / "sounds");
    // The build's folder, when this test program was built with the sound set.
    const std::filesystem::path build =
        std::filesystem::is_directory(Engine::SoundFolder::CompiledIn())
            ? Engine::SoundFolder::CompiledIn()
            : std::filesystem::path();
    {
        // The inner block ends this setting before the variable is removed for the checks after
        // it.
        Engine::Testing::ScopedEnv set("UNJAM_SOUNDS_DIR", env.path().string());
        EXPECT_EQ(Engine::SoundFolder::Find(assets.path()), env.path());
    }
    // Removes the variable even if the shell running the tests has set it, as it would otherwise
    // win over the folders below.
    Engine::Testing::ScopedEnv unset("UNJAM_SOUNDS_DIR", std::nullopt);
    EXPECT_EQ(Engine::SoundFolder::Find(assets.path()), assets / "sounds");
    // Without a sounds folder in the assets the build's folder is next. When that does not exist
    // either, build is empty and Find must return an empty path.
    EXPECT_EQ(Engine::SoundFolder::Find(assets / "nowhere"), build);
    EXPECT_EQ(Engine::SoundFolder::Find({}), build);
    Engine::Testing::LogCapture log;
    // Names a folder that does not exist: the search moves on to the next source, and the warning
    // tells the user that the setting was ignored.
    Engine::Testing::ScopedEnv wrong("UNJAM_SOUNDS_DIR", (env / "missing").string());
    EXPECT_EQ(Engine::SoundFolder::Find(assets / "nowhere"), build);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "UNJAM_SOUNDS_DIR"));
}
