// The loop's time rules and figures: the frame-time clamp, the frame limiter's wait, the
// once-a-second debug line and its memory reading, and the window size option.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/sdl/DesktopOptions.h"
#include "engine/platform/sdl/FrameStats.h"
#include "engine/platform/sdl/FrameTiming.h"

using namespace Engine;

TEST(FrameTimingTest, StepIsRealTimeClampedToATenth) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is false in every ordered comparison, so it could slip through a clamp made of simple
    // less-than tests. It must give 0, as negative time does, or it would spread into everything
    // the step is added to.
    const std::pair<double, float> cases[] = {
        {-0.5, 0.0f}, {nan, 0.0f},  {0.0, 0.0f},    {1.0 / 60, 1.0f / 60},
        {0.1, 0.1f},  {0.25, 0.1f}, {3600.0, 0.1f},
    };
    for (auto [seconds, step] : cases)
        EXPECT_FLOAT_EQ(FrameTiming::Clamp(seconds), step) << seconds;
}

TEST(FrameTimingTest, LimiterWaitsOutTheRestOfTheFrame) {
    struct Case {
        double work;
        int fps;
        double wait;
    };
    // The wait is one frame's length less the work done, and at least 0: at 60 fps, 0.016667 -
    // 0.005 leaves 0.011667 s. Negative work counts as none, so the wait is at most one full
    // frame.
    const Case cases[] = {
        {0.005, 60, 1.0 / 60 - 0.005},
        {0.0, 30, 1.0 / 30},
        {1.0 / 60, 60, 0.0},  // exactly a frame: no wait
        {0.05, 60, 0.0},      // a slow frame is not made slower
        {-1.0, 60, 1.0 / 60},
        {0.001, 0, 1.0 / 60 - 0.001},  // a refused rate falls back to the default
        {std::numeric_limits<double>::infinity(), 60, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FrameTiming::LimiterWait(c.work, c.fps), c.wait, 1e-12)
            << c.work << " s at " << c.fps;
}

TEST(FrameStatsTest, ReportsOnceASecondThenStartsAgain) {
    FrameStats stats;
    // 0.25 is exact in binary, so the fourth frame brings the sum to exactly 1.0 and triggers the
    // report with no rounding doubt.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(stats.AddFrame(0.25));
    EXPECT_TRUE(stats.AddFrame(0.25));
    // The time shown is the average, 1000 ms over 4 frames, and the memory is bytes divided by
    // 1024 twice.
    EXPECT_EQ(stats.Report(12, 2 * 1024 * 1024),
              "Frame 250.00 ms (4 frames), draw calls 12, RSS 2.0 MB");
    EXPECT_FALSE(stats.AddFrame(0.5));  // the second starts afresh
    // A negative time adds nothing to the second but still counts as a frame: 0.5 + 0 + 0.5 is 1 s
    // over 3 frames, hence the 333.33 ms below.
    EXPECT_FALSE(stats.AddFrame(-1.0));
    EXPECT_TRUE(stats.AddFrame(0.5));
    // A memory reading of -1, which is what the parser returns on failure, is printed as unknown.
    EXPECT_EQ(stats.Report(0, -1), "Frame 333.33 ms (3 frames), draw calls 0, RSS unknown");
}

TEST(FrameStatsTest, ResidentMemoryFromStatm) {
    // The second number is the resident page count and is multiplied by the page size: 250 pages
    // of 4096 bytes make 1,024,000. Text without two usable numbers gives -1.
    const std::pair<std::string, long long> cases[] = {
        {"1000 250 30 1 0 400 0\n", 250 * 4096LL},
        {"  12   3", 3 * 4096LL},
        {"", -1},
        {"abc def", -1},
        {"1000", -1},
        {"5 10", -1},  // more resident than mapped: not statm
        {"-5 3", -1},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(FrameStats::ParseResidentBytes(text, 4096), bytes) << "'" << text << "'";
    // The text is valid here; the page size of 0 alone makes the result -1.
    EXPECT_EQ(FrameStats::ParseResidentBytes("10 5", 0), -1);
    EXPECT_GT(FrameStats::ResidentBytes(), 0);  // this test process itself
}

TEST(DesktopOptionsTest, WindowSizeOption) {
    const std::pair<std::string, bool> cases[] = {
        {"540x960", true},  {"1080X1920", true},  {"540x", false},     {"x960", false},
        {"540*960", false}, {"540x960x2", false}, {" 540x960", false}, {"", false},
        {"10x10", false},   {"99999x100", false}, {"-540x960", false}, {"5.4x9.6", false},
    };
    for (const auto& [text, valid] : cases) {
        DesktopOptions options;
        // Marker values that no accepted text in the table produces, so a refused text that
        // changed either field would be noticed.
        options.width = 1;
        options.height = 2;
        std::string error;
        EXPECT_EQ(options.ParseSize(text, error), valid) << text;
        // The error is filled exactly when the text is refused.
        EXPECT_EQ(error.empty(), valid) << text;
        if (!valid) {
            EXPECT_EQ(options.width, 1) << "changed by " << text;
            EXPECT_EQ(options.height, 2) << "changed by " << text;
        }
    }
    DesktopOptions options;
    std::string error;
    ASSERT_TRUE(options.ParseSize("720x1280", error));
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
}
