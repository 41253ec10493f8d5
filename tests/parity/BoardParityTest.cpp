// The board model and the scene play the same maps the same way: every packaged map and a
// run of random street maps with every actor kind, one tap per vehicle on a fresh board and
// random tap sequences until the map ends or nothing can move; down to the frame each move
// comes to rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "parity/ParityRun.h"
#include "parity/RandomStreetMap.h"

namespace {

using Parity::ParityRun;

constexpr int kRandomMaps = 500;
constexpr int kShards = 10;
constexpr int kSequenceTaps = 12;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the taps of a shard met, so a suite that stopped meeting something shows it.
struct Tally {
    int left = 0, bumps = 0, hits = 0, rocks = 0, lights = 0, lifts = 0;
    void Add(const Parity::TapRecord& r) {
        left += static_cast<int>(r.left.size());
        bumps += static_cast<int>(r.bumps.size());
        hits += static_cast<int>(r.hits.size());
        rocks += r.rocksCleared;
        lights += r.lightsCrossed;
        lifts += r.lifts;
    }
};
Tally tally;

void ExpectSame(const std::pair<Parity::TapRecord, Parity::TapRecord>& tap,
                const std::string& where) {
    tally.Add(tap.first);
    EXPECT_EQ(tap.first, tap.second)
        << where << "\n scene: " << Describe(tap.first) << "\n model: " << Describe(tap.second);
}

// Each vehicle tapped first on a board of its own.
void FirstTaps(const std::string& text, const std::string& name) {
    ParityRun probe;
    std::string error;
    ASSERT_TRUE(probe.Load(text, error)) << name << ": " << error;
    for (int i = 0; i < probe.VehicleCount(); ++i) {
        ParityRun run;
        ASSERT_TRUE(run.Load(text, error)) << error;
        ExpectSame(run.TapVehicle(i), name + ": first tap on vehicle " + std::to_string(i));
        if (::testing::Test::HasFailure()) return;
    }
}

// Random taps (now and then after a pause, now and then a helicopter's pick) until the map
// ends, the model sees nothing that could move, or the taps run out.
void RandomTaps(const std::string& text, const std::string& name, unsigned seed) {
    ParityRun run;
    std::string error;
    ASSERT_TRUE(run.Load(text, error)) << name << ": " << error;
    std::mt19937 rng(seed);
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const Board::Layout& layout = *run.Model().layout;
    for (int t = 0; t < kSequenceTaps && !run.IsOver(); ++t) {
        std::vector<int> standing;
        for (int i = 0; i < run.VehicleCount(); ++i) {
            if (!run.Model().IsGone(layout.vehicles[static_cast<size_t>(i)])) standing.push_back(i);
        }
        if (standing.empty()) break;
        int i = standing[static_cast<size_t>(pick(static_cast<int>(standing.size())))];
        std::string where =
            name + ": tap " + std::to_string(t) + " on vehicle " + std::to_string(i);
        int heli = -1;
        for (size_t h = 0; h < layout.helicopters.size(); ++h) {
            if (!run.Model().IsGone(layout.helicopters[h])) heli = static_cast<int>(h);
        }
        bool isCar =
            layout.Actor(layout.vehicles[static_cast<size_t>(i)]).type == Board::ObjectType::Car;
        if (heli >= 0 && isCar && pick(4) == 0) {
            ExpectSame(run.LiftVehicle(heli, i), where + " (lifted)");
        } else {
            ExpectSame(run.TapVehicle(i, pick(3) == 0 ? pick(240) : 0), where);
        }
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(run.SceneEnd(), run.ModelEnd()) << name;
}

std::vector<std::filesystem::path> PackagedMaps() {
    std::vector<std::filesystem::path> maps;
    const char* source = std::getenv("UNJAM_SOURCE_DIR");
    std::filesystem::path dir = std::filesystem::path(source ? source : ".") / "assets" / "Maps";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".json") maps.push_back(entry.path());
    }
    std::sort(maps.begin(), maps.end());
    return maps;
}

class PackagedParity : public ::testing::TestWithParam<int> {};

TEST_P(PackagedParity, ModelAndSceneAgree) {
    std::vector<std::filesystem::path> maps = PackagedMaps();
    ASSERT_FALSE(maps.empty());
    for (size_t m = static_cast<size_t>(GetParam()); m < maps.size(); m += kShards) {
        std::string text = ReadFile(maps[m]);
        std::string name = maps[m].filename().string();
        FirstTaps(text, name);
        RandomTaps(text, name, static_cast<unsigned>(m));
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, PackagedParity, ::testing::Range(0, kShards));

class RandomParity : public ::testing::TestWithParam<int> {};

TEST_P(RandomParity, ModelAndSceneAgree) {
    tally = {};
    for (int m = GetParam(); m < kRandomMaps; m += kShards) {
        std::string text = Parity::RandomStreetMap(static_cast<unsigned>(m));
        std::string name = "random map " + std::to_string(m);
        FirstTaps(text, name);
        RandomTaps(text, name, static_cast<unsigned>(1000 + m));
        if (HasFailure()) return;
    }
    // Fifty maps of every kind meet every outcome.
    EXPECT_GT(tally.left, 0);
    EXPECT_GT(tally.bumps, 0);
    EXPECT_GT(tally.hits, 0);
    EXPECT_GT(tally.rocks, 0);
    EXPECT_GT(tally.lights, 0);
    EXPECT_GT(tally.lifts, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomParity, ::testing::Range(0, kShards));

}  // namespace
