// Touch routing: clicks, which element is on top, alpha groups, blocking graphics, press and
// drag-off, the over-interface query, and presses on objects that go away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI/CanvasGroup.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIEvent.h"
#include "engine/UI/UiScene.h"

using namespace Engine;
using Engine::Testing::UiScene;

namespace {

// Writes down the pointer events its object receives.
struct PointerTrace : Component,
                      IPointerDownHandler,
                      IPointerUpHandler,
                      IPointerClickHandler,
                      IPointerExitHandler {
    UNJAM_COMPONENT(PointerTrace)
public:
    explicit PointerTrace(std::vector<std::string>* out) : trace(out) {}
    // Not owned: the vector must still exist whenever an event reaches this object.
    std::vector<std::string>* trace;
    void OnPointerDown(const PointerEventData&) override { trace->push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { trace->push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { trace->push_back("click"); }
    void OnPointerExit(const PointerEventData&) override { trace->push_back("exit"); }
};

using Trace = std::vector<std::string>;

class EventSystemTest : public UiScene {
protected:
    GameObject& canvas = MakeCanvas("Canvas", 0);
    // MakeButton's listener keeps a reference to its counter. As a fixture member this one
    // outlasts the test body, and it starts at 0 for each test because gtest builds a new fixture
    // every time.
    int clicks = 0;
};

}  // namespace

TEST_F(EventSystemTest, ClickOnAButtonCallsOnClickOnce) {
    Button& play = MakeButton(canvas, "Play", {100, 100, 200, 100}, clicks);
    // The label on top takes the touch; the press goes up to the button.
    GameObject& label = Element(play.gameObject(), "Label", {0, 0, 200, 100}, false);
    label.AddComponent<Text>("Play");

    Down({150, 150});
    // Pressing alone is not a click; the listener runs only on release.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(play.IsPressed());
    // What is remembered for the finger is the object that handles the press, not the label that
    // was hit.
    EXPECT_EQ(events.PressedObject(0), &play.gameObject());
    Up({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(play.IsPressed());
    // Idle frames after the release would show up a click that is sent again on later steps.
    for (int i = 0; i < 5; ++i)
        scene.Step(kFrame);
    Tap({500, 500});  // empty screen
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, HigherSortingOrderWinsWhateverTheHierarchyOrder) {
    GameObject& popup = MakeCanvas("Popup", 5);
    GameObject& hud = MakeCanvas("Hud", -1);  // created last, drawn first
    int popupClicks = 0, hudClicks = 0;
    MakeButton(popup, "Close", {100, 100, 200, 200}, popupClicks);
    MakeButton(canvas, "Under", {100, 100, 200, 200}, clicks);
    MakeButton(hud, "Pause", {100, 100, 200, 200}, hudClicks);
    // The point lies inside all three buttons, so only the canvases' sorting orders (5, 0 and -1)
    // decide who gets it.
    Tap({200, 200});
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(clicks + hudClicks, 0);

    // With order 5 out of the way the touch falls to order 0, which still beats the HUD at -1.
    popup.GetComponent<Canvas>()->SetEnabled(false);  // a hidden canvas takes nothing
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hudClicks, 0);
}

TEST_F(EventSystemTest, LaterSiblingsAndChildrenAreOnTop) {
    int first = 0, second = 0, child = 0;
    MakeButton(canvas, "First", {100, 100, 200, 200}, first);
    Button& secondButton = MakeButton(canvas, "Second", {150, 150, 200, 200}, second);
    // The child's rectangle is relative to its parent at 150, 150. The first tap, at 200, sits
    // exactly on the child's far edge, which counts as inside; if it did not, Second would get
    // that tap.
    MakeButton(secondButton.gameObject(), "Child", {0, 0, 50, 50}, child);
    Tap({200, 200});  // both siblings; the child covers 150..200
    EXPECT_EQ(child, 1);
    // Inside First (100..300) and Second (150..350) but beyond the child, so the later sibling
    // wins.
    Tap({250, 250});
    EXPECT_EQ(second, 1);
    Tap({120, 120});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(child + second + first, 3);

    // Index 0 puts Second before First, so First is now on top where they overlap, and the same
    // tap goes to it instead.
    secondButton.gameObject().SetSiblingIndex(0);
    Tap({250, 250});
    EXPECT_EQ(first, 2);
}

TEST_F(EventSystemTest, AlphaGroupsLetTouchesThroughOrFreezeControls) {
    struct Case {
        const char* name;
        bool blocksRaycasts, interactable;
        int expectUpper, expectLower;
        Trace expectUpperEvents;  // any component's handlers, not only the button's
    };
    // The two flags fail differently. Without blocksRaycasts the upper button is passed over and
    // the lower one is clicked; without interactable the upper one still stops the touch, so
    // neither button reacts and the trace stays empty.
    const Case cases[] = {
        {"blocks and reacts", true, true, 1, 0, {"down", "up", "click"}},
        {"blocksRaycasts off: the touch goes through", false, true, 0, 1, {}},
        {"interactable off: blocks but does not react", true, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        GameObject& screen = MakeCanvas("Screen", 1);
        int upper = 0, lower = 0;
        MakeButton(screen, "Lower", {100, 100, 100, 100}, lower);
        // Created after Lower, so what it holds is on top. It has no RectTransform, so Upper is
        // placed directly in the canvas's units and covers Lower exactly.
        GameObject& panel = scene.CreateGameObject("Panel", &screen);
        auto& group = panel.AddComponent<CanvasGroup>();
        group.blocksRaycasts = c.blocksRaycasts;
        group.interactable = c.interactable;
        Button& upperButton = MakeButton(panel, "Upper", {100, 100, 100, 100}, upper);
        EXPECT_EQ(upperButton.IsInteractable(), c.interactable) << c.name;
        Trace trace;
        upperButton.gameObject().AddComponent<PointerTrace>(&trace);

        Tap({150, 150});
        EXPECT_EQ(upper, c.expectUpper) << c.name;
        EXPECT_EQ(lower, c.expectLower) << c.name;
        EXPECT_EQ(trace, c.expectUpperEvents) << c.name;
        // The listeners refer to upper and lower and the trace component points at trace, all
        // locals of this pass, so the screen has to go before they do. It would also cover the
        // next case's screen area with old buttons.
        scene.Destroy(&screen);
        scene.Step(kFrame);
    }
}

TEST_F(EventSystemTest, AGraphicWithoutHandlersStillBlocksWhatLiesBelow) {
    MakeButton(canvas, "Board", {0, 0, 1080, 1920}, clicks);
    GameObject& overlay = MakeCanvas("Overlay", 1);
    // Only an Image, with no handler on it or on its parent canvas, yet it is the topmost hit and
    // the board gets nothing.
    Image& shade = *Element(overlay, "Shade", {0, 0, 1080, 1920}).GetComponent<Image>();
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    shade.raycastTarget = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // Switched back on so that the next tap tests the disabled component alone.
    shade.raycastTarget = true;
    shade.SetEnabled(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, PressThenDragOffSendsExitAndNoClick) {
    Trace trace;
    Button& ok = MakeButton(canvas, "Ok", {100, 100, 200, 100}, clicks);
    ok.gameObject().AddComponent<PointerTrace>(&trace);

    Down({150, 150});
    Move({200, 160});  // still on it
    EXPECT_EQ(trace, (Trace{"down"}));
    // Leaves the button's area (100..300 by 100..200) with the finger still down, which ends the
    // pressed look and sends the exit.
    Move({600, 600});
    Move({700, 600});  // exit is sent once
    EXPECT_FALSE(ok.IsPressed());
    // The release goes to the object that was pressed, although the finger is now elsewhere. The
    // click is left out because the finger is not over that object.
    Up({700, 600});
    EXPECT_EQ(trace, (Trace{"down", "exit", "up"}));
    EXPECT_EQ(clicks, 0);

    // Sliding back on before letting go is still a click.
    trace.clear();
    Down({150, 150});
    Move({600, 600});
    Move({150, 150});
    // What counts is where the finger is at the release: back over the pressed object, it gets
    // "up" and then "click" despite the earlier exit.
    Up({150, 150});
    EXPECT_EQ(trace, (Trace{"down", "exit", "up", "click"}));
    EXPECT_EQ(clicks, 1);

    // A cancelled touch lets go without a click.
    trace.clear();
    Down({150, 150});
    // The finger is still over the button here, so position alone would allow a click; the cancel
    // is what prevents it. It only queues input, hence the step that follows.
    input.InjectTouchCancel(0);
    scene.Step(kFrame);
    EXPECT_EQ(trace, (Trace{"down", "up"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, OverUIQueryIsTrueOverAButtonOnly) {
    MakeButton(canvas, "Hint", {100, 100, 200, 100}, clicks);
    GameObject& ghost = Element(canvas, "Ghost", {600, 600, 200, 200});
    // The ghost has an image, but its group lets touches through, so the query at 700, 700 finds
    // nothing there.
    ghost.AddComponent<CanvasGroup>().blocksRaycasts = false;

    EXPECT_TRUE(input.IsPositionOverUI({150, 150}));
    EXPECT_FALSE(input.IsPositionOverUI({500, 500}));
    EXPECT_FALSE(input.IsPositionOverUI({700, 700}));
    EXPECT_EQ(events.RaycastUI({150, 150}), canvas.Find("Hint"));

    // Two fingers are held at once to show that the answer is kept for each finger separately.
    Down({150, 150}, 0);
    Down({500, 500}, 1);
    EXPECT_TRUE(Input::IsPointerOverUI(0));
    EXPECT_FALSE(Input::IsPointerOverUI(1));
}

TEST_F(EventSystemTest, PressedObjectThatGoesAwayIsForgotten) {
    Trace trace;
    Button& doomed = MakeButton(canvas, "Doomed", {100, 100, 200, 100}, clicks);
    doomed.gameObject().AddComponent<PointerTrace>(&trace);
    Down({150, 150});
    // Destroyed while the finger is still down. After the step the press is dropped, so the later
    // release has no target and the trace gains neither "exit" nor "up".
    scene.Destroy(&doomed.gameObject());
    scene.Step(kFrame);
    EXPECT_EQ(events.PressedObject(0), nullptr);
    Up({150, 150});
    EXPECT_EQ(trace, (Trace{"down"}));
    EXPECT_EQ(clicks, 0);
}

TEST(UIEvent, ListenersRemovedDuringACallAreSkipped) {
    UIEvent<int> changed;
    std::vector<int> heard;
    // Captured by reference, because the listener that removes the second one is added before that
    // one's id is known.
    int second = 0;
    changed.AddListener([&](int v) {
        heard.push_back(v);
        changed.RemoveListener(second);
        changed.AddListener([&](int w) { heard.push_back(100 + w); });
    });
    second = changed.AddListener([&](int v) { heard.push_back(-v); });
    // The second listener is removed before its turn, so -1 is not heard. The listener added
    // during this call waits for the next one, so 101 is not heard either.
    changed.Invoke(1);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    // The first listener hears 2 and the one added last time gives 100 + 2. Removing the same id
    // again has no effect, and the listener added in this round is not yet called.
    changed.Invoke(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 102}));
}
