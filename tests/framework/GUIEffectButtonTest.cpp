// Button feedback through real touches: press, click, sliding off, cancelled touches, hiding
// mid-press, and the three components' targets and defaults.
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/Input/InputSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "framework/GUI/EffectButtonCtrl.h"
#include "framework/GUI/EffectButtonCtrl2.h"
#include "framework/GUI/EffectButtonCtrl3.h"

using namespace Corvane::GUI;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60;
// Lies inside the button's rectangle, while kOff lies outside it on both axes.
constexpr Vector2 kOn{150, 150};
constexpr Vector2 kOff{700, 700};

// The tolerance covers the float error of a finished transition. Where a state must be restored
// outright, the tests compare exactly.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A canvas with one button over (100, 100)-(300, 200) whose image is half transparent.
class GUIEffectButtonTest : public ::testing::Test {
protected:
    // The screen size is set in the constructor, so it is in place before SetUp creates the
    // canvas.
    GUIEffectButtonTest() { Engine::Screen::SetSize(1080, 1920); }

    void SetUp() override {
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        button = &scene.CreateGameObject("Button", &canvas);
        auto& rt = button->AddComponent<Engine::RectTransform>();
        // With anchors and pivot at the corner, anchoredPosition is the corner itself, and the
        // size of 200 x 100 gives the rectangle that kOn has to hit.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {100, 100};
        rt.sizeDelta = {200, 100};
        image = &button->AddComponent<Engine::Image>();
        // The alpha is 0.8 and not 1 so that a test can tell a value read from the graphic from
        // the default of 1.
        image->color = Color(1, 0.5f, 0, 0.8f);
        button->AddComponent<Engine::Button>();
    }

    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            scene.Step(kFrame);
    }
    // The three touch helpers inject one event for finger 0 and then step a frame, so the input is
    // processed before the caller checks anything. A Move or Up belongs to the Down before it.
    void Down(Vector2 p) {
        input.InjectTouchDown(0, p);
        scene.Step(kFrame);
    }
    void Move(Vector2 p) {
        input.InjectTouchMove(0, p);
        scene.Step(kFrame);
    }
    void Up(Vector2 p) {
        input.InjectTouchUp(0, p);
        scene.Step(kFrame);
    }
    Vector3 Scale() const { return button->transform().LocalScale(); }

    Engine::Scene scene;
    // The two references are bound from scene while the fixture is constructed, so scene has to
    // stay declared above them.
    Engine::InputSystem& input = scene.GetSystem<Engine::InputSystem>();
    Engine::EventSystem& events = scene.GetSystem<Engine::EventSystem>();
    GameObject* button = nullptr;
    Engine::Image* image = nullptr;
};

// The components are made on the stack, with no object or scene, so nothing has yet replaced their
// defaults with values read from an element.
TEST(EffectButtonDefaults, MatchTheTemplateDefaults) {
    EffectButtonCtrl one;
    EffectButtonCtrl2 two;
    EffectButtonCtrl3 three;
    for (const EffectButtonBase* b :
         {static_cast<EffectButtonBase*>(&one), static_cast<EffectButtonBase*>(&two),
          static_cast<EffectButtonBase*>(&three)}) {
        EXPECT_FLOAT_EQ(b->duration, 0.2f);
        EXPECT_EQ(b->scaleAdd, Vector3(-0.1f, -0.1f, 0));
        EXPECT_FALSE(b->scaleOption.useFixedValue);
    }
    EXPECT_FLOAT_EQ(one.currentA, 1.0f);
    EXPECT_FLOAT_EQ(two.currentA, 1.0f);
    EXPECT_TRUE(three.useColor);
    EXPECT_EQ(three.currentColor, Color::White());
    EXPECT_EQ(three.targetColor, Color::White());
}

// The press runs 0.25 s, longer than the default duration of 0.2 s, so the end values can be
// checked. Scale goes to 1 - 0.1 = 0.9 on x and y, and alpha to half its rest value, 0.8 to 0.4.
TEST_F(GUIEffectButtonTest, APressShrinksAndFadesAndAClickRestores) {
    auto& effect = button->AddComponent<EffectButtonCtrl>();
    effect.useAlpha = true;
    // The effect needs a frame to find its target and read the graphic's alpha before those fields
    // can be checked.
    scene.Step(kFrame);
    EXPECT_EQ(effect.objBtnScale, &button->transform());  // its own element by default
    EXPECT_FLOAT_EQ(effect.currentA, 0.8f);               // read from the graphic

    Down(kOn);
    RunFor(0.25f);
    ExpectNear(Scale(), {0.9f, 0.9f, 1.0f});
    EXPECT_NEAR(image->color.a, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);  // only the alpha fades

    Up(kOn);
    RunFor(0.25f);
    ExpectNear(Scale(), {1, 1, 1});
    EXPECT_NEAR(image->color.a, 0.8f, 1e-4f);
}

// Sliding off has to end the press by itself. The finger stays down during the wait, so the return
// cannot come from the lift, and the later lift outside must not change anything.
TEST_F(GUIEffectButtonTest, APressedButtonDraggedOffReturnsAtOnceThroughTheExit) {
    auto& effect = button->AddComponent<EffectButtonCtrl>();
    effect.useAlpha = true;
    Down(kOn);
    RunFor(0.25f);
    Move(kOff);
    EXPECT_FALSE(effect.IsPressed());
    RunFor(0.25f);  // still holding the finger down
    ExpectNear(Scale(), {1, 1, 1});
    EXPECT_NEAR(image->color.a, 0.8f, 1e-4f);
    Up(kOff);
    RunFor(0.25f);
    ExpectNear(Scale(), {1, 1, 1});
}

// A cancelled touch brings no ordinary lift, so the effect must also release on the cancel or the
// button would stay small.
TEST_F(GUIEffectButtonTest, ACancelledTouchReturnsToo) {
    auto& effect = button->AddComponent<EffectButtonCtrl>();
    Down(kOn);
    RunFor(0.25f);
    input.InjectTouchCancel(0);
    scene.Step(kFrame);
    EXPECT_FALSE(effect.IsPressed());
    RunFor(0.25f);
    ExpectNear(Scale(), {1, 1, 1});
}

TEST_F(GUIEffectButtonTest, AViewHiddenMidPressComesBackAtRest) {
    auto& effect = button->AddComponent<EffectButtonCtrl>();
    effect.useAlpha = true;
    Down(kOn);
    // Stops at about half of the 0.2 s transition, so scale and alpha are between their two ends
    // when the canvas goes inactive.
    RunFor(0.1f);
    button->transform().Parent()->gameObject().SetActive(false);
    // Checked without a step in between: the rest state has to be back as soon as the parent is
    // deactivated, since an inactive element may not get another update.
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    // Shows that no remainder of the interrupted transition moves the scale afterwards.
    RunFor(0.3f);
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
}

// Here the rest values are given and not read from the element. The press starts from them: 2 -
// 0.1 = 1.9 for the scale and half of 0.6, so 0.3, for the alpha. The release returns to 2 and
// 0.6, not to the image's 0.8.
TEST_F(GUIEffectButtonTest, FixedScaleConstantAlphaAndUpdateCurrentAlpha) {
    auto& effect = button->AddComponent<EffectButtonCtrl>();
    effect.useAlpha = true;
    effect.useConstantAlpha = true;
    effect.scaleOption = {true, {2, 2, 1}};
    // Set before the first step, so that the check after it proves the effect did not overwrite
    // the value with the graphic's alpha.
    effect.UpdateCurrentAlpha(0.6f);
    scene.Step(kFrame);
    EXPECT_EQ(effect.currentScale, Vector3(2, 2, 1));
    EXPECT_FLOAT_EQ(effect.currentA, 0.6f);  // not read from the graphic
    Down(kOn);
    RunFor(0.25f);
    ExpectNear(Scale(), {1.9f, 1.9f, 1.0f});
    EXPECT_NEAR(image->color.a, 0.3f, 1e-4f);
    Up(kOn);
    RunFor(0.25f);
    ExpectNear(Scale(), {2, 2, 1});
    EXPECT_NEAR(image->color.a, 0.6f, 1e-4f);
}

// Covers the two list-based effects on one button, one after the other: first fading with two
// targets, then tinting with the default target.
TEST_F(GUIEffectButtonTest, ListsScaleEveryTargetAndFadeOrTintEveryGraphic) {
    GameObject& icon = scene.CreateGameObject("Icon", button);
    auto& iconImage = icon.AddComponent<Engine::Image>();
    iconImage.color = Color(0, 0, 1, 1);
    icon.transform().SetLocalScale({0.5f, 0.5f, 1});

    auto& fade = button->AddComponent<EffectButtonCtrl2>();
    fade.objBtnScales = {&button->transform(), &icon.transform()};
    fade.graphicColors = {image, &iconImage};
    fade.useAlpha = true;
    Down(kOn);
    RunFor(0.25f);
    ExpectNear(Scale(), {0.9f, 0.9f, 1});
    // The icon rests at 0.5 but goes to 0.9, not 0.4, because one rest scale serves the whole
    // list.
    ExpectNear(icon.transform().LocalScale(), {0.9f, 0.9f, 1});  // from the first target's rest
    EXPECT_NEAR(image->color.a, 0.4f, 1e-4f);
    // The alpha is shared in the same way: the icon starts at 1 and still ends at 0.4, half of the
    // first graphic's 0.8.
    EXPECT_NEAR(iconImage.color.a, 0.4f, 1e-4f);
    Up(kOn);
    RunFor(0.25f);
    // The fade is removed, and a frame passes, before the tint is added; otherwise two effects
    // would write to the same image during one press.
    scene.Destroy(&fade);
    scene.Step(kFrame);

    auto& tint = button->AddComponent<EffectButtonCtrl3>();
    tint.targetColor = Color(0.5f, 0.5f, 0.5f, 1);
    scene.Step(kFrame);
    ASSERT_EQ(tint.graphicColors.size(), 1u);  // its own graphic by default
    EXPECT_EQ(tint.currentColor, image->color);
    // A copy, because the press changes the image's own colour.
    const Color rest = image->color;
    Down(kOn);
    RunFor(0.25f);
    EXPECT_NEAR(image->color.g, 0.5f, 1e-4f);
    // The tint replaces the whole colour including alpha, so 0.8 rises to the target's 1 instead
    // of fading.
    EXPECT_NEAR(image->color.a, 1.0f, 1e-4f);
    Up(kOn);
    RunFor(0.25f);
    EXPECT_NEAR(image->color.r, rest.r, 1e-4f);
    EXPECT_NEAR(image->color.a, rest.a, 1e-4f);
}

}  // namespace
