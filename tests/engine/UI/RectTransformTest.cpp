// Anchored rectangles: canvas scaling at several window sizes, nesting, the Transform's scale
// and offset, and the row layout group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/UiScene.h"

using namespace Engine;
using Engine::Testing::UiScene;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what << ": " << actual;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what << ": " << actual;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what << ": " << actual;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what << ": " << actual;
}

struct AnchorCase {
    const char* name;
    int screenWidth, screenHeight;
    float scale;  // expected pixels per reference unit
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect world;   // reference units
    Rect screen;  // pixels
};

class RectTest : public UiScene {};

}  // namespace

TEST_F(RectTest, AnchoredRectsFollowTheWindow) {
    const Vector2 centre{0.5f, 0.5f};
    const std::vector<AnchorCase> cases = {
        // Half-size window: everything halves.
        {"centred, 540x960",
         540,
         960,
         0.5f,
         centre,
         centre,
         centre,
         {0, 0},
         {200, 100},
         {440, 910, 200, 100},
         {220, 455, 100, 50}},
        {"top bar, 540x960",
         540,
         960,
         0.5f,
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -20},
         {0, 200},
         {0, 1700, 1080, 200},
         {0, 850, 540, 100}},
        // Taller phone: the reference width fits, the canvas grows taller and the bar stays on
        // the real top edge.
        {"top bar, 1080x2340",
         1080,
         2340,
         1.0f,
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -20},
         {0, 200},
         {0, 2120, 1080, 200},
         {0, 2120, 1080, 200}},
        {"corner button, 1080x2340",
         1080,
         2340,
         1.0f,
         {1, 0},
         {1, 0},
         {1, 0},
         {-40, 40},
         {160, 160},
         {880, 40, 160, 160},
         {880, 40, 160, 160}},
        // Wider window: the reference height fits, the canvas grows wider.
        {"centred, 1440x1920",
         1440,
         1920,
         1.0f,
         centre,
         centre,
         centre,
         {0, 0},
         {200, 100},
         {620, 910, 200, 100},
         {620, 910, 200, 100}},
        {"stretched with margins, 2160x3840",
         2160,
         3840,
         2.0f,
         {0, 0},
         {1, 1},
         centre,
         {0, 0},
         {-100, -100},
         {50, 50, 980, 1820},
         {100, 100, 1960, 3640}},
    };
    GameObject& canvas = MakeCanvas("Canvas", 0);
    GameObject& element = Element(canvas, "Element", {});
    auto& rt = *element.GetComponent<RectTransform>();
    for (const AnchorCase& c : cases) {
        Screen::SetSize(c.screenWidth, c.screenHeight);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), c.scale) << c.name;
        ExpectRect(rt.GetWorldRect(), c.world, c.name);
        ExpectRect(rt.GetScreenRect(), c.screen, c.name);
    }
}

TEST_F(RectTest, NestedRectsFollowTheirParentsScaleAndOffset) {
    GameObject& canvas = MakeCanvas("Canvas", 0);
    GameObject& panel = Element(canvas, "Panel", {340, 760, 400, 400});
    panel.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    panel.GetComponent<RectTransform>()->anchoredPosition = {540, 960};
    GameObject& group = scene.CreateGameObject("Plain", &panel);  // no rect: passed through
    GameObject& child = Element(group, "Child", {});
    auto& childRect = *child.GetComponent<RectTransform>();
    childRect.StretchToParent();
    childRect.pivot = {0.5f, 0.5f};
    childRect.sizeDelta = {-40, -40};  // a 20-unit margin all round

    ExpectRect(childRect.GetWorldRect(), {360, 780, 360, 360}, "plain");
    // A popup zooming in: half scale about the panel's centre, everything inside follows.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel.GetComponent<RectTransform>()->GetWorldRect(), {440, 860, 200, 200},
               "scaled panel");
    ExpectRect(childRect.GetWorldRect(), {450, 870, 180, 180}, "scaled child");
    EXPECT_EQ(childRect.GetLocalRect().width, 360.0f);  // layouts see the unscaled size
    // A screen sliding sideways moves by its Transform's local position.
    panel.transform().SetLocalPosition({100, 0, 0});
    ExpectRect(childRect.GetWorldRect(), {550, 870, 180, 180}, "moved child");
    // An offset inside the half-size panel moves half as far on the canvas.
    child.transform().SetLocalPosition({20, 0, 0});
    ExpectRect(childRect.GetWorldRect(), {560, 870, 180, 180}, "offset inside the panel");
    child.transform().SetLocalPosition({});
    Screen::SetSize(540, 960);
    ExpectRect(childRect.GetScreenRect(), {275, 435, 90, 90}, "moved child in pixels");
}

TEST_F(RectTest, HorizontalLayoutPlacesActiveChildrenInARow) {
    struct LayoutCase {
        const char* name;
        TextAnchor alignment;
        bool control, expand;
        std::vector<float> xs;
        float width, y, height;  // the same for every child
    };
    const float share = (580.0f - 20.0f) / 3.0f;  // inner width less two gaps, in three
    const std::vector<LayoutCase> cases = {
        {"own sizes, centred",
         TextAnchor::MiddleCenter,
         false,
         false,
         {140, 250, 360},
         100,
         75,
         50},
        {"own sizes, lower right",
         TextAnchor::LowerRight,
         false,
         false,
         {270, 380, 490},
         100,
         20,
         50},
        {"controlled and expanded",
         TextAnchor::UpperLeft,
         true,
         true,
         {10, 20 + share, 30 + 2 * share},
         share,
         20,
         160},
        // Expanded slots without control: each child sits at the left of a wider slot.
        {"expanded slots",
         TextAnchor::UpperLeft,
         false,
         true,
         {10, 10 + 100 + 260.0f / 3 + 10, 10 + 2 * (100 + 260.0f / 3 + 10)},
         100,
         130,
         50},
    };
    GameObject& canvas = MakeCanvas("Canvas", 0);
    GameObject& row = Element(canvas, "Row", {100, 100, 600, 200}, false);
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.padding = {10, 10, 20, 20};
    layout.spacing = 10;
    std::vector<RectTransform*> items;
    for (const char* name : {"A", "Hidden", "B", "C"}) {
        GameObject& item = Element(row, name, {0, 0, 100, 50});
        if (std::string(name) == "Hidden") {
            item.SetActive(false);
        } else {
            items.push_back(item.GetComponent<RectTransform>());
        }
    }
    for (const LayoutCase& c : cases) {
        layout.childAlignment = c.alignment;
        layout.childControlWidth = layout.childControlHeight = c.control;
        layout.childForceExpandWidth = layout.childForceExpandHeight = c.expand;
        for (RectTransform* item : items)
            item->sizeDelta = {100, 50};  // what each case starts from
        layout.LayoutNow();
        for (size_t i = 0; i < items.size(); ++i) {
            ExpectRect(items[i]->GetWorldRect(), {100 + c.xs[i], 100 + c.y, c.width, c.height},
                       c.name);
        }
    }
    // The frame loop keeps the row laid out as children come and go: two children now share
    // the spare width of the expanded slots.
    items[1]->gameObject().SetActive(false);
    scene.Step(kFrame);
    EXPECT_NEAR(items[2]->GetWorldRect().x, 100 + 10 + 100 + 370.0f / 2 + 10, 1e-3f);
}

// A reserved bottom strip: canvases that keep it free lay the reference out in the screen above
// it (scaled to fit, origin on the strip's top), taps land where the elements are drawn, and a
// canvas that does not keep it free still covers the whole screen.
TEST_F(RectTest, CanvasesKeepTheReservedBottomStripFree) {
    struct Case {
        int width, height;
        float scale;    // of the canvases above the strip
        float stripPx;  // the strip's height in pixels
    };
    const Case cases[] = {
        {1080, 1920, 1720.0f / 1920.0f, 200.0f},
        {540, 960, 860.0f / 1920.0f, 100.0f},
        {1080, 2340, 1.0f, 200.0f},  // a tall screen has room: only the origin moves
    };
    GameObject& above = MakeCanvas("Above", 0);
    GameObject& whole = MakeCanvas("Whole", 1);
    whole.GetComponent<Canvas>()->keepsReservedStripFree = false;
    GameObject& bottom = Element(above, "Bottom", {0, 0, 100, 100});
    int clicks = 0;
    MakeButton(above, "Button", {0, 0, 200, 200}, clicks);
    Canvas::SetReservedBottom(200.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(Canvas::ReservedBottomPixels(), c.stripPx, 1e-3f);
        EXPECT_NEAR(above.GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-4f);
        ExpectRect(bottom.GetComponent<RectTransform>()->GetScreenRect(),
                   {0, c.stripPx, 100 * c.scale, 100 * c.scale}, "bottom element");
        EXPECT_EQ(whole.GetComponent<Canvas>()->ScreenOrigin(), Vector2{});
        const Vector2 centre{50 * c.scale, c.stripPx + 50 * c.scale};
        const Vector2 back = above.GetComponent<Canvas>()->ScreenToCanvas(centre);
        EXPECT_NEAR(back.x, 50.0f, 1e-3f);
        EXPECT_NEAR(back.y, 50.0f, 1e-3f);
    }
    Screen::SetSize(1080, 1920);
    Tap({100 * (1720.0f / 1920.0f), 200.0f + 10.0f});
    EXPECT_EQ(clicks, 1) << "a tap just above the strip";
    Tap({100.0f, 100.0f});
    EXPECT_EQ(clicks, 1) << "a tap on the strip reaches nothing above it";
    Canvas::SetReservedBottom(0.0f);
    ExpectRect(bottom.GetComponent<RectTransform>()->GetScreenRect(), {0, 0, 100, 100}, "released");
}
