// The world pass: meshes land where the camera's own maths puts them, lit as documented,
// outlined, sorted and batched into few draw calls.
#include <gtest/gtest.h>

#include "GlScene.h"
#include "engine/UI/Canvas.h"
#include "engine/Visual/Outline.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/SpriteRenderer.h"
#include "engine/platform/gl/WorldPass.h"
#include "support/LogCapture.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// The fixture adds nothing of its own: scene, context_, renderer_ and the MakeCamera, MakeMesh and
// Frame helpers come from GlScene. A test fills the scene, calls Frame for an image of the given
// size, then reads single pixels with PixelAt. Checks that depend on a camera project a world
// point with WorldToScreenPoint after Frame, because rendering is what sets Screen to the frame's
// size.
class WorldRenderTest : public GlScene {};

constexpr Color kRed = Color::Hex(0xE84A5F);
constexpr Color kBlue = Color::Hex(0x3FA7D6);

}  // namespace

TEST_F(WorldRenderTest, AnEmptySceneIsTheBackgroundColour) {
    // Without a camera, and with a camera that sees nothing.
    for (bool withCamera : {false, true}) {
        // The first pass runs with no camera in the scene. The camera made in the second pass
        // stays, so the order false, true matters.
        if (withCamera) MakeCamera();
        RgbaImage image = Frame(54, 96);
        for (float y : {0.5f, 48.0f, 95.5f}) {
            // Half values are pixel centres: 0.5 and 53.5 are the first and last columns of 54,
            // and 95.5 is the last row of 96, so the edges are checked as well as the middle.
            for (float x : {0.5f, 27.0f, 53.5f})
                EXPECT_TRUE(Near(PixelAt(image, x, y), Background(), 0)) << x << ", " << y;
        }
    }
}

TEST_F(WorldRenderTest, ReadPixelsStartsAtTheTopRow) {
    std::string error;
    ASSERT_TRUE(context_->Resize(8, 8, error));
    // Raw GL calls act on whichever context is current on this thread, so this has to come before
    // the first glClearColor.
    ASSERT_TRUE(context_->MakeCurrent());
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor box. The first clear paints all 8 rows blue, and the second
    // reddens only GL rows 6 and 7.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 6, 8, 2);  // the top two rows in GL's bottom-up numbering
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor test is context state; left on, it would clip later clears and draws in this
    // context.
    glDisable(GL_SCISSOR_TEST);
    RgbaImage image = context_->ReadPixels();
    // Pixels are four bytes each, red first, so index 0 is the red and index 2 the blue of the top
    // left pixel. Had the rows come back in GL's own order, this pixel would be blue.
    EXPECT_EQ(image.pixels[0], 255);  // row 0 is the top: red
    EXPECT_EQ(image.pixels[2], 0);
    // Row 7 of 8 pixels at 4 bytes starts at byte 224, and adding 2 selects its blue byte, 226.
    EXPECT_EQ(image.pixels[static_cast<size_t>(7 * 8 * 4 + 2)], 255);  // bottom row: blue
}

TEST_F(WorldRenderTest, ResizeRefusesEmptyAndHugeFrames) {
    std::string error;
    EXPECT_FALSE(context_->Resize(0, 10, error));
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
    // Cleared so that the next check cannot pass on the message left by the zero width.
    error.clear();
    // 1 << 20 is 1,048,576 rows.
    EXPECT_FALSE(context_->Resize(10, 1 << 20, error));
    EXPECT_FALSE(error.empty());
    // A refused size must not leave the context unusable: a sensible one still works straight
    // afterwards.
    EXPECT_TRUE(context_->Resize(16, 16, error));
}

// Cameras turned and placed several ways, some above a reserved strip; each box's centre pixel
// must be its colour, so the drawing matrices and WorldToScreenPoint agree.
struct CameraCase {
    Vector3 position;
    Vector3 euler;
    float fov;
    int width, height;
    float strip = 0.0f;  // reserved at the bottom, in reference units
};

class BoxPlacementTest : public GlScene, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(BoxPlacementTest, BoxesLandWhereTheCameraProjectsThem) {
    const CameraCase& c = GetParam();
    Camera& camera = MakeCamera(c.position, c.euler, c.fov);
    // The centres lie on both sides of the middle in x and y, so a flipped axis would miss them.
    // The last one also leaves the z = 0 plane, which brings depth into the projection.
    const Vector3 centres[] = {{-3, 4, 0}, {2.5f, -1, 0}, {0, 0, 0}, {3, -5, 1}};
    for (size_t i = 0; i < std::size(centres); ++i) {
        // Even boxes are blue and odd ones red. Unlit keeps the pixel equal to the plain colour,
        // whichever face the turned camera sees.
        MakeMesh(PrimitiveType::Box, centres[i], {0.6f, 0.6f, 0.6f}, i % 2 ? kRed : kBlue).unlit =
            true;
    }
    // The strip is static state on Canvas. It must be set before Frame and stay set while the
    // points are projected below, or drawing and projection would use different areas. It goes
    // back to 0 at the end for the tests that follow.
    Canvas::SetReservedBottom(c.strip);
    RgbaImage image = Frame(c.width, c.height);
    for (size_t i = 0; i < std::size(centres); ++i) {
        Vector3 s = camera.WorldToScreenPoint(centres[i]);
        // Only a point in front of the camera has a pixel to compare, so the box's checks stop
        // here otherwise.
        ASSERT_GT(s.z, 0.0f);
        EXPECT_TRUE(Near(PixelAt(image, s.x, s.y), ToRgba(i % 2 ? kRed : kBlue)))
            << "box " << i << " at screen " << s.x << ", " << s.y;
        // A box of 0.6 seen from about 10 units covers a few pixels, not the neighbourhood.
        Vector3 beside = camera.WorldToScreenPoint(centres[i] + Vector3(0.9f, 0, 0));
        // The box reaches 0.3 from its centre, so a point 0.9 along x is 0.6 clear of its side.
        // That leaves room for side faces showing in perspective and still catches boxes drawn too
        // large.
        EXPECT_TRUE(Near(PixelAt(image, beside.x, beside.y), Background(), 0)) << "box " << i;
    }
    Canvas::SetReservedBottom(0.0f);
}

// The first three cases turn and move the camera with no strip, in tall, square and wide frames.
// The last two repeat the first and second with strips of 400 and 500, so a failure only there
// points at the reserved area.
INSTANTIATE_TEST_SUITE_P(Cameras, BoxPlacementTest,
                         ::testing::Values(CameraCase{{0, 0, -12}, {0, 0, 0}, 60, 108, 192},
                                           CameraCase{{1, -6, -10}, {-25, 4, 0}, 60, 160, 160},
                                           CameraCase{{-2, 1, -11}, {5, 12, 8}, 70, 160, 90},
                                           CameraCase{{0, 0, -12}, {0, 0, 0}, 60, 108, 192, 400},
                                           CameraCase{
                                               {1, -6, -10}, {-25, 4, 0}, 60, 160, 160, 500}));

TEST_F(WorldRenderTest, LitFacesTakeTheDocumentedShade) {
    MakeCamera({0, 0, -10});
    // Unlit is left alone here, so the shading runs. The front face is at z = -1.5 and covers the
    // middle of the frame.
    MakeMesh(PrimitiveType::Box, {0, 0, 0}, {3, 3, 3}, kRed);
    RgbaImage image = Frame(64, 64);
    // The face toward the camera has normal -z.
    EXPECT_TRUE(Near(PixelAt(image, 32, 32), ToRgba(WorldPass::Shade(kRed, {0, 0, -1}))));
    // Unlit keeps the colour as it is; lit is different from it.
    EXPECT_FALSE(Near(ToRgba(WorldPass::Shade(kRed, {0, 0, -1})), ToRgba(kRed)));
}

TEST_F(WorldRenderTest, NearerOpaqueMeshesHideFartherOnes) {
    MakeCamera({0, 0, -10});
    // Drawn in either creation order, the nearer box wins through the depth buffer.
    MakeMesh(PrimitiveType::Box, {0, 0, 2}, {2, 2, 0.5f}, kBlue).unlit = true;
    // The nearest mesh is created second of three, so neither "first drawn wins" nor "last drawn
    // wins" could give red at the centre; only the depth test does.
    MakeMesh(PrimitiveType::Sphere, {0, 0, -1}, {1.5f, 1.5f, 1.5f}, kRed).unlit = true;
    // The farthest box is also the widest and the last created, so without depth testing it could
    // paint over the other two.
    MakeMesh(PrimitiveType::Box, {0, 0, 4}, {3, 3, 0.5f}, Color::Black()).unlit = true;
    RgbaImage image = Frame(64, 64);
    EXPECT_TRUE(Near(PixelAt(image, 32, 32), ToRgba(kRed)));
}

TEST_F(WorldRenderTest, EveryPrimitiveShapeCoversItsCentre) {
    Camera& camera = MakeCamera({0, 0, -12});
    const PrimitiveType types[] = {PrimitiveType::Box,    PrimitiveType::Cylinder,
                                   PrimitiveType::Sphere, PrimitiveType::Cone,
                                   PrimitiveType::Quad,   PrimitiveType::Capsule};
    for (size_t i = 0; i < std::size(types); ++i) {
        // Six shapes stand at x = -5, -3, -1, 1, 3 and 5, far enough apart that one cannot cover
        // another's centre. The projection below repeats this formula and has to stay in step with
        // it.
        Vector3 at{-5.0f + 2.0f * static_cast<float>(i), 0, 0};
        MakeMesh(types[i], at, {1, 1.5f, 1}, kBlue).unlit = true;
    }
    RgbaImage image = Frame(240, 120);
    for (size_t i = 0; i < std::size(types); ++i) {
        Vector3 s = camera.WorldToScreenPoint({-5.0f + 2.0f * static_cast<float>(i), 0, 0});
        EXPECT_TRUE(Near(PixelAt(image, s.x, s.y), ToRgba(kBlue))) << "shape " << i;
    }
}

TEST_F(WorldRenderTest, HiddenRenderersAreNotDrawn) {
    Camera& camera = MakeCamera({0, 0, -10});
    // Two separate ways to hide a mesh: here the renderer itself is disabled, and on the next line
    // its whole game object is made inactive.
    MakeMesh(PrimitiveType::Box, {-2, 0, 0}, {1, 1, 1}, kRed).SetEnabled(false);
    MakeMesh(PrimitiveType::Box, {2, 0, 0}, {1, 1, 1}, kRed).gameObject().SetActive(false);
    RgbaImage image = Frame(64, 64);
    for (float x : {-2.0f, 2.0f}) {
        Vector3 s = camera.WorldToScreenPoint({x, 0, 0});
        EXPECT_TRUE(Near(PixelAt(image, s.x, s.y), Background(), 0));
    }
}

TEST_F(WorldRenderTest, AnOutlineRimsTheModelInItsColourAndWidth) {
    Camera& camera = MakeCamera({0, 0, -10});
    MeshRenderer& box = MakeMesh(PrimitiveType::Box, {0, 0, 0}, {2, 2, 2}, kBlue);
    box.unlit = true;
    Outline& outline = box.gameObject().AddComponent<Outline>();
    outline.color = Color::Hex(0xFFD400);
    outline.width = 4.0f;
    RgbaImage image = Frame(128, 128);
    // The near face is used because perspective makes it the widest part of the box on screen, so
    // the silhouette ends here and the rim starts.
    Vector3 edge = camera.WorldToScreenPoint({1, 0, -1});  // right edge of the near face
    // Two pixels past the edge falls inside the rim, nine pixels past falls outside it, and the
    // middle keeps the box's own colour, so the outline does not cover the model.
    EXPECT_TRUE(Near(PixelAt(image, edge.x + 2.0f, edge.y), ToRgba(outline.color)));
    EXPECT_TRUE(Near(PixelAt(image, edge.x + 9.0f, edge.y), Background(), 0));
    EXPECT_TRUE(Near(PixelAt(image, 64, 64), ToRgba(kBlue)));
    // Switched off, the rim is gone.
    outline.SetEnabled(false);
    // The image holds the earlier frame, so the change shows only after drawing again. The camera
    // and frame size are unchanged, which keeps the edge point valid.
    image = Frame(128, 128);
    EXPECT_TRUE(Near(PixelAt(image, edge.x + 2.0f, edge.y), Background(), 0));
}

TEST_F(WorldRenderTest, SeeThroughMeshesBlendBackToFront) {
    MakeCamera({0, 0, -10});
    // The near quad is created first, so drawing in creation order would put blue on top and fail
    // the check.
    MakeMesh(PrimitiveType::Quad, {0, 0, -1}, {3, 3, 1}, Color(1, 0, 0, 0.5f)).unlit = true;
    MakeMesh(PrimitiveType::Quad, {0, 0, 1}, {3, 3, 1}, Color(0, 0, 1, 0.5f)).unlit = true;
    RgbaImage image = Frame(64, 64);
    // Far blue first, near red over it: red dominates whatever the creation order.
    Rgba p = PixelAt(image, 32, 32);
    // With ordinary alpha blending the near red adds half of 255, about 128, and the far blue is
    // halved twice to about 64. The gap of roughly 64 clears the margin of 40, give or take a
    // quarter of the background; in the wrong order blue would lead instead.
    EXPECT_GT(p.r, p.b + 40) << p.r << " vs " << p.b;
    // The finished frame stays opaque although both quads have an alpha of 0.5.
    EXPECT_EQ(p.a, 255);
}

TEST_F(WorldRenderTest, SpritesDrawBySortingOrderAndParticlesShow) {
    Camera& camera = MakeCamera({0, 0, -10});
    auto sprite = [&](Vector3 at, Color c, int order) {
        GameObject& g = scene.CreateGameObject("Sprite");
        g.transform().SetPosition(at);
        auto& s = g.AddComponent<SpriteRenderer>("", Vector2{2, 2});
        s.color = c;
        s.sortingOrder = order;
    };
    // Both sprites cover the middle of the frame. Sorting by distance would leave blue on top, so
    // red there shows that sortingOrder comes before depth.
    sprite({0, 0, -2}, kBlue, 0);  // nearer, but a lower order
    sprite({0, 0, 2}, kRed, 5);
    GameObject& fx = scene.CreateGameObject("Sparks");
    fx.transform().SetPosition({3, 0, 0});
    auto& emitter = fx.AddComponent<ParticleEmitter>();
    // With no speed the particles stay at the emitter, so its projected position is where to look
    // for them.
    emitter.startSpeed = 0.0f;
    emitter.startSize = 1.0f;
    emitter.color = Color::Green();
    // The scene is not stepped between this and Frame, so the particles have not aged.
    emitter.Emit(5);
    RgbaImage image = Frame(96, 96);
    EXPECT_TRUE(Near(PixelAt(image, 48, 48), ToRgba(kRed)));
    Vector3 spark = camera.WorldToScreenPoint({3, 0, 0});
    Rgba p = PixelAt(image, spark.x, spark.y);
    EXPECT_GT(p.g, 200);  // a fresh particle: full size, barely faded
    EXPECT_LT(p.r, 60);
}

TEST_F(WorldRenderTest, FiveHundredBoxesTakeAFewDrawCalls) {
    MakeCamera({0, 0, -30});
    for (int i = 0; i < 500; ++i) {
        // A grid of 25 columns and 20 rows, from (-12, -10) for i = 0 to (12, 9) for i = 499. The
        // spacing of 1 leaves gaps between boxes of 0.8.
        Vector3 at{static_cast<float>(i % 25) - 12.0f, static_cast<float>(i / 25) - 10.0f, 0};
        // Every third box is blue, so the limit below also requires that boxes of different
        // colours share a call.
        MakeMesh(PrimitiveType::Box, at, {0.8f, 0.8f, 0.8f}, i % 3 ? kRed : kBlue);
    }
    Frame(108, 192);
    // The lower bound keeps the test from passing when nothing was drawn.
    EXPECT_GE(LastDrawCalls(), 1);
    EXPECT_LE(LastDrawCalls(), 2);  // one instanced call: every box shares the shape
}

TEST_F(WorldRenderTest, RenderSetsTheScreenSizeForTheFrame) {
    MakeCamera();
    // Width and height differ, so swapping them would show.
    Frame(72, 128);
    EXPECT_EQ(Screen::Width(), 72);
    EXPECT_EQ(Screen::Height(), 128);
}

TEST_F(WorldRenderTest, BadSizesAreRefusedOrDrawNothingWithoutSpoilingTheFrame) {
    Camera& camera = MakeCamera({0, 0, -10});
    // Zero scale, a position that is not a number and a capsule lower than it is wide share the
    // scene with an ordinary box. The first two must not disturb the others, and the capsule must
    // still appear.
    MakeMesh(PrimitiveType::Box, {-2, 0, 0}, {0, 0, 0}, kRed);
    MakeMesh(PrimitiveType::Sphere, {std::nanf(""), 0, 0}, {1, 1, 1}, kRed);
    MakeMesh(PrimitiveType::Capsule, {0, 2, 0}, {1, 0.5f, 1}, kBlue).unlit = true;  // all ends
    MakeMesh(PrimitiveType::Box, {2, 0, 0}, {1, 1, 1}, kBlue).unlit = true;
    RgbaImage image = Frame(64, 64);
    Vector3 good = camera.WorldToScreenPoint({2, 0, 0});
    EXPECT_TRUE(Near(PixelAt(image, good.x, good.y), ToRgba(kBlue)));
    Vector3 squat = camera.WorldToScreenPoint({0, 2, 0});
    EXPECT_TRUE(Near(PixelAt(image, squat.x, squat.y), ToRgba(kBlue)));
    Vector3 empty = camera.WorldToScreenPoint({-2, 0, 0});
    EXPECT_TRUE(Near(PixelAt(image, empty.x, empty.y), Background(), 0));

    LogCapture log;
    // Render is called directly with a width of 0. The log capture starts just before it, so the
    // message found belongs to this call.
    renderer_->Render(scene, 0, 64);
    EXPECT_TRUE(log.Mentions("is empty"));
    // The count must be 0 for the refused frame, not the figure left over from the 64 by 64 frame
    // that did draw.
    EXPECT_EQ(LastDrawCalls(), 0);
}
