// The desktop window's fallback: the same renderer and shaders on a desktop GL 3.3 core
// context draw the same picture as on GL ES.
#include <gtest/gtest.h>

#include "engine/Camera/Camera.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/Visual/MeshRenderer.h"
#include "engine/platform/gl/GlHeaders.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/gl/OffscreenContext.h"
#include "engine/platform/gl/WorldPass.h"
#include "engine/platform_gl/Pixels.h"

using namespace Engine;
using namespace Engine::Testing;

TEST(DesktopGlTest, TheSameShadersDrawOnAGl33CoreContext) {
    std::string error;
    auto context = OffscreenContext::Create(108, 192, error, OffscreenContext::Api::DesktopGl33);
    // A machine that cannot give a desktop context skips the test with the reason instead of
    // failing it.
    if (!context) GTEST_SKIP() << error;
    std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // GL ES version strings start with "OpenGL ES", so finding that text would mean the fallback
    // was not what got tested.
    ASSERT_EQ(version.find("OpenGL ES"), std::string::npos) << version;
    GlRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;

    Scene scene;
    GameObject& eye = scene.CreateGameObject("Camera");
    eye.transform().SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    GameObject& box = scene.CreateGameObject("Box");
    box.transform().SetPosition({1, 2, 0});
    constexpr Color kBody = Color::Hex(0x3FA7D6);
    box.AddComponent<MeshRenderer>(PrimitiveType::Box, Vector3::One(), kBody);
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = scene.CreateGameObject("Panel", &canvas);
    auto& rt = panel.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {400, 400};  // 40 px at a tenth of the reference size
    auto& image = panel.AddComponent<Image>();
    image.color = Color::Hex(0xFAC05E);
    // 150 units are 15 px here. Pixel (1, 1) lies about 19 px from the arc's centre at (15, 15),
    // so it must stay background.
    image.cornerRadius = 150;

    renderer.Render(scene, 108, 192);
    RgbaImage frame = context->ReadPixels();
    // The projection has to map onto the 108 × 192 frame that was just read, so the screen takes
    // that size first.
    Screen::SetSize(108, 192);
    Vector3 s = camera.WorldToScreenPoint({1, 2, 0});
    // The line from the camera to the box's centre enters the front face near (0.95, 1.9, -0.5),
    // so the expected shade is the one for a normal along -z.
    EXPECT_TRUE(Near(PixelAt(frame, s.x, s.y), ToRgba(WorldPass::Shade(kBody, {0, 0, -1}))));
    EXPECT_TRUE(Near(PixelAt(frame, 20, 20), ToRgba(image.color)));
    EXPECT_TRUE(Near(PixelAt(frame, 1, 1), Background(), 0));  // the rounded corner
    // The screen size is static and outlives this test, so the usual one is put back for the tests
    // that follow.
    Screen::SetSize(1080, 1920);
}
