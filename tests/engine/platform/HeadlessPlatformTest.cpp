// The fixed-step driver: exact frame counts, bounded waits, injected taps and app notifications.
#include <gtest/gtest.h>

#include "engine/platform/HeadlessPlatform.h"

using namespace Engine;

namespace {
// Update adds the touches of the current frame, so one finger seen in two frames counts as 2. The
// notifications are kept in order of arrival.
struct PauseProbe : Component {
    std::vector<std::string> seen;
    int touchesSeen = 0;
    void Update() override { touchesSeen += Input::TouchCount(); }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};
}  // namespace

TEST(HeadlessPlatformTest, FixedStepMakesTimeExactAndRunUntilIsBounded) {
    Scene scene;
    HeadlessPlatform platform(scene);
    platform.RunFrames(60);
    EXPECT_EQ(scene.Clock().frameCount, 60);
    EXPECT_NEAR(scene.Clock().gameTime, 1.0, 1e-6);

    // The clock stands at 60, so the condition holds 30 frames later, well inside the 10 seconds
    // allowed.
    EXPECT_TRUE(platform.RunUntil([&] { return scene.Clock().frameCount >= 90; }, 10.0f));
    EXPECT_EQ(scene.Clock().frameCount, 90);
    // Half a second at 1/60 per step is 30 frames, which takes the count from 90 to 120.
    EXPECT_FALSE(platform.RunUntil([] { return false; }, 0.5f));
    EXPECT_EQ(scene.Clock().frameCount, 120);  // gave up after exactly half a second

    platform.SetFixedStep(0.0f);  // refused
    EXPECT_FLOAT_EQ(platform.FixedStep(), 1.0f / 60);
}

TEST(HeadlessPlatformTest, TapsReachUpdateAndAppNotificationsReachComponents) {
    Scene scene;
    HeadlessPlatform platform(scene);
    auto& probe = scene.CreateGameObject("Probe").AddComponent<PauseProbe>();
    // The tap is given before any frame runs. Of the three frames that follow, two see a touch and
    // the third sees none.
    platform.Tap({100, 200});
    platform.RunFrames(3);
    EXPECT_EQ(probe.touchesSeen, 2);  // Began, then Ended
    platform.Pause();
    platform.Resume();
    platform.Quit();
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"pause", "resume", "quit"}));
}
