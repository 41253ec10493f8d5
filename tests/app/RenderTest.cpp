// The game as drawn: a board built the way unjam inspect builds it, rendered offscreen. Cars
// appear at their projected cells in their body colour, facing their direction; the mapping
// holds at every window size, and a tap where a car is drawn taps that car.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/BoardSession.h"
#include "app/InspectCommand.h"
#include "app/ScriptCommand.h"
#include "engine/Camera/Camera.h"
#include "engine/Core/Screen.h"
#include "engine/Visual/MeshRenderer.h"
#include "engine/platform/gl/Screenshot.h"
#include "engine/platform/gl/WorldPass.h"
#include "engine/platform_gl/Pixels.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/Cars/Common/BehaviourRenderer.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Car cells with their facing flags: H+D right, V+D left, H+V down, none up.
constexpr std::uint32_t kCar = 4;
constexpr std::uint32_t kRight = 0xA0000000u | kCar;
constexpr std::uint32_t kLeft = 0x60000000u | kCar;
constexpr std::uint32_t kDown = 0xC0000000u | kCar;
constexpr std::uint32_t kUp = kCar;
constexpr std::uint32_t kRoad = 3;

// A Tiled map of width × height, all road unless told otherwise, with cars at file cells.
std::string MapText(int width, int height, std::vector<std::pair<int, std::uint32_t>> cars,
                    std::uint32_t road = kRoad) {
    auto layer = [&](const char* name, int id, std::vector<std::uint32_t> data) {
        return nlohmann::json{{"name", name},   {"id", id},         {"type", "tilelayer"},
                              {"width", width}, {"height", height}, {"x", 0},
                              {"y", 0},         {"opacity", 1},     {"visible", true},
                              {"data", data}};
    };
    auto cells = static_cast<size_t>(width * height);
    std::vector<std::uint32_t> carLayer(cells, 0);
    for (auto [index, code] : cars)
        carLayer[static_cast<size_t>(index)] = code;
    nlohmann::json map{
        {"width", width},
        {"height", height},
        {"tilewidth", 64},
        {"tileheight", 64},
        {"orientation", "orthogonal"},
        {"type", "map"},
        {"tilesets", {{{"firstgid", 1}, {"source", "unjam.tsx"}}}},
        {"layers",
         {layer("Background", 1, std::vector<std::uint32_t>(cells, 0)),
          layer("Decorate", 2, std::vector<std::uint32_t>(cells, 0)),
          layer("Road", 3, std::vector<std::uint32_t>(cells, road)), layer("Car", 4, carLayer),
          layer("Route", 5, std::vector<std::uint32_t>(cells, 0))}}};
    return map.dump();
}

struct DrawnCar {
    CarBehaviour* car;
    Vector3 centre;  // the model's root on the board
    Vector3 along;   // unit step of its facing
    Vector3 across;  // a quarter turn from it
    float roofZ;     // the arrow over the roof, in world z (toward the camera is negative)
    Vector3 head;    // the middle of the arrow's head
    Color body;
};

DrawnCar Describe(CarBehaviour& car) {
    DrawnCar d{&car,
               car.Renderer->Root->transform().Position(),
               ObjectCarBehaviour::GetVectorFromRotation(car.MoveDirection),
               {},
               0.0f,
               {},
               Color::White()};
    d.across = {-d.along.y, d.along.x, 0};
    for (MeshRenderer* mesh : car.Renderer->Root->GetComponentsInChildren<MeshRenderer>()) {
        if (mesh->gameObject().Name() == "Body") d.body = mesh->color;
        if (mesh->gameObject().Name() == "Head" && mesh->IsVisible()) {
            d.head = mesh->transform().Position();
            d.roofZ = d.head.z;
        }
    }
    return d;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    // One session at a time: its managers are single instances.
    void Load(const std::string& text) {
        std::string error;
        session_ = std::make_unique<BoardSession>();
        ASSERT_TRUE(session_->LoadText(text, "render_board", error)) << error;
    }
    BoardSession& session() { return *session_; }
    RgbaImage Capture(int w, int h) {
        std::string error;
        std::optional<RgbaImage> image = Screenshot::Capture(session().scene(), w, h, error);
        if (!image) {
            skip_ = error;
            return RgbaImage(1, 1);
        }
        return *image;
    }
    Camera& camera() { return *session().Gameplay().Camera; }
    Rgba At(const RgbaImage& image, const Vector3& world) {
        Vector3 s = camera().WorldToScreenPoint(world);
        return PixelAt(image, s.x, s.y);
    }

    std::unique_ptr<BoardSession> session_;
    std::string skip_;
};

}  // namespace

TEST_F(RenderTest, CarsShowTheirBodyColourAtTheirCellFacingTheirWay) {
    // 7 × 9, one car per direction, none in another's way.
    Load(MapText(7, 9,
                 {{7 * 1 + 0, kRight}, {7 * 3 + 6, kLeft}, {7 * 7 + 1, kUp}, {7 * 5 + 5, kDown}}));
    RgbaImage image = Capture(540, 960);
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    Screen::SetSize(540, 960);  // the mapping the frame was drawn with
    ASSERT_EQ(session().Board()->ListCars.size(), 4u);
    const Rgba arrow = ToRgba(Color::White());
    for (CarBehaviour* car : session().Board()->ListCars) {
        DrawnCar d = Describe(*car);
        SCOPED_TRACE(car->gameObject().Name());
        // Beside the arrow shaft, the roof: the body colour as the light shades it.
        Vector3 roof = d.centre + d.across * 0.25f + Vector3(0, 0, d.roofZ);
        EXPECT_TRUE(Near(At(image, roof), ToRgba(WorldPass::Shade(d.body, {0, 0, -1})), 6));
        // The arrow over the roof: its wide head at the front, only the narrow shaft behind.
        EXPECT_GT(Vector3::Dot(d.head - d.centre, d.along), 0.3f);
        Vector3 head = d.head - d.along * 0.05f + d.across * 0.09f;
        Vector3 tail = d.centre - d.along * 0.3f + d.across * 0.09f + Vector3(0, 0, d.roofZ);
        EXPECT_TRUE(Near(At(image, head), arrow, 6)) << "no arrow head at the front";
        EXPECT_FALSE(Near(At(image, tail), arrow, 40)) << "arrow head at the back";
        // Just past the car's ends: road, not car.
        Vector3 past = d.centre + d.along * 1.15f;
        EXPECT_FALSE(Near(At(image, past), ToRgba(WorldPass::Shade(d.body, {0, 0, -1})), 30));
    }
}

TEST_F(RenderTest, AnEmptyGridIsAllBackground) {
    Load(MapText(5, 5, {}, 0));
    RgbaImage image = Capture(270, 480);
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        Rgba p{image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
        ASSERT_TRUE(Near(p, Background(), 0)) << "pixel " << i / 4;
    }
}

TEST_F(RenderTest, AtEverySizeACarIsDrawnWhereATapFindsIt) {
    std::vector<std::string> tapped;
    int listener = GameEvents::Subscribe([&](const GameEvent& e) {
        if (e.event == "Tap") tapped.push_back(e.actor);
    });
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{600, 800}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        BoardSession board;  // a fresh board per size: the tap sends the car away
        std::string error;
        ASSERT_TRUE(board.LoadText(MapText(7, 9, {{7 * 4 + 2, kRight}}), "render_board", error))
            << error;
        ASSERT_EQ(board.Board()->ListCars.size(), 1u);
        CarBehaviour& car = *board.Board()->ListCars.front();
        std::optional<RgbaImage> image = Screenshot::Capture(board.scene(), w, h, error);
        if (!image) {
            skip_ = error;
            break;
        }
        Screen::SetSize(w, h);
        DrawnCar d = Describe(car);
        Camera& cam = *board.Gameplay().Camera;
        Vector3 s = cam.WorldToScreenPoint(d.centre + d.across * 0.25f + Vector3(0, 0, d.roofZ));
        EXPECT_TRUE(
            Near(PixelAt(*image, s.x, s.y), ToRgba(WorldPass::Shade(d.body, {0, 0, -1})), 6));
        tapped.clear();
        board.platform().Tap({s.x, s.y});
        board.platform().RunFrames(2);
        EXPECT_EQ(tapped, std::vector<std::string>{car.gameObject().Name()});
    }
    GameEvents::Unsubscribe(listener);
    if (!skip_.empty()) GTEST_SKIP() << skip_;
}

TEST_F(RenderTest, ScreenshotsSaveAPngAndLeaveTheScreenSizeAlone) {
    Load(MapText(5, 5, {{5 * 2 + 1, kRight}}));
    TempDir dir;
    std::string error;
    std::string file = (dir.path() / "shot.png").string();
    Screen::SetSize(333, 444);
    bool saved = Screenshot::Save(session().scene(), 540, 960, file, error);
    if (!saved && error.find("no offscreen") != std::string::npos) GTEST_SKIP() << error;
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(Screen::Width(), 333);
    EXPECT_EQ(Screen::Height(), 444);
    // The header gives the frame's size, not the screen's.
    std::string png = TempDir::Read(file);
    ASSERT_GT(png.size(), 24u);
    auto u32 = [&png](size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
    };
    EXPECT_EQ(u32(16), 540u);
    EXPECT_EQ(u32(20), 960u);
    // A folder that does not exist is an error, not a crash.
    EXPECT_FALSE(
        Screenshot::Save(session().scene(), 54, 96, (dir.path() / "no/such.png").string(), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST(RenderCommandsTest, ScriptScreenshotsPrintTheirFileAndErrorsLetTheScriptGoOn) {
    TempDir dir;
    std::string shot = (dir.path() / "board.png").string();
    std::string script = (dir.path() / "play.txt").string();
    std::ofstream(script) << "screenshot " << shot << "\n"
                          << "screenshot " << (dir.path() / "missing" / "x.png").string() << "\n"
                          << "moves 3\n"
                          << "screenshot " << shot << "\n";
    std::ostringstream out, err;
    std::string map = (FixturesDir() / "maps" / "hint_board.json").string();
    int code = RunScript({script, map, 0}, out, err);
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    std::vector<std::string> events;
    for (const auto& line : lines)
        events.push_back(line["event"]);
    if (events.size() > 1 && events[1] == "Error" &&
        lines[1]["name"].get<std::string>().find("no offscreen") != std::string::npos) {
        GTEST_SKIP() << lines[1]["name"];
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"LevelLoaded", "Screenshot", "Error", "Screenshot"}));
    EXPECT_EQ(lines[1]["file"], shot);
    EXPECT_NE(lines[2]["name"].get<std::string>().find("cannot write"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));
    EXPECT_EQ(code, 1);  // an error line makes the run fail, after every line has run
}

TEST(RenderCommandsTest, InspectDrawsThePngItIsGiven) {
    TempDir dir;
    std::string png = (dir.path() / "board.png").string();
    std::ostringstream out, err;
    std::string map = (FixturesDir() / "maps" / "hint_board.json").string();
    int code = RunInspect(map, out, err, png);
    if (code != 0 && err.str().find("no offscreen") != std::string::npos) GTEST_SKIP() << err.str();
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_TRUE(nlohmann::json::accept(out.str()));  // the JSON is still the whole output
    EXPECT_TRUE(std::filesystem::is_regular_file(png));
    EXPECT_EQ(RunInspect(map, out, err, (dir.path() / "no" / "such.png").string()), 1);
}
