// Haptics: recorded with the frame they happened in, the global switch, patterns and output.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Audio/Haptics.h"
#include "engine/Core/Scene.h"
#include "support/LogCapture.h"

using namespace Engine;
using Engine::Testing::LogCapture;

namespace {

// Checks what Haptics records and what it sends on. Its switch, record list and output callback
// are static, so SetUp starts from an empty list with haptics enabled, and TearDown restores that
// state. The callback captures the fixture to collect the types sent, so it has to be removed
// before the fixture is destroyed.
class HapticsTest : public ::testing::Test {
protected:
    Scene scene;
    std::vector<HapticType> output;

    void SetUp() override {
        Haptics::ClearRecords();
        Haptics::SetEnabled(true);
        Haptics::SetOutput([this](const HapticRecord& r) { output.push_back(r.type); });
    }
    void TearDown() override {
        Haptics::SetOutput({});
        Haptics::SetEnabled(true);
        Haptics::ClearRecords();
    }
};

}  // namespace

TEST_F(HapticsTest, PlaysAreRecordedAndSentOnlyWhileEnabled) {
    // Two steps make the expected frame 2, which a frame number left at zero would miss.
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    Haptics::Play(HapticType::Selection);
    ASSERT_EQ(Haptics::Records().size(), 1u);
    EXPECT_EQ(Haptics::Records()[0].type, HapticType::Selection);
    EXPECT_EQ(Haptics::Records()[0].frame, 2);

    Haptics::SetEnabled(false);
    Haptics::Play(HapticType::HeavyImpact);
    Haptics::PlayPattern({0.1f, 0.05f, 0.1f});
    EXPECT_EQ(Haptics::Records().size(), 1u);

    Haptics::SetEnabled(true);
    Haptics::PlayPattern({0.1f, 0.05f, 0.1f});
    EXPECT_EQ(Haptics::Records().back().pattern, (std::vector<float>{0.1f, 0.05f, 0.1f}));
    // Only the two plays made while enabled were sent; the two made while disabled are missing
    // here as well as in the records.
    EXPECT_EQ(output, (std::vector<HapticType>{HapticType::Selection, HapticType::Pattern}));
}

TEST_F(HapticsTest, BadPatternsAreRefusedAndTheRecordStaysBounded) {
    LogCapture log;
    Haptics::PlayPattern({});
    Haptics::PlayPattern({0.1f, -0.2f});
    // A pattern needs its durations, which Play cannot carry, so this type is refused there.
    Haptics::Play(HapticType::Pattern);
    EXPECT_TRUE(log.Has(LogLevel::Error, "PlayPattern"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Haptics::Play"));
    EXPECT_TRUE(Haptics::Records().empty());

    // Ten plays more than the limit must leave the list exactly at the limit.
    for (size_t i = 0; i < Haptics::kMaxRecords + 10; ++i)
        Haptics::Play(HapticType::LightImpact);
    EXPECT_EQ(Haptics::Records().size(), Haptics::kMaxRecords);
}
