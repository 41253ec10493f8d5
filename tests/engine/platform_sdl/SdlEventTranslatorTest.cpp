// Window events to the game: the mouse as finger 0 at flipped pixel centres, real touches as
// fingers 1 and up, made-up duplicates dropped, keys, pause and resume once per change, one quit.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/platform/sdl/SdlEventTranslator.h"
#include "engine/platform_sdl/SdlEvents.h"

using namespace Engine;
using namespace SdlEvents;
using Kind = DesktopEvent::Kind;

namespace Engine {
// Readable failures for the tables below.
void PrintTo(const DesktopEvent& e, std::ostream* os) {
    // Indexed by the numeric value of the event's kind, so the names must follow the order of
    // DesktopEvent::Kind. A kind inserted in the enum needs its name at the same place here.
    static const char* const kNames[] = {"TouchDown", "TouchMove", "TouchUp", "TouchCancel", "Key",
                                         "Pause",     "Resume",    "Resize",  "Quit"};
    *os << kNames[static_cast<int>(e.kind)] << "{finger " << e.fingerId << " at " << e.position.x
        << "," << e.position.y << " key " << static_cast<int>(e.key) << " size " << e.width << "x"
        << e.height << "}";
}
}  // namespace Engine

namespace {

// A 540 × 960 window on a screen with two pixels per point.
const WindowMetrics kHiDpi{540, 960, 1080, 1920};

// Fields not set by these helpers keep their defaults. The tables compare whole events, so a
// translator that fills in an unrelated field fails too.
DesktopEvent Touch(Kind kind, int finger, float x, float y) {
    DesktopEvent e;
    e.kind = kind;
    e.fingerId = finger;
    e.position = {x, y};
    return e;
}
DesktopEvent KeyEvent(KeyCode key) {
    DesktopEvent e;
    e.kind = Kind::Key;
    e.key = key;
    return e;
}
DesktopEvent Plain(Kind kind) {
    DesktopEvent e;
    e.kind = kind;
    return e;
}
DesktopEvent Resize(int w, int h) {
    DesktopEvent e = Plain(Kind::Resize);
    e.width = w;
    e.height = h;
    return e;
}

// One row of the table: what SDL sends, and everything the game should get from it. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TranslationCase {
    std::string name;
    std::vector<SDL_Event> in;
    std::vector<DesktopEvent> out;
};

// Mouse points are doubled and moved to the middle of their two-pixel square, then flipped: (30,
// 40) gives x = 61 and y = 1920 - 81 = 1839. Finger positions are fractions of the window and get
// no such shift: (0.25, 0.5) gives x = 0.25 * 1080 = 270 and y = 0.5 * 1920 = 960. After the
// resize to 720 by 1280 the flip uses the new height, so a click at (0, 0) lands on (1, 2559).
std::vector<TranslationCase> Cases() {
    // Several rows depend on remembered state. A new touch takes the lowest free number, so finger
    // 300 becomes 1 while 200 still holds 2. A second press of something already down gives
    // nothing, and neither does a release after a cancel. Cancels come before the pause, so the
    // game sees its touches end first. Key repeats are dropped, and the Android back key arrives
    // as Escape.
    return {
        {"MouseLeftButtonIsFingerZeroAtFlippedPixelCentres",
         {MouseMotion(5, 5), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
          MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(30, 40),
          MouseButton(SDL_MOUSEBUTTONUP, 30, 40), MouseMotion(50, 60),
          MouseButton(SDL_MOUSEBUTTONUP, 50, 60)},
         // Point (10, 20) covers pixels 20..22 × 40..42 from the top: centre (21, 1920 - 41).
         {Touch(Kind::TouchDown, 0, 21, 1879), Touch(Kind::TouchMove, 0, 61, 1839),
          Touch(Kind::TouchUp, 0, 61, 1839)}},
        {"MotionWithTheButtonUpEndsAMissedRelease",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(30, 40, 0, 0),
          MouseMotion(31, 40, 0, 0), MouseButton(SDL_MOUSEBUTTONUP, 31, 40)},
         {Touch(Kind::TouchDown, 0, 21, 1879), Touch(Kind::TouchUp, 0, 61, 1839)}},
        {"OtherMouseButtonsDoNothing",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), MouseMotion(30, 40),
          MouseButton(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_RIGHT)},
         {}},
        {"TouchesAreFingersFromOneInPixelsAndFreedIdsAreReused",
         {Finger(SDL_FINGERDOWN, 100, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 200, 0.5f, 0.75f),
          Finger(SDL_FINGERMOTION, 100, 0.5f, 0.25f), Finger(SDL_FINGERUP, 100, 0.5f, 0.25f),
          Finger(SDL_FINGERDOWN, 300, 1.0f, 0.0f), Finger(SDL_FINGERUP, 200, 0.5f, 0.75f),
          Finger(SDL_FINGERUP, 300, 1.0f, 0.0f)},
         {Touch(Kind::TouchDown, 1, 270, 960), Touch(Kind::TouchDown, 2, 540, 480),
          Touch(Kind::TouchMove, 1, 540, 1440), Touch(Kind::TouchUp, 1, 540, 1440),
          Touch(Kind::TouchDown, 1, 1080, 1920), Touch(Kind::TouchUp, 2, 540, 480),
          Touch(Kind::TouchUp, 1, 1080, 1920)}},
        {"SameFingerIdOnTwoDevicesIsTwoFingers",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 1), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, 2)},
         {Touch(Kind::TouchDown, 1, 540, 960), Touch(Kind::TouchDown, 2, 540, 960)}},
        {"StrayFingerEventsAreDropped",
         {Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f), Finger(SDL_FINGERUP, 9, 0.5f, 0.5f),
          Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 9, 0.6f, 0.5f)},
         {Touch(Kind::TouchDown, 1, 540, 960)}},
        {"MadeUpDuplicatesAreIgnored",
         // SDL's mouse copies of touches, and its touch copies of the mouse.
         {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          MouseMotion(30, 40, SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONUP, 30, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
          Finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
         {}},
        {"BackKeysAndOtherKeys",
         {Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, 1), Key(SDLK_AC_BACK), Key(SDLK_a), Key(SDLK_SPACE),
          Key(SDLK_RETURN), Key(SDLK_KP_ENTER)},
         {KeyEvent(KeyCode::Escape), KeyEvent(KeyCode::Escape), KeyEvent(KeyCode::Space),
          KeyEvent(KeyCode::Return), KeyEvent(KeyCode::Return)}},
        {"FocusAndMinimisePauseOnceAndResumeOnce",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
          Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
          Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_HIDDEN),
          Window(SDL_WINDOWEVENT_SHOWN)},
         // Restored but not yet focused is still in the background.
         {Plain(Kind::Pause), Plain(Kind::Resume), Plain(Kind::Pause), Plain(Kind::Resume)}},
        {"PausingCancelsHeldFingers",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          Window(SDL_WINDOWEVENT_MINIMIZED), MouseButton(SDL_MOUSEBUTTONUP, 10, 20),
          Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)},
         {Touch(Kind::TouchDown, 0, 21, 1879), Touch(Kind::TouchDown, 1, 540, 960),
          Touch(Kind::TouchCancel, 0, 0, 0), Touch(Kind::TouchCancel, 1, 0, 0),
          Plain(Kind::Pause)}},
        {"CloseAndQuitAreOneQuit",
         {Window(SDL_WINDOWEVENT_CLOSE), Quit(), Quit()},
         {Plain(Kind::Quit)}},
        {"ResizeKeepsThePixelRatioAndSkipsEmptySizes",
         {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280),
          Window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0), MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0)},
         {Resize(1440, 2560), Touch(Kind::TouchDown, 0, 1, 2559)}},
    };
}

// Each row of Cases runs as its own test, so one failing row does not hide the others.
class TranslationTable : public ::testing::TestWithParam<TranslationCase> {};

}  // namespace

TEST_P(TranslationTable, GivesTheGamesEvents) {
    // A new translator for each row, so held fingers, focus and the quit flag do not carry over.
    SdlEventTranslator translator(kHiDpi);
    std::vector<DesktopEvent> out;
    // Translate appends to out, and one SDL event may add none, one or several events.
    for (const SDL_Event& e : GetParam().in)
        translator.Translate(e, out);
    // Comparing the whole lists checks count, order and fields together, so an extra event fails
    // as surely as a missing one.
    EXPECT_EQ(out, GetParam().out);
}

// The lambda names each test after its row instead of its index.
INSTANTIATE_TEST_SUITE_P(SdlEventTranslatorTest, TranslationTable, ::testing::ValuesIn(Cases()),
                         [](const auto& row) { return row.param.name; });

namespace {

// Records the application callbacks in the order they arrive, so a test can compare the whole
// sequence at once.
struct AppProbe : Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

// Covers the second half of the path, from translated events to their effects on the scene, Input
// and Screen.
class DeliverTest : public ::testing::Test {
protected:
    // Screen's size is shared by the whole process and a delivered resize changes it, so it is put
    // back for later tests.
    void TearDown() override { Screen::SetSize(savedWidth_, savedHeight_); }

    // What the platform's loop does with one batch of window events.
    void Pump(const std::vector<SDL_Event>& events) {
        // The whole batch is translated before anything is delivered, so the translator has seen
        // the last event by the time the scene reacts to the first.
        std::vector<DesktopEvent> out;
        for (const SDL_Event& e : events)
            translator.Translate(e, out);
        for (const DesktopEvent& e : out)
            SdlEventTranslator::Deliver(e, scene);
    }

    Scene scene;
    SdlEventTranslator translator{kHiDpi};
    // The component belongs to the scene and this is only a reference to it, so scene has to be
    // declared first.
    AppProbe& probe = scene.CreateGameObject("Probe").AddComponent<AppProbe>();

private:
    // Read while the fixture is being built, before a test body can deliver a resize.
    int savedWidth_ = Screen::Width();
    int savedHeight_ = Screen::Height();
};

}  // namespace

TEST_F(DeliverTest, NotificationsReachComponentsInOrder) {
    // Two full trips to the background and back, once by focus and once by minimising, then a
    // close followed by a quit, which must reach the component as one "quit".
    Pump({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED),
          Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
          Window(SDL_WINDOWEVENT_CLOSE), Quit()});
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"pause", "resume", "pause", "resume", "quit"}));
    // The last pause was matched by a resume, and quitting does not pause the scene again.
    EXPECT_FALSE(scene.IsPaused());
    EXPECT_TRUE(translator.HasQuit());
}

TEST_F(DeliverTest, ClickAndBackKeyReachTheNextFramesInput) {
    // Press and release arrive in one batch, before any step, as a quick click does when a frame
    // is slow.
    Pump({MouseButton(SDL_MOUSEBUTTONDOWN, 269, 479), MouseButton(SDL_MOUSEBUTTONUP, 269, 479),
          Key(SDLK_ESCAPE)});
    scene.Step(1.0f / 60);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Point (269, 479) gives x = 269 * 2 + 1 = 539 and y = 1920 - (479 * 2 + 1) = 961.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(539, 961));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // The release is held back to this second frame. Were both applied in one step, the game would
    // miss the press or see it already over.
    scene.Step(1.0f / 60);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // GetKeyDown is true only for the frame in which the press arrives.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(DeliverTest, ResizeSetsTheScreenToTheDrawableSize) {
    Pump({Window(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 800)});
    // Screen gets pixels, twice the window's 600 by 800 points.
    EXPECT_EQ(Screen::Width(), 1200);
    EXPECT_EQ(Screen::Height(), 1600);
    // The translator keeps the size in points, which it needs to convert later mouse positions.
    EXPECT_EQ(translator.Metrics().windowWidth, 600);
}
