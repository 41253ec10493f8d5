// The generated sound set: every game sound has a clip in the build's sounds/ folder, and each
// clip is a valid, audible, unclipped WAV of a sensible length; loops join without a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Audio/SoundFolder.h"
#include "engine/Audio/WavFile.h"
#include "game/Managers/AudioController.h"
#include "support/TempDir.h"
#include "tools/soundsynth/SoundSynth.h"

namespace {

std::filesystem::path BuildSounds() {
    return Engine::SoundFolder::CompiledIn();
}

// Every test that walks the game's sounds uses this list, so a name left out here is checked
// neither for a recipe nor for a generated file.
std::vector<std::string> GameSounds() {
    std::vector<std::string> names;
    for (const char* name : SoundName::All) {
        // Building a std::string makes this compare characters, not pointer values.
        if (std::string(name) != SoundName::PassLevel) names.emplace_back(name);
    }
    return names;
}

struct Loudness {
    float peak = 0.0f;
    float rms = 0.0f;
};

// Peak is the largest absolute sample and rms the root of the mean square. Samples 0.5, -0.5, 0, 0
// give a peak of 0.5 and an rms of sqrt(0.5 / 4), about 0.354. No samples give zeros, which fail
// the audibility limits below.
Loudness Measure(const std::vector<float>& samples) {
    Loudness out;
    double sum = 0.0;
    for (float s : samples) {
        out.peak = std::max(out.peak, std::abs(s));
        // The sum is a double because thirty seconds at 44100 Hz already means 1,323,000 small
        // squares, where a float total would start losing them.
        sum += static_cast<double>(s) * s;
    }
    out.rms = samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
    return out;
}

// The step from a loop's last sample back to its first, against the clip's own steps: a seam
// is continuous when it is no bigger than the 99.9th percentile of them.
bool SeamIsContinuous(const std::vector<float>& s, float& seam, float& typicalMax) {
    std::vector<float> steps;
    steps.reserve(s.size());
    for (std::size_t i = 1; i < s.size(); ++i)
        steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The multiplication comes first because 999 / 1000 is 0 in integers. 44100 samples give 44099
    // steps and index 44054, so the 44 steps sorted after it are passed over. At least two samples
    // are needed for there to be a step to pick.
    typicalMax = steps[steps.size() * 999 / 1000];
    seam = std::abs(s.front() - s.back());
    return seam <= typicalMax;
}

}  // namespace

TEST(SoundSynthTest, EveryGameSoundHasARecipeAndAGeneratedFile) {
    // An empty folder would turn each path below into a bare file name looked up in the working
    // directory, so the test stops here.
    ASSERT_FALSE(BuildSounds().empty()) << "the build did not compile in its sounds folder";
    std::vector<std::string> recipes = SoundSynth::Names();
    for (const std::string& name : GameSounds()) {
        EXPECT_NE(std::find(recipes.begin(), recipes.end(), name), recipes.end()) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(BuildSounds() / (name + ".wav"))) << name;
    }
    // Each game sound was found among the recipes above, so with distinct names equal counts mean
    // the two sets are the same.
    EXPECT_EQ(recipes.size(), GameSounds().size());  // nothing generated that the game never plays
    EXPECT_FALSE(SoundSynth::Render("pass_lv").has_value());
}

TEST(SoundSynthTest, EveryClipIsAValidAudibleUnclippedWavOfSensibleLength) {
    for (const std::string& name : GameSounds()) {
        SCOPED_TRACE(name);
        Engine::WavFile::Info info;
        std::vector<float> samples;
        std::string error;
        // An unreadable clip ends the whole test, because the checks below need its header and
        // samples.
        ASSERT_TRUE(Engine::WavFile::Read(BuildSounds() / (name + ".wav"), info, samples, error))
            << error;
        EXPECT_EQ(info.sampleRate, 44100);
        EXPECT_EQ(info.bitsPerSample, 16);
        EXPECT_TRUE(info.channels == 1 || info.channels == 2);
        // The loop flag comes from rendering the recipe again and decides which length range
        // applies. The dereference relies on each game sound having a recipe, which the first test
        // checks.
        bool loop = SoundSynth::Render(name)->loop;
        double seconds = info.Seconds();
        if (loop) {
            EXPECT_GE(seconds, 2.0);
            EXPECT_LE(seconds, 60.0);
        } else {
            EXPECT_GE(seconds, 0.05);
            EXPECT_LE(seconds, 3.0);
        }
        Loudness level = Measure(samples);
        // Peak alone would let a lone click pass as audible: one sample of 0.5 among 44100 has an
        // rms of only about 0.0024, which the rms limit rejects.
        EXPECT_LT(level.peak, 0.99f);
        EXPECT_GT(level.peak, 0.05f);
        EXPECT_GT(level.rms, 0.02f);
        if (loop) {
            float seam = 0.0f;
            float typical = 0.0f;
            EXPECT_TRUE(SeamIsContinuous(samples, seam, typical))
                << "seam step " << seam << " against " << typical;
        }
    }
}

TEST(SoundSynthTest, MusicIsALoopOfAtLeastThirtySeconds) {
    auto info = [] {
        std::string error;
        return Engine::WavFile::ReadInfo(BuildSounds() / "bgm.wav", error);
    }();
    // The length check below dereferences the result, so a header that cannot be read must stop
    // the test.
    ASSERT_TRUE(info.has_value());
    EXPECT_GE(info->Seconds(), 30.0);
    EXPECT_TRUE(SoundSynth::Render("bgm")->loop);
    for (const char* loop : {"Ambient_city", "Ambient_fire", "sfx_helicopter_ready"})
        EXPECT_TRUE(SoundSynth::Render(loop)->loop) << loop;
}

TEST(SoundSynthTest, RenderingIsDeterministicAndTheBuildFilesAreCurrent) {
    for (const char* name : {"sfx_destroy_rock", "Ambient_fire", "ting"}) {
        SCOPED_TRACE(name);
        auto first = SoundSynth::Render(name);
        auto second = SoundSynth::Render(name);
        ASSERT_TRUE(first && second);
        // Exact equality without a tolerance: a recipe that drew on a clock or an unseeded random
        // source would fail here.
        EXPECT_EQ(first->samples, second->samples);
        std::string expected = Engine::WavFile::Encode16(1, first->sampleRate, first->samples);
        // The file must match a fresh mono encoding byte for byte, so a recipe changed without
        // regenerating the build's sounds shows up here.
        EXPECT_EQ(Engine::Testing::TempDir::Read(BuildSounds() / (std::string(name) + ".wav")),
                  expected);
    }
}

TEST(SoundSynthTest, WriteAllFillsAFolderWithoutLeftovers) {
    Engine::Testing::TempDir dir;
    std::string error;
    ASSERT_TRUE(SoundSynth::WriteAll(dir / "nested" / "sounds", error)) << error;
    std::vector<std::string> written;
    // The iterator lists whatever is in the folder, in no specified order. Sorting both lists
    // allows a plain comparison, in which a stray temporary file counts as a difference.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "nested" / "sounds"))
        written.push_back(entry.path().filename().string());
    std::sort(written.begin(), written.end());
    std::vector<std::string> expected;
    for (const std::string& name : SoundSynth::Names())
        expected.push_back(name + ".wav");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);

    // A folder that cannot be made is a clear failure.
    dir.Write("blocker", "a file where the folder should be");
    // The parent of the requested folder is a regular file, so the folder cannot be created, and
    // the error has to name the path.
    EXPECT_FALSE(SoundSynth::WriteAll(dir / "blocker" / "sounds", error));
    EXPECT_NE(error.find("blocker"), std::string::npos);
}
