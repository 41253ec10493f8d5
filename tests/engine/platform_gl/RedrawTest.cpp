// A frame is drawn again only when something on it changed: the window's quiet screens.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Camera/Camera.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/Visual/MeshRenderer.h"
#include "engine/platform/gl/GlRenderer.h"
#include "engine/platform/gl/OffscreenContext.h"

using namespace Engine;

TEST(RedrawTest, OnlyAFrameThatDiffersIsDrawn) {
    std::string error;
    auto context = OffscreenContext::Create(108, 192, error);
    if (!context) GTEST_SKIP() << error;
    GlRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;

    Scene scene;
    GameObject& eye = scene.CreateGameObject("Camera");
    eye.transform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>();
    GameObject& box = scene.CreateGameObject("Box");
    auto& mesh = box.AddComponent<MeshRenderer>(PrimitiveType::Box);
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = scene.CreateGameObject("Panel", &canvas);
    auto& rt = panel.AddComponent<RectTransform>();
    rt.sizeDelta = {400, 400};
    auto& image = panel.AddComponent<Image>();
    GameObject& label = scene.CreateGameObject("Label", &canvas);
    label.AddComponent<RectTransform>().sizeDelta = {800, 200};
    auto& text = label.AddComponent<Text>();
    text.text = "12";

    // There is no earlier frame to compare with, so the first call must draw. The second finds the
    // same scene and size and must not.
    EXPECT_TRUE(renderer.RenderIfChanged(scene, 108, 192));
    EXPECT_FALSE(renderer.RenderIfChanged(scene, 108, 192));
    scene.Step(1.0f / 60);  // a frame in which nothing moves
    EXPECT_FALSE(renderer.RenderIfChanged(scene, 108, 192));

    // One named edit to the scene; the name tells which case failed.
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The edits pile up on one scene, so their order matters. The box moves and changes colour
    // before it is hidden, and the panel and label change before their canvas closes, since an
    // edit to something hidden need not alter the picture. The label goes from "12" to "13", which
    // a comparison of lengths would miss.
    const Change changes[] = {
        {"a model moves",
         [&] {
             box.transform().SetPosition({0.5f, 0, 0});
         }},
        {"a model's colour", [&] { mesh.color = Color::Hex(0x3FA7D6); }},
        {"a model is hidden", [&] { box.SetActive(false); }},
        {"the camera moves",
         [&] {
             eye.transform().SetPosition({0, 0, -12});
         }},
        {"a panel's colour", [&] { image.color = Color::Hex(0xFAC05E); }},
        {"a label's text", [&] { text.text = "13"; }},
        {"a screen closes", [&] { canvas.SetActive(false); }},
    };
    for (const Change& change : changes) {
        change.apply();
        // The first call must notice the edit, and the second shows that the new frame was
        // remembered. Without the second, a renderer that draws on every call would pass.
        EXPECT_TRUE(renderer.RenderIfChanged(scene, 108, 192)) << change.name;
        EXPECT_FALSE(renderer.RenderIfChanged(scene, 108, 192)) << change.name;
    }
    // Nothing in the scene differs from the last call, so the new size alone has to cause the
    // drawing.
    EXPECT_TRUE(renderer.RenderIfChanged(scene, 54, 96));  // the window was resized
    // Puts the static screen size back for the tests that follow.
    Screen::SetSize(1080, 1920);
}
