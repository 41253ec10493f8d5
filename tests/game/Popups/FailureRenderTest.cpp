// The failure popups as drawn offscreen: the out-of-moves badge and buttons, and both faces of
// the pedestrian-hit screen, each colour at its laid-out place.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Core/Screen.h"
#include "engine/platform/gl/Screenshot.h"
#include "engine/platform_gl/Pixels.h"
#include "framework/GUI/GUIName.h"
#include "game/GUI/Kit/UIKit.h"
#include "game/GUI/Popups/Failure/HitPerdestrianScreen.h"
#include "game/GUI/Popups/Failure/OutOfMovePopup.h"
#include "game/Screens/ScreenSession.h"

using namespace Engine;
using namespace Engine::Testing;
using Corvane::GUI::GUIName;
namespace Colors = UIKit::Colors;

namespace {

constexpr int kWidth = 540, kHeight = 960;  // half the reference layout
// Reference points: the badge beside its drawing, the upper and the lower button.
constexpr Vector2 kBadge{-100, 420}, kUpper{-250, -130}, kLower{-250, -340};

class FailureRenderTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(kWidth, kHeight); }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    // False (and the test skipped) where no offscreen context can be made.
    bool Capture() {
        std::optional<RgbaImage> image =
            Screenshot::Capture(s.Session().scene(), kWidth, kHeight, skip);
        if (!image) return false;
        frame = *image;
        return true;
    }
    Rgba At(Vector2 p) const {
        return PixelAt(frame, kWidth * 0.5f + p.x * 0.5f, kHeight * 0.5f + p.y * 0.5f);
    }
    void ExpectLook(Color badge, Color upper, Color lower) {
        EXPECT_TRUE(Near(At(kBadge), ToRgba(badge)));
        EXPECT_TRUE(Near(At(kUpper), ToRgba(upper)));
        EXPECT_TRUE(Near(At(kLower), ToRgba(lower)));
    }

    ScreenSession s;
    RgbaImage frame{1, 1};
    std::string skip;
};

}  // namespace

TEST_F(FailureRenderTest, OutOfMovesShowsTheRedBadgeTheVideoOfferAndRestart) {
    ASSERT_TRUE(s.Screens().ShowGUI(GUIName::GUI_OutOfMovePopupHandler));
    s.RunSeconds(0.4f);
    if (!Capture()) GTEST_SKIP() << skip;
    ExpectLook(Colors::Danger, Colors::Success, Colors::Warning);
}

TEST_F(FailureRenderTest, ThePedestrianScreenTurnsFromReviveToRetryAndRestart) {
    ASSERT_TRUE(s.Screens().ShowGUI(GUIName::GUI_HitPerdestrianScreenHandler,
                                    {HitPerdestrianScreen::Data{}}));
    s.RunSeconds(0.4f);
    if (!Capture()) GTEST_SKIP() << skip;
    ExpectLook(Colors::Warning, Colors::Success, Colors::Locked);
    s.Screens()
        .GetGUI<HitPerdestrianScreen>(GUIName::GUI_HitPerdestrianScreenHandler)
        ->OnClickReject();
    s.RunSeconds(HitPerdestrianScreen::kGrowSeconds + 0.1f);
    ASSERT_TRUE(Capture());
    ExpectLook(Colors::Danger, Colors::Primary, Colors::Warning);
}
