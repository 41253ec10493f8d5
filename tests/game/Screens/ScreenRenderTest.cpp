// The home and result screens as drawn offscreen: the play button, the three marker looks, the
// result panel with its claim buttons and headline, at their laid-out places.
#include <gtest/gtest.h>

#include <string>

#include "ScreenSession.h"
#include "engine/Core/Screen.h"
#include "engine/platform/gl/Screenshot.h"
#include "engine/platform_gl/Pixels.h"
#include "framework/GUI/GUIName.h"
#include "game/GUI/Home/ResultScreen.h"
#include "game/GUI/Kit/UIKit.h"

using namespace Engine;
using namespace Engine::Testing;
using Corvane::GUI::GUIName;

namespace {

constexpr int kWidth = 540, kHeight = 960;  // half the reference layout

class ScreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(kWidth, kHeight); }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    // False (and the test skipped) where no offscreen context can be made.
    bool Capture() {
        std::string error;
        std::optional<RgbaImage> image =
            Screenshot::Capture(s.Session().scene(), kWidth, kHeight, error);
        if (!image) {
            skip = error;
            return false;
        }
        frame = *image;
        return true;
    }
    // The pixel at a point of the reference layout (centred, y up).
    Rgba At(float x, float y) const {
        return PixelAt(frame, kWidth * 0.5f + x * 0.5f, kHeight * 0.5f + y * 0.5f);
    }

    ScreenSession s;
    RgbaImage frame{1, 1};
    std::string skip;
};

}  // namespace

TEST_F(ScreenRenderTest, HomeShowsThePlayButtonAndTheThreeMarkerLooks) {
    s.Session().SetLevel(7);
    s.Screens().ShowGUI(GUIName::GUI_HomeScreenHandler);
    s.Run(3);
    if (!Capture()) GTEST_SKIP() << skip;
    EXPECT_TRUE(Near(At(-450, 400), ToRgba(UIKit::Colors::Sky)));
    EXPECT_TRUE(Near(At(-200, -675), ToRgba(UIKit::Colors::Success)));  // play, below its icon
    // Level 6 passed at the bottom, 7 current in the middle, 8 ahead at the top.
    EXPECT_TRUE(Near(At(-42, -342), ToRgba(UIKit::Colors::Success)));
    EXPECT_TRUE(Near(At(0, -40), ToRgba(UIKit::Colors::Primary)));
    EXPECT_TRUE(Near(At(-42, 318), ToRgba(UIKit::Colors::Locked)));
}

TEST_F(ScreenRenderTest, ACompletedLevelShowsThePanelTheClaimsAndTheStar) {
    ResultScreen::Data data;
    data.IsWin = true;
    data.IsEndLevel = true;
    data.MoneyLevel = 35;
    s.Screens().ShowGUI(GUIName::GUI_ResultScreenHandler, {data});
    s.RunSeconds(1.0f);
    if (!Capture()) GTEST_SKIP() << skip;
    EXPECT_TRUE(Near(At(-400, -560), ToRgba(UIKit::Colors::Panel)));
    EXPECT_TRUE(Near(At(-250, -360), ToRgba(UIKit::Colors::Success)));  // claim
    EXPECT_TRUE(Near(At(280, -275), ToRgba(UIKit::Colors::Warning)));   // claim x2
    EXPECT_TRUE(Near(At(0, 660), ToRgba(UIKit::Colors::Coin)));         // won badge
}
