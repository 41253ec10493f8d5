// Window sizes to the game's pixels: points and pixels round-trip, the 1080 × 1920 reference
// layout lands on the same relative pixel at any 9:16 window, and a touch's pixel casts the ray
// through the world point the camera projected there.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Camera/Camera.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/Input/InputSystem.h"
#include "engine/UI/Canvas.h"
#include "engine/platform/sdl/SdlEventTranslator.h"
#include "engine/platform_sdl/SdlEvents.h"

using namespace Engine;
using namespace SdlEvents;

namespace {

class WindowLayoutTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::SetSize(savedWidth_, savedHeight_); }

    // A fresh window at metrics, with the screen resized the way the platform's loop does.
    void UseWindow(const WindowMetrics& metrics) {
        translator = SdlEventTranslator(metrics);
        DesktopEvent resize;
        resize.kind = DesktopEvent::Kind::Resize;
        resize.width = metrics.pixelWidth;
        resize.height = metrics.pixelHeight;
        SdlEventTranslator::Deliver(resize, scene);
    }

    // The pixel the game sees for one translated event (its first touch).
    Vector2 PixelOf(const SDL_Event& event) {
        std::vector<DesktopEvent> out;
        translator.Translate(event, out);
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? Vector2() : out.front().position;
    }

    Scene scene;
    SdlEventTranslator translator;

private:
    int savedWidth_ = Screen::Width();
    int savedHeight_ = Screen::Height();
};

const std::vector<WindowMetrics> kWindows = {
    {540, 960, 540, 960},     // the default window
    {720, 1280, 1440, 2560},  // larger, on a high-DPI screen
};

}  // namespace

TEST_F(WindowLayoutTest, PointsAndPixelsRoundTripAtPixelCentres) {
    for (const WindowMetrics& m : kWindows) {
        for (int x : {0, 17, m.windowWidth - 1}) {
            for (int y : {0, 300, m.windowHeight - 1}) {
                Vector2 pixels = m.PointToPixels(x, y);
                EXPECT_GT(pixels.x, 0.0f);
                EXPECT_LT(pixels.y, static_cast<float>(m.pixelHeight));
                Vector2 back = m.PixelsToPoint(pixels);
                EXPECT_FLOAT_EQ(back.x, x + 0.5f);  // the centre of the point
                EXPECT_FLOAT_EQ(back.y, y + 0.5f);
            }
        }
    }
    // A bad size from the system cannot divide by zero.
    WindowMetrics broken{0, -3, 0, 0};
    EXPECT_EQ(broken.PointToPixels(0, 0), Vector2(0.5f, 0.5f));
    EXPECT_EQ(WindowMetrics::Uniform(-1, 100).windowWidth, 1);
}

TEST_F(WindowLayoutTest, ReferencePointMapsToTheSameRelativePixelAtEverySize) {
    auto& canvas = scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    const Vector2 reference{540.0f, 1500.0f};  // a point of the 1080 × 1920 layout
    for (const WindowMetrics& m : kWindows) {
        UseWindow(m);
        ASSERT_EQ(Screen::Width(), m.pixelWidth);
        Vector2 pixel = canvas.CanvasToScreen(reference);
        EXPECT_FLOAT_EQ(pixel.x / m.pixelWidth, 0.5f);
        EXPECT_FLOAT_EQ(pixel.y / m.pixelHeight, 1500.0f / 1920.0f);
        // And back, through a click at the window point over that pixel.
        Vector2 point = m.PixelsToPoint(pixel);
        Vector2 clicked = canvas.ScreenToCanvas(PixelOf(MouseButton(
            SDL_MOUSEBUTTONDOWN, static_cast<int>(point.x), static_cast<int>(point.y))));
        const float halfPointInUnits = 1080.0f / m.windowWidth / 2.0f;
        EXPECT_NEAR(clicked.x, reference.x, halfPointInUnits);
        EXPECT_NEAR(clicked.y, reference.y, halfPointInUnits);
    }
}

TEST_F(WindowLayoutTest, TouchPixelCastsTheRayThroughTheProjectedWorldPoint) {
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(50.0f);
    cameraObject.transform().SetPosition({0.5f, -3.0f, -14.0f});
    cameraObject.transform().SetEulerAngles({-12.0f, 0.0f, 0.0f});
    const std::vector<Vector3> worldPoints = {{0, 0, 0}, {3.5f, -4.0f, 0}, {-2.0f, 6.5f, 0.5f}};
    std::vector<WindowMetrics> windows = kWindows;
    windows.push_back({960, 540, 960, 540});  // landscape: the camera's aspect follows
    SDL_FingerID finger = 1;
    for (const WindowMetrics& m : windows) {
        UseWindow(m);
        for (const Vector3& world : worldPoints) {
            Vector3 screen = camera.WorldToScreenPoint(world);
            // SDL reports the touch normalised over the window from its top-left corner.
            Vector2 pixel = PixelOf(Finger(SDL_FINGERDOWN, finger++, screen.x / m.pixelWidth,
                                           1.0f - screen.y / m.pixelHeight));
            Ray ray = camera.ScreenPointToRay(pixel);
            Vector3 toPoint = world - ray.origin;
            Vector3 offRay = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
            EXPECT_LT(offRay.Magnitude(), 1e-3f)
                << "window " << m.windowWidth << "x" << m.windowHeight;
        }
    }
}
