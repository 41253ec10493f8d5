// The platform's decisions that need no window: when there is no display to open one on, and
// what the loop does when asked to run without one.
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/Scene.h"
#include "engine/platform/sdl/DesktopPlatform.h"
#include "support/LogCapture.h"

using namespace Engine;

TEST(DesktopPlatformTest, NoDisplayMeansNoWindowUnlessADriverIsNamed) {
    struct Case {
        const char* forced;
        const char* display;
        const char* wayland;
        const char* chosen;  // null: before SDL starts
        const char* reason;  // fragment of the reason; null for none
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY"},
        {"", "", "", nullptr, "neither DISPLAY nor WAYLAND_DISPLAY"},
        {nullptr, ":0", nullptr, nullptr, nullptr},
        {nullptr, nullptr, "wayland-0", nullptr, nullptr},
        {"x11", nullptr, nullptr, nullptr, nullptr},
        // SDL falls back to drivers that show nothing: no window the player could see.
        {nullptr, ":0", nullptr, "offscreen", "offscreen video driver"},
        {nullptr, ":0", nullptr, "dummy", "dummy video driver"},
        {nullptr, ":0", nullptr, "x11", nullptr},
        {"offscreen", nullptr, nullptr, "offscreen", nullptr},
    };
    for (const Case& c : cases) {
        std::string reason =
            DesktopPlatform::NoDisplayReason(c.forced, c.display, c.wayland, c.chosen);
        if (c.reason) {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        } else {
            EXPECT_EQ(reason, "");
        }
    }
}

TEST(DesktopPlatformTest, RunWithoutAWindowReportsAndStepsNothing) {
    Testing::LogCapture log;
    Scene scene;
    DesktopPlatform platform;
    EXPECT_FALSE(platform.IsOpen());
    bool called = false;
    EXPECT_EQ(platform.Run(scene, [&](float) { called = true; }), 1);
    EXPECT_FALSE(called);
    EXPECT_EQ(scene.Clock().frameCount, 0);
    EXPECT_TRUE(log.Mentions("Open first"));
}
