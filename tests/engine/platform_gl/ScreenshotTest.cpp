// Screenshots from the shared offscreen context: the frame asked for, and whatever context and
// screen size the caller had, given back afterwards.
#include <EGL/egl.h>
#include <gtest/gtest.h>

#include "GlScene.h"
#include "engine/platform/gl/Screenshot.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class ScreenshotTest : public GlScene {};

}  // namespace

TEST_F(ScreenshotTest, CaptureGivesBackTheCallersContextAndScreen) {
    Camera& camera = MakeCamera({0, 0, -10});
    // Unlit, so the pixel can be compared with the plain colour and no shading has to be worked
    // out.
    MakeMesh(PrimitiveType::Box, {1, 1, 0}, {1, 1, 1}, Color::Hex(0x59CD90)).unlit = true;
    ASSERT_TRUE(context_->MakeCurrent());
    EGLContext mine = eglGetCurrentContext();
    // Unlike both the capture's 90 × 160 and the fixture's default, so finding it again afterwards
    // proves that it was restored.
    Screen::SetSize(300, 200);
    std::string error;
    std::optional<RgbaImage> image = Screenshot::Capture(scene, 90, 160, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(eglGetCurrentContext(), mine);
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_EQ(Screen::Height(), 200);
    ASSERT_EQ(image->width, 90);
    ASSERT_EQ(image->height, 160);
    // No reset is needed at the end, as the fixture's destructor sets the size back.
    Screen::SetSize(90, 160);  // the frame's own mapping
    Vector3 s = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(Near(PixelAt(*image, s.x, s.y), ToRgba(Color::Hex(0x59CD90))));
}

TEST_F(ScreenshotTest, ABadSizeIsAnErrorAndTheNextCaptureStillWorks) {
    MakeCamera();
    std::string error;
    EXPECT_FALSE(Screenshot::Capture(scene, 0, 100, error));
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
    // Cleared so that a failure of the next capture does not print the old message.
    error.clear();
    EXPECT_TRUE(Screenshot::Capture(scene, 20, 20, error)) << error;
}
