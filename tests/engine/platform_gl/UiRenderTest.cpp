// The interface pass: rounded corners, fills, icons and texts inside their rectangles, with
// canvases in draw order.
#include <gtest/gtest.h>

#include <filesystem>

#include "GlScene.h"
#include "engine/App/Application.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/SpriteRenderer.h"
#include "engine/platform/gl/TextRenderer.h"
#include "engine/platform/gl/UiPass.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

constexpr Color kPanel = Color::Hex(0x3A86FF);
constexpr Color kInk = Color::Hex(0xD62828);

// Tests that measure glyphs ask this first and skip without the font file; the other interface
// tests run either way.
bool TextRendererHasFont() {
    return std::filesystem::is_regular_file(Application::AssetsPath() / "fonts" /
                                            TextRenderer::kDefaultFont);
}

class UiRenderTest : public GlScene {
protected:
    // Frames are 540 × 960: the canvas scale is 0.5, so reference units are halved.
    static constexpr int kW = 540, kH = 960;

    GameObject& MakeCanvas(int order = 0) {
        GameObject& g = scene.CreateGameObject("Canvas");
        g.AddComponent<Canvas>().sortingOrder = order;
        return g;
    }
    // Element covering r, in reference units from the canvas's lower-left corner.
    GameObject& Element(GameObject& parent, Rect r) {
        GameObject& g = scene.CreateGameObject("Element", &parent);
        auto& rt = g.AddComponent<RectTransform>();
        // With anchors and pivot all in the lower-left corner, anchoredPosition is the offset of
        // the element's own corner and sizeDelta is its full size, so r can be copied over
        // unchanged.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = r.Min();
        rt.sizeDelta = r.Size();
        return g;
    }
    Image& MakeImage(GameObject& parent, Rect r, Color c) {
        Image& image = Element(parent, r).AddComponent<Image>();
        image.color = c;
        return image;
    }
    // Pixels of the colour inside and outside a screen rectangle.
    struct Ink {
        // The sums cover the inside pixels alone; divided by inside they give the centre of the
        // ink.
        int inside = 0, outside = 0;
        float sumX = 0, sumY = 0;
    };
    static Ink CountInk(const RgbaImage& image, Rect screen, Rgba colour) {
        Ink ink;
        for (int row = 0; row < image.height; ++row) {
            for (int x = 0; x < image.width; ++x) {
                // Pixel centres in screen coordinates. Rows are stored from the top, so in a 960
                // px frame row 0 has sy = 959.5, which PixelAt turns back into row 0.
                float sx = static_cast<float>(x) + 0.5f;
                float sy = static_cast<float>(image.height - 1 - row) + 0.5f;
                // The wide tolerance lets slightly blended edge pixels count as ink. Red and blue
                // of kInk and kPanel differ by far more than 40, so the two are not mixed up.
                if (!Close(PixelAt(image, sx, sy), colour, 40)) continue;
                if (screen.Contains({sx, sy})) {
                    ++ink.inside;
                    ink.sumX += sx;
                    ink.sumY += sy;
                } else {
                    ++ink.outside;
                }
            }
        }
        return ink;
    }
};

}  // namespace

TEST_F(UiRenderTest, RoundedRectanglesLeaveTheirCornersClear) {
    GameObject& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, {100, 100, 400, 200}, kPanel);
    image.cornerRadius = 60;  // 30 px at this size
    RgbaImage frame = Frame(kW, kH);
    // Screen rect: (50, 50) to (250, 150).
    EXPECT_TRUE(Near(PixelAt(frame, 51, 51), Background(), 0));    // corner
    // The tolerance of 0 asks for untouched background, not a faint blend. Like its opposite, this
    // pixel lies about 40 px from its arc's centre, with a radius of 30.
    EXPECT_TRUE(Near(PixelAt(frame, 249, 149), Background(), 0));  // opposite corner
    EXPECT_TRUE(Near(PixelAt(frame, 150, 100), ToRgba(kPanel)));   // middle
    // The left edge is straight from y = 80 to y = 120, so here the fill reaches right up to it.
    EXPECT_TRUE(Near(PixelAt(frame, 51, 100), ToRgba(kPanel)));    // straight edge
    // The same pixel that was clear before must now be filled, which shows that the radius had cut
    // it away.
    image.cornerRadius = 0;
    frame = Frame(kW, kH);
    EXPECT_TRUE(Near(PixelAt(frame, 51, 51), ToRgba(kPanel)));
}

struct FillCase {
    FillMethod method;
    Vector2 filledPoint;  // screen pixels, for a 200 × 200 px image at (100, 100) filled 0.3
    Vector2 emptyPoint;
};

// UiRenderTest brings the scene and the frame helpers, WithParamInterface brings GetParam().
class FillTest : public UiRenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FilledImagesDrawOnlyTheirShare) {
    GameObject& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, {200, 200, 400, 400}, kPanel);
    image.type = ImageType::Filled;
    image.fillMethod = GetParam().method;
    image.SetFillAmount(0.3f);
    RgbaImage frame = Frame(kW, kH);
    Vector2 in = GetParam().filledPoint, out = GetParam().emptyPoint;
    EXPECT_TRUE(Near(PixelAt(frame, in.x, in.y), ToRgba(kPanel)));
    EXPECT_TRUE(Near(PixelAt(frame, out.x, out.y), Background(), 0));
}

// A share of 0.3 covers 60 of the 200 px, so the straight fills end at 160: 120 is filled and 180
// is empty. The radial fill ends at 108 degrees from the top; (250, 210) lies at about 79 degrees
// and (150, 210) at about 281.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillTest,
    ::testing::Values(FillCase{FillMethod::Horizontal, {120, 200}, {180, 200}},
                      FillCase{FillMethod::Vertical, {200, 120}, {200, 180}},
                      // From the top, clockwise: 0.3 of a turn reaches past three o'clock.
                      FillCase{FillMethod::Radial360, {250, 210}, {150, 210}}));

TEST_F(UiRenderTest, IconsDrawOverTheFillInAContrastingInk) {
    GameObject& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, {200, 200, 400, 400}, kPanel);
    image.icon = ImageIcon::Pause;
    RgbaImage frame = Frame(kW, kH);
    // The expected ink comes from the pass itself, so the test checks where the bars are without
    // fixing their colour. The icon box is 160 px wide, half of it is 80, and 0.35 of that puts
    // the probes at x = 172 and x = 228.
    Rgba ink = ToRgba(UiPass::IconInk(kPanel));
    // Pause bars sit left and right of the centre, with the fill showing between them.
    EXPECT_TRUE(Near(PixelAt(frame, 200 - 0.35f * 80, 200), ink));
    EXPECT_TRUE(Near(PixelAt(frame, 200 + 0.35f * 80, 200), ink));
    EXPECT_TRUE(Near(PixelAt(frame, 200, 200), ToRgba(kPanel)));
}

TEST_F(UiRenderTest, EveryIconInksItsBoxAndNothingOutside) {
    GameObject& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, {200, 200, 400, 400}, Color::Hex(0xFAC05E));  // dark ink
    Rect box{100, 100, 200, 200};  // the image in pixels; the icon takes the middle 80 %
    // Walks the enum by number from Coin to Ad, so an icon whose value lies beyond these two is
    // not covered until the bounds are moved.
    for (int icon = static_cast<int>(ImageIcon::Coin); icon <= static_cast<int>(ImageIcon::Ad);
         ++icon) {
        image.icon = static_cast<ImageIcon>(icon);
        Ink ink = CountInk(Frame(kW, kH), box, ToRgba(UiPass::IconInk(image.color)));
        EXPECT_GT(ink.inside, 2000) << "icon " << icon;  // of 40,000 pixels
        // The lower bound catches an icon that draws next to nothing, this one a box flooded with
        // ink.
        EXPECT_LT(ink.inside, 30000) << "icon " << icon;
        EXPECT_EQ(ink.outside, 0) << "icon " << icon;
    }
}

TEST_F(UiRenderTest, CanvasesDrawInSortingOrder) {
    GameObject& top = MakeCanvas(10);
    GameObject& bottom = MakeCanvas(-3);  // created later, still below
    // In pixels this image covers 0 to 100 and the other 0 to 200. So (20, 20) lies under both and
    // shows which is on top, while (150, 150) lies in the lower one alone.
    MakeImage(top, {0, 0, 200, 200}, kInk);
    MakeImage(bottom, {0, 0, 400, 400}, kPanel);
    RgbaImage frame = Frame(kW, kH);
    EXPECT_TRUE(Near(PixelAt(frame, 20, 20), ToRgba(kInk)));
    EXPECT_TRUE(Near(PixelAt(frame, 150, 150), ToRgba(kPanel)));
}

TEST_F(UiRenderTest, ScreenEffectsDrawAtTheirElementAboveOrBelowByOrder) {
    GameObject& screen = MakeCanvas(5);
    MakeImage(screen, {0, 0, 1080, 1920}, kPanel);
    GameObject& slot = Element(screen, {200, 200, 200, 200});  // centre (150, 150) px
    GameObject& sparks = scene.CreateGameObject("Sparks", &slot);
    auto& emitter = sparks.AddComponent<ParticleEmitter>();
    // Without speed the particles stay at the slot's centre. The scene is never stepped here, so
    // they do not age either, and all three frames show the same three.
    emitter.startSpeed = 0.0f;
    emitter.startSize = 60.0f;  // reference units: 30 px here
    emitter.color = Color::Hex(0xFFD400);
    emitter.Emit(3);
    GameObject& badge = scene.CreateGameObject("Badge", &slot);
    // The sprite is 40 × 20 px around (250, 150). The probe at (265, 155) is off its centre but
    // still inside, so it tests the size as well as the place.
    badge.transform().SetLocalPosition({200, 0, 0});  // 100 px to the right
    auto& sprite = badge.AddComponent<SpriteRenderer>("", Vector2{80, 40});
    sprite.color = kInk;
    for (int order : {6, 5, 4}) {
        emitter.sortingOrder = sprite.sortingOrder = order;
        RgbaImage frame = Frame(kW, kH);
        bool above = order >= 5;  // level with the canvas counts as above it
        // Near's result is read as a bool, so order 4 demands a mismatch: the panel has to cover
        // both effects.
        EXPECT_EQ(Near(PixelAt(frame, 150, 150), ToRgba(emitter.color)), above) << order;
        EXPECT_EQ(Near(PixelAt(frame, 250 + 15, 150 + 5), ToRgba(kInk)), above) << order;
        // The particle's radius is 15 px and this point is about 18 px from its centre, yet inside
        // the 30 px square around it. The panel must show here whatever the order.
        EXPECT_TRUE(Near(PixelAt(frame, 150 + 13, 150 + 13), ToRgba(kPanel)));  // round, not square
    }
}

TEST_F(UiRenderTest, TextInksInsideItsRectangleWhereItsAlignmentSays) {
    if (!TextRendererHasFont()) GTEST_SKIP() << "no font under assets/fonts";
    GameObject& canvas = MakeCanvas();
    Rect laidOut{100, 400, 880, 400};  // reference units
    Rect screen{50, 200, 440, 200};    // the same in pixels
    Text& text = Element(canvas, laidOut).AddComponent<Text>("Level 12", 80.0f);
    text.color = kInk;
    // left and low say on which side of the rectangle's centre the middle of the ink must fall.
    struct Case {
        TextAnchor anchor;
        bool left, low;
    };
    for (Case c :
         {Case{TextAnchor::UpperLeft, true, false}, Case{TextAnchor::LowerRight, false, true}}) {
        text.alignment = c.anchor;
        RgbaImage frame = Frame(kW, kH);
        Ink ink = CountInk(frame, screen, ToRgba(kInk));
        EXPECT_GT(ink.inside, 100) << static_cast<int>(c.anchor);
        EXPECT_EQ(ink.outside, 0);
        // The check for more than 100 inked pixels does not end the test, so without the max a
        // frame with no ink would divide by zero here.
        float cx = ink.sumX / static_cast<float>(std::max(ink.inside, 1));
        float cy = ink.sumY / static_cast<float>(std::max(ink.inside, 1));
        EXPECT_EQ(cx < screen.Center().x, c.left) << cx;
        EXPECT_EQ(cy < screen.Center().y, c.low) << cy;
    }
    // The count belongs to the last frame, in which the text is the sole thing to draw.
    EXPECT_LE(LastDrawCalls(), 1);  // the whole interface is one call
}

TEST_F(UiRenderTest, LongTextWrapsAtTheRectangleWidth) {
    if (!TextRendererHasFont()) GTEST_SKIP() << "no font under assets/fonts";
    GameObject& canvas = MakeCanvas();
    Text& text = Element(canvas, {100, 100, 400, 900})
                     .AddComponent<Text>("tap the cars and clear every street of the city", 60.0f);
    text.color = kInk;
    text.alignment = TextAnchor::UpperLeft;
    // The element's 400 units are 200 px, too narrow for the sentence on one line.
    Rect screen{50, 50, 200, 450};
    RgbaImage frame = Frame(kW, kH);
    Ink wrapped = CountInk(frame, screen, ToRgba(kInk));
    EXPECT_GT(wrapped.inside, 200);
    EXPECT_EQ(wrapped.outside, 0);
    // The ink beyond the edge also shows that text is not clipped to its rectangle. Otherwise the
    // first check could pass without any wrapping.
    text.wrap = false;  // one line runs over the right edge
    frame = Frame(kW, kH);
    EXPECT_GT(CountInk(frame, screen, ToRgba(kInk)).outside, 50);
}

TEST_F(UiRenderTest, BoldAndLargerWindowsInkMorePixels) {
    if (!TextRendererHasFont()) GTEST_SKIP() << "no font under assets/fonts";
    GameObject& canvas = MakeCanvas();
    Text& text = Element(canvas, {0, 0, 1080, 1920}).AddComponent<Text>("Moves 20", 90.0f);
    text.color = kInk;
    // The rectangle is the whole window, so each inked pixel counts as inside at either size.
    auto inked = [&](int w, int h) {
        return CountInk(Frame(w, h), {0, 0, static_cast<float>(w), static_cast<float>(h)},
                        ToRgba(kInk))
            .inside;
    };
    // Measured before bold is set, as both comparisons below rest on it. Doubling the window takes
    // the canvas scale from 0.5 to 1 and the text from 45 px to 90 px.
    int regular = inked(kW, kH);
    // Twice the window, twice the glyph size: about four times the ink, set at the new size.
    float ratio = static_cast<float>(inked(2 * kW, 2 * kH)) / static_cast<float>(regular);
    EXPECT_GT(ratio, 3.3f);
    EXPECT_LT(ratio, 4.7f);
    text.bold = true;
    // Bold must bring over a fifth more ink; 1000 regular pixels, for instance, would call for
    // more than 1200.
    EXPECT_GT(inked(kW, kH), regular * 6 / 5);  // the bold face, not the regular one
}

TEST_F(UiRenderTest, WithoutAFontTextsAreSkippedWithAnError) {
    TempDir empty;
    std::filesystem::path assets = Application::AssetsPath();
    Application::SetAssetsPath(empty.path());
    LogCapture log;
    // A renderer of its own, because the shared one was set up with the usual assets folder before
    // this test changed it.
    GlRenderer renderer;
    std::string error;
    bool ready = renderer.Init(error);
    // Restored ahead of the ASSERT, which leaves the test when it fails and would otherwise leave
    // later tests with the empty folder.
    Application::SetAssetsPath(assets);
    ASSERT_TRUE(ready) << error;  // the rest of the frame still draws
    EXPECT_TRUE(log.Mentions("no font"));
    GameObject& canvas = MakeCanvas();
    Element(canvas, {0, 0, 1080, 1920}).AddComponent<Text>("Hello", 120.0f).color = kInk;
    MakeImage(canvas, {0, 0, 100, 100}, kPanel);
    // Frame() would draw with the shared renderer, so its steps are done here by hand with the
    // local one.
    ASSERT_TRUE(context_->Resize(kW, kH, error));
    renderer.Render(scene, kW, kH);
    RgbaImage frame = context_->ReadPixels();
    EXPECT_EQ(CountInk(frame, {0, 0, kW, kH}, ToRgba(kInk)).inside, 0);
    // The panel shares the canvas with the skipped text and still has to appear.
    EXPECT_TRUE(Near(PixelAt(frame, 10, 10), ToRgba(kPanel)));
}

TEST(TextLayoutTest, Utf8DecodesAndReplacesBrokenBytes) {
    // C3 A9 is a two-byte sequence: the low bits 3 and 0x29 join to 3 × 64 + 41 = 0xE9. In E2 28
    // A1 the lead byte is replaced alone and decoding resumes at 28, so the bracket survives, and
    // the stray A1 gets a replacement of its own.
    struct Case {
        std::string text;
        std::vector<char32_t> codes;
    } cases[] = {
        {"Ab", {U'A', U'b'}},
        {"\xC3\xA9\xE2\x82\xAC", {U'\u00E9', U'\u20AC'}},
        {"\xF0\x9F\x9A\x97", {U'\U0001F697'}},
        {"a\xC3", {U'a', U'\uFFFD'}},                    // cut short at the end
        {"\xE2\x28\xA1", {U'\uFFFD', U'(', U'\uFFFD'}},  // bad continuation
        {"\xFF", {U'\uFFFD'}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextRenderer::DecodeUtf8(c.text), c.codes) << c.text;
}

TEST(TextLayoutTest, SizeBucketsAreExactWhenSmallAndStepped) {
    EXPECT_EQ(TextRenderer::SizeBucket(20.4f), 20);
    EXPECT_EQ(TextRenderer::SizeBucket(48.0f), 48);
    // Small sizes are rounded to whole pixels, but larger ones share steps, so 61 falls back to
    // 60.
    EXPECT_EQ(TextRenderer::SizeBucket(61.0f), 60);
    EXPECT_EQ(TextRenderer::SizeBucket(0.2f), 1);
    // NaN compares false with any number, so a simple range check can let it through; it has to
    // end at the smallest size, as 0.2 does.
    EXPECT_EQ(TextRenderer::SizeBucket(std::nanf("")), 1);
    // 512 is the ceiling, however large the size asked for.
    EXPECT_EQ(TextRenderer::SizeBucket(1e9f), 512);
}
