// The screen manager: status machine, popups over screens, closing, the on-top test and back
// key, failures, show parameters, and the view utilities.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Prefab.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/Visual/MeshRenderer.h"
#include "engine/Visual/ParticleEmitter.h"
#include "engine/Visual/SpriteRenderer.h"
#include "framework/GUI/DontDestroyOnLoad.h"
#include "framework/GUI/GUIBackKey.h"
#include "framework/GUI/GUIBase.h"
#include "framework/GUI/GUIBaseOrderController.h"
#include "framework/GUI/GUIManager.h"
#include "framework/GUI/ScreenHandler.h"
#include "support/LogCapture.h"

using namespace Corvane::GUI;
using Engine::GameObject;

namespace {

// A view that keeps its Data record and writes down every call it receives.
class TestView : public GUIBase {
    UNJAM_COMPONENT(TestView)
public:
    struct Data {
        int level = 0;
        std::function<void()> onClose;
    };
    // Empty when the latest show brought no Data, which lets a test tell missing data from a
    // record with default values.
    std::optional<Data> data;
    // Holds the calls in the order they arrive, and tests compare the whole list. A new
    // notification in the base class that is recorded here changes those lists.
    std::vector<std::string> calls;
    int backKeys = 0;

    bool Show(GUIParams parameter) override {
        calls.push_back("Show");
        // Cleared before reading, so data from an earlier show does not survive one without
        // parameters.
        data.reset();
        if (!parameter.empty()) {
            // The pointer form of any_cast gives null for another type instead of throwing. The
            // record is copied here, before the parameters are moved on to the base class.
            if (const Data* d = std::any_cast<Data>(&parameter[0])) data = *d;
        }
        return GUIBase::Show(std::move(parameter));
    }
    void Hide(GUIParams parameter) override {
        calls.push_back("Hide");
        GUIBase::Hide(std::move(parameter));
    }
    void OnBeginShowing() override { calls.push_back("BeginShowing"); }
    void OnEndShowing() override { calls.push_back("EndShowing"); }
    void OnBeginHidding() override { calls.push_back("BeginHidding"); }
    void OnEndHidding() override { calls.push_back("EndHidding"); }
    void OnBackKeyAndroid() override { ++backKeys; }
};

// A second view type, needed to check that a lookup with the wrong type fails.
class OtherView : public GUIBase {
    UNJAM_COMPONENT(OtherView)
};

// A transition that takes a few frames, so Showing and Hiding can be seen and interrupted.
class SlowHandler : public GUIHandlerBase {
    UNJAM_COMPONENT(SlowHandler)
public:
    SlowHandler() { guiAnimType = GUIAnimationType::Scripting; }

protected:
    Engine::Routine RunTransition(bool /*isShowing*/) override {
        for (int i = 0; i < 3; ++i)
            co_await Engine::WaitForNextFrame();
    }
};

// Fails while the view is being built, to check that the exception is turned into a log line and a
// failed show.
class ThrowingHandler : public GUIHandlerBase {
    UNJAM_COMPONENT(ThrowingHandler)
public:
    GameObject* InitExc() override { throw std::runtime_error("boom"); }
};

// A view template: a canvas with the given order, one top element, the view on the root.
void RegisterView(const std::string& name, int order) {
    // The order is captured by value because the function is kept and runs later, when a handler
    // builds the view.
    Engine::Prefabs::Register(name, [order](GameObject& root) {
        root.AddComponent<Engine::Canvas>().sortingOrder = order;
        root.AddComponent<TestView>();
        GameObject& panel = root.GetScene().CreateGameObject("Panel", &root);
        panel.AddComponent<Engine::RectTransform>();
        panel.transform().SetLocalPosition({0, 40, 0});
        // Has no RectTransform, so the handler should leave it out when it records the original
        // positions and scales.
        root.GetScene().CreateGameObject("NotUI", &root);
    });
}

class GUIManagerTest : public ::testing::Test {
protected:
    static constexpr int kHome = GUIName::GUI_HomeScreenHandler;
    static constexpr int kPause = GUIName::GUI_PausePopupHandler;
    static constexpr int kShop = GUIName::GUI_ShopPopupHandler;

    // Registers the views, fills two of the handler slots and subscribes to the screen reports.
    // The rest of the list stays null, which the tests for empty entries rely on.
    void SetUp() override {
        RegisterView("Test/Home", 0);
        RegisterView("Test/Popup", 10);
        RegisterView("Test/Shop", 20);
        Engine::Prefabs::Register("Test/Other", [](GameObject& root) {
            root.AddComponent<Engine::Canvas>();
            root.AddComponent<OtherView>();
        });
        GameObject& holder = scene.CreateGameObject("GUIManager");
        manager = &holder.AddComponent<GUIManager>();
        handlers.assign(GUIName::Count, nullptr);
        home = &Add<ScreenHandler>(kHome, "Test/Home", "Home");
        pause = &Add<ScreenHandler>(kPause, "Test/Popup", "Pause");
        manager->SetHandlers(handlers);
        reportId =
            GUIManagerBase::ScreenChanged().Subscribe([this](const std::string& name, bool shown) {
                reports.push_back((shown ? "+" : "-") + name);
            });
    }
    void TearDown() override { GUIManagerBase::ScreenChanged().Unsubscribe(reportId); }

    template <class H>
    H& Add(int id, const std::string& view, const std::string& name) {
        H& h = manager->gameObject().template AddComponent<H>();
        h.guiPrefabObj = view;
        h.guiName = name;
        handlers[static_cast<size_t>(id)] = &h;
        return h;
    }
    // Swaps in a handler of another kind for an identifier.
    template <class H>
    H& Replace(int id, const std::string& view, const std::string& name) {
        H& h = Add<H>(id, view, name);
        manager->SetHandlers(handlers);
        return h;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(1.0f / 60);
    }
    // Needs a view that has been built and is a TestView, since the result is dereferenced without
    // a check.
    TestView& View(int id) { return *manager->GetGUI<TestView>(id); }
    // The press is only noted at first; the frame that follows hands it to the GUI on top.
    void PressBack() {
        scene.GetSystem<GUIBackKey>().Press();
        Frames(1);
    }

    Engine::Scene scene;
    GUIManager* manager = nullptr;
    std::vector<GUIHandlerBase*> handlers;
    ScreenHandler* home = nullptr;
    ScreenHandler* pause = nullptr;
    std::vector<std::string> reports;
    int reportId = 0;
};

// Follows one handler from Invalid through Ready, Showing, Showed, Hiding and Hidden, and back to
// Showing. The view object stays the same and is inactive only while hidden.
TEST_F(GUIManagerTest, AnimatedShowAndHideWalkEveryStatus) {
    SlowHandler& slow = Replace<SlowHandler>(kShop, "Test/Shop", "Shop");
    EXPECT_EQ(manager->Status(kShop), GUIStatus::Invalid);
    ASSERT_TRUE(slow.Init());
    EXPECT_EQ(manager->Status(kShop), GUIStatus::Ready);
    GameObject* view = slow.GuiObject();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Parent()->Name(), "GUIRoot");
    // Only the interface element under the canvas is captured.
    EXPECT_EQ(slow.OriginalPositions(), (std::vector<Engine::Vector3>{{0, 40, 0}}));
    EXPECT_EQ(slow.OriginalScales().size(), 1u);

    EXPECT_TRUE(manager->ShowGUI(kShop));
    EXPECT_EQ(manager->Status(kShop), GUIStatus::Showing);
    EXPECT_FALSE(manager->IsShowed(kShop));  // showing is not shown yet
    EXPECT_FALSE(manager->HasGUIShowed());
    Frames(4);
    EXPECT_EQ(manager->Status(kShop), GUIStatus::Showed);
    EXPECT_TRUE(manager->HasGUIShowed());

    manager->HideGUI(kShop);
    EXPECT_EQ(manager->Status(kShop), GUIStatus::Hiding);
    EXPECT_TRUE(view->ActiveSelf());
    Frames(4);
    EXPECT_EQ(manager->Status(kShop), GUIStatus::Hidden);
    EXPECT_FALSE(view->ActiveSelf());

    EXPECT_TRUE(manager->ShowGUI(kShop));  // the kept view comes back
    EXPECT_EQ(slow.GuiObject(), view);
    EXPECT_TRUE(view->ActiveSelf());
    // The view's Hide comes last, after EndHidding, when the manager drives the hide. No frame has
    // passed since the second show, so its EndShowing is not there yet.
    EXPECT_EQ(View(kShop).calls,
              (std::vector<std::string>{"Show", "BeginShowing", "EndShowing", "BeginHidding",
                                        "EndHidding", "Hide", "Show", "BeginShowing"}));
    // Reports carry the identifier's name, not the handler's guiName "Shop". The last one is
    // already there while the view is still Showing, so a show is reported at its start.
    EXPECT_EQ(reports, (std::vector<std::string>{"+GUI_ShopPopupHandler", "-GUI_ShopPopupHandler",
                                                 "+GUI_ShopPopupHandler"}));
}

// Interrupts the three-frame transition after one frame, in each direction. The newer request has
// to win, and the old transition must not finish later and change the status.
TEST_F(GUIManagerTest, HideDuringShowAndShowDuringHideTurnBack) {
    Replace<SlowHandler>(kShop, "Test/Shop", "Shop");
    manager->ShowGUI(kShop);
    Frames(1);
    manager->HideGUI(kShop);
    EXPECT_EQ(manager->Status(kShop), GUIStatus::Hiding);
    Frames(1);
    EXPECT_TRUE(manager->ShowGUI(kShop));
    EXPECT_EQ(manager->Status(kShop), GUIStatus::Showing);
    Frames(4);
    EXPECT_EQ(manager->Status(kShop), GUIStatus::Showed);
    // Neither interrupted transition reached its end notification.
    EXPECT_EQ(View(kShop).calls, (std::vector<std::string>{"Show", "BeginShowing", "BeginHidding",
                                                           "Show", "BeginShowing", "EndShowing"}));
    // The hide was never completed, so it is not reported, and showing again does not repeat the
    // first report.
    EXPECT_EQ(reports, (std::vector<std::string>{"+GUI_ShopPopupHandler"}));
}

// A second show of a visible GUI succeeds but changes nothing: the view keeps level 7 and does not
// see 99, and the stored parameters also remain those of the first call.
TEST_F(GUIManagerTest, ShowingTwiceShowsOnceAndDataReachesTheView) {
    int closed = 0;
    TestView::Data data{7, [&closed] { ++closed; }};
    EXPECT_TRUE(manager->ShowGUI(kPause, {data}));
    EXPECT_EQ(manager->Status(kPause), GUIStatus::Showed);  // no transition: at once
    EXPECT_TRUE(manager->ShowGUI(kPause, {TestView::Data{99, {}}}));
    TestView& view = View(kPause);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"Show", "BeginShowing", "EndShowing"}));
    ASSERT_TRUE(view.data.has_value());
    EXPECT_EQ(view.data->level, 7);
    view.data->onClose();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(std::any_cast<TestView::Data>(manager->LastParameters(kPause).at(0)).level, 7);

    // A hide and a show without parameters leave the view with no data.
    manager->HideGUI(kPause);
    manager->ShowGUI(kPause);
    EXPECT_FALSE(View(kPause).data.has_value());
    EXPECT_TRUE(manager->LastParameters(kPause).empty());
    EXPECT_EQ(reports, (std::vector<std::string>{"+GUI_PausePopupHandler", "-GUI_PausePopupHandler",
                                                 "+GUI_PausePopupHandler"}));
}

// Showing a popup does not hide the screen under it, and hiding the popup touches only the popup.
TEST_F(GUIManagerTest, APopupLeavesTheScreenBelowShown) {
    manager->ShowGUI(kHome);
    manager->ShowGUI(kPause);
    EXPECT_TRUE(manager->IsShowed(kHome));
    EXPECT_TRUE(manager->IsShowed(kPause));
    manager->HideGUI(kPause);
    EXPECT_EQ(manager->Status(kPause), GUIStatus::Hidden);
    EXPECT_TRUE(manager->IsShowed(kHome));
    EXPECT_TRUE(manager->HasGUIShowed());
    const size_t calls = View(kPause).calls.size();
    manager->HideGUI(kPause);  // already hidden: nothing
    EXPECT_EQ(View(kPause).calls.size(), calls);
}

// Here the view starts the hide itself, so Hide comes first and the notifications follow. The
// handler must not call Hide again, or a second entry would appear at the end.
TEST_F(GUIManagerTest, ASelfHidingViewIsNotAskedToHideAgain) {
    manager->ShowGUI(kPause);
    View(kPause).Hide({});
    EXPECT_EQ(manager->Status(kPause), GUIStatus::Hidden);
    EXPECT_EQ(View(kPause).calls, (std::vector<std::string>{"Show", "BeginShowing", "EndShowing",
                                                            "Hide", "BeginHidding", "EndHidding"}));
}

// Covers four states in one call: home is shown and hides at once, the shop is interrupted while
// Showing, the setting popup is only Ready and must stay so, and the pause popup was never built.
TEST_F(GUIManagerTest, CloseAllHidesShowingAndShownButNotReady) {
    Replace<SlowHandler>(kShop, "Test/Shop", "Shop");
    ScreenHandler& setting =
        Replace<ScreenHandler>(GUIName::GUI_SettingPopupHandler, "Test/Popup", "Setting");
    setting.Init();
    manager->ShowGUI(kHome);
    manager->ShowGUI(kShop);  // still Showing
    manager->CloseAll();
    EXPECT_EQ(manager->Status(kHome), GUIStatus::Hidden);
    EXPECT_EQ(manager->Status(kShop), GUIStatus::Hiding);
    EXPECT_EQ(setting.Status(), GUIStatus::Ready);
    Frames(4);
    EXPECT_EQ(manager->Status(kShop), GUIStatus::Hidden);
    EXPECT_FALSE(manager->HasGUIShowed());

    manager->ShowGUI(kHome);
    manager->ShowGUI(kPause);
    // The identifier passed in is the one to leave open.
    manager->CloseAll(kHome);
    EXPECT_TRUE(manager->IsShowed(kHome));
    EXPECT_EQ(manager->Status(kPause), GUIStatus::Hidden);
}

// A GUI is on top when its order is not below the highest order among the shown GUIs that handle
// the back key. Home has order 0 and the pause popup 10, so home loses its place as soon as the
// popup shows.
TEST_F(GUIManagerTest, OnTopFollowsCanvasOrderOfShownBackKeyGUIs) {
    Engine::Testing::LogCapture log;
    EXPECT_TRUE(manager->IsGUIOnTop("Home"));  // nothing shown: order 0 is on top
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "--layer gui on top : 0"));
    EXPECT_FALSE(manager->IsGUIOnTop(""));
    manager->ShowGUI(kHome);
    manager->ShowGUI(kPause);
    EXPECT_FALSE(manager->IsGUIOnTop("Home"));
    EXPECT_TRUE(manager->IsGUIOnTop("Pause"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "--layer gui on top : 10"));
    EXPECT_FALSE(manager->IsGUIOnTop("Nobody"));  // order 0 below the shown popup
    // Without the popup in the comparison the highest order falls back to 0, and home is on top
    // although the popup is still visible.
    pause->processBackKey = false;                // a popup outside the back-key test
    EXPECT_TRUE(manager->IsGUIOnTop("Home"));
}

TEST_F(GUIManagerTest, TheBackKeyReachesTheTopGUIOnly) {
    manager->ShowGUI(kHome);
    manager->ShowGUI(kPause);
    PressBack();
    EXPECT_EQ(View(kPause).backKeys, 1);
    EXPECT_EQ(View(kHome).backKeys, 0);
    Frames(2);  // one press, one frame
    EXPECT_EQ(View(kPause).backKeys, 1);

    manager->HideGUI(kPause);
    PressBack();
    EXPECT_EQ(View(kHome).backKeys, 1);
    EXPECT_EQ(View(kPause).backKeys, 1);

    // A show through the view adds its entry once per call; its own hide removes one.
    View(kHome).Show({});
    PressBack();
    // One press earlier plus two from this one: the direct Show added a second entry beside the
    // one from the manager, and the press runs both. The Hide below takes one of the two away.
    EXPECT_EQ(View(kHome).backKeys, 3);
    View(kHome).Hide({});
    EXPECT_EQ(View(kHome).BackKeyActions().Count(), 1);
}

// Checks two ways to fail, a view name that was not registered and an exception during Init. Both
// make ShowGUI return false, leave a log line and send no report.
TEST_F(GUIManagerTest, AGUIWithoutAViewFailsAndIsLogged) {
    Engine::Testing::LogCapture log;
    Replace<ScreenHandler>(kShop, "Test/Missing", "Shop");
    EXPECT_FALSE(manager->ShowGUI(kShop));
    EXPECT_TRUE(log.Mentions("Error:"));
    EXPECT_TRUE(log.Mentions("Test/Missing"));
    EXPECT_TRUE(log.Mentions("Invalid status!"));
    EXPECT_EQ(manager->Status(kShop), GUIStatus::Invalid);
    log.Clear();
    manager->HideGUI(kShop);  // never built: nothing, not even a log line
    EXPECT_TRUE(log.Empty());

    Replace<ThrowingHandler>(kShop, "Test/Shop", "Shop");
    EXPECT_FALSE(manager->ShowGUI(kShop));
    // The line names the handler's class and carries the exception's own text, so the cause can be
    // found from the log.
    EXPECT_TRUE(log.Mentions("Init GUI panel - Init ThrowingHandlerException - boom"));

    // Identifiers outside the list, and its empty entries, are ignored.
    for (int id : {-1, 8, GUIName::GUI_OutOfMovePopupHandler, GUIName::Count}) {
        EXPECT_FALSE(manager->ShowGUI(id)) << id;
        manager->HideGUI(id);
        EXPECT_FALSE(manager->IsShowed(id)) << id;
        EXPECT_EQ(manager->Status(id), GUIStatus::Invalid) << id;
        EXPECT_EQ(manager->GetGUI<TestView>(id), nullptr) << id;
    }
    EXPECT_FALSE(manager->HasGUIShowed());
    EXPECT_TRUE(reports.empty());
}

// The view outlives the hide for a short time: still there after 6 frames, or 0.1 s, and gone
// after 14, about 0.23 s. The status then drops from Hidden to Invalid, as if nothing had been
// built.
TEST_F(GUIManagerTest, DestroyOnHideBuildsAFreshViewNextTime) {
    home->hideAction = GUIHideAction::Destroy;
    manager->ShowGUI(kHome);
    manager->HideGUI(kHome);
    EXPECT_EQ(manager->Status(kHome), GUIStatus::Hidden);
    Frames(6);  // 0.1 s
    EXPECT_EQ(manager->Status(kHome), GUIStatus::Hidden);
    Frames(8);
    EXPECT_EQ(manager->Status(kHome), GUIStatus::Invalid);
    EXPECT_EQ(home->GuiObject(), nullptr);
    EXPECT_EQ(scene.Find("GUIRoot")->ChildCount(), 0);

    manager->ShowGUI(kHome);
    ASSERT_NE(home->GuiObject(), nullptr);
    EXPECT_EQ(View(kHome).calls.front(), "Show");  // a new view, its own first call
    // Three calls mean a new view. A kept one would hold nine: six from the first show and hide,
    // and three from this show.
    EXPECT_EQ(View(kHome).calls.size(), 3u);
}

// The new show comes after 3 frames, inside the delay, and has to cancel the pending destruction.
// The 30 frames after it last well beyond the delay, so a destruction that was still pending would
// be noticed.
TEST_F(GUIManagerTest, ShowingDuringTheDestroyDelayKeepsTheView) {
    home->hideAction = GUIHideAction::Destroy;
    manager->ShowGUI(kHome);
    GameObject* view = home->GuiObject();
    manager->HideGUI(kHome);
    Frames(3);
    manager->ShowGUI(kHome);
    Frames(30);
    EXPECT_TRUE(manager->IsShowed(kHome));
    EXPECT_EQ(home->GuiObject(), view);
}

TEST_F(GUIManagerTest, LookUpsByIdentifier) {
    Engine::Testing::LogCapture log;
    Replace<ScreenHandler>(kShop, "Test/Other", "Shop");
    manager->ShowGUI(kHome);
    manager->ShowGUI(kShop);
    EXPECT_EQ(manager->GetHandler<ScreenHandler>(kHome), home);
    EXPECT_EQ(manager->GetHandler<SlowHandler>(kHome), nullptr);
    EXPECT_TRUE(manager->IsGUI(kHome, &View(kHome)));
    EXPECT_FALSE(manager->IsGUI(kPause, &View(kHome)));
    EXPECT_NE(manager->GetGUI<OtherView>(kShop), nullptr);
    EXPECT_EQ(manager->GetGUI<TestView>(kShop), nullptr);  // the wrong type is an error
    EXPECT_TRUE(log.Mentions("another type"));
    // Unlike the wrong type, this is an ordinary state: the handler exists, but its view is built
    // by the first Init or show.
    EXPECT_EQ(manager->GetGUI<TestView>(kPause), nullptr);  // not built yet
    EXPECT_STREQ(GUIName::Name(23), "GUI_LoadingScreenVer2Handler");
    // The identifiers have gaps, and a number in a gap gives null, so a caller has to check before
    // using the name as a string.
    EXPECT_EQ(GUIName::Name(19), nullptr);
}

// The manager must clear its entry when a handler is destroyed, not keep a dangling pointer. The
// fixture's own pause and handlers still hold the old address, so they must not be used after this
// point.
TEST_F(GUIManagerTest, AHandlerThatGoesAwayLeavesAnEmptyEntry) {
    manager->ShowGUI(kPause);
    scene.Destroy(pause);
    Frames(1);
    EXPECT_FALSE(manager->ShowGUI(kPause));
    EXPECT_EQ(manager->Handlers()[kPause], nullptr);
}

TEST(GUIBaseOrderControllerTest, LiftsSpritesAndParticlesWhileActive) {
    Engine::Scene scene;
    GameObject& view = scene.CreateGameObject("View");
    GameObject& fx = scene.CreateGameObject("Fx", &view);
    auto& sprite = fx.AddComponent<Engine::SpriteRenderer>();
    auto& mesh = fx.AddComponent<Engine::MeshRenderer>();
    GameObject& sparks = scene.CreateGameObject("Sparks", &view);
    sparks.SetActive(false);  // inactive ones count too
    auto& particles = sparks.AddComponent<Engine::ParticleEmitter>();
    particles.sortingOrder = 2;
    // Deactivated before the controller is added, so that baseOrder is already set when activation
    // applies it.
    view.SetActive(false);
    auto& order = view.AddComponent<GUIBaseOrderController>();
    order.baseOrder = 50;

    view.SetActive(true);
    EXPECT_TRUE(order.isPlusOrder);
    EXPECT_EQ(sprite.sortingOrder, 50);
    // The base is added to the emitter's own order, 2 + 50 = 52, and does not replace it.
    // Deactivating the view brings back the 2. The mesh on the same object as the sprite stays at
    // 0.
    EXPECT_EQ(particles.sortingOrder, 52);
    EXPECT_EQ(mesh.sortingOrder, 0);
    view.SetActive(false);
    EXPECT_FALSE(order.isPlusOrder);
    EXPECT_EQ(sprite.sortingOrder, 0);
    EXPECT_EQ(particles.sortingOrder, 2);
}

// The object from the first scene has to survive the load, and a new one with the same name has to
// give way to it. A name not seen before is added to the cache.
TEST(DontDestroyOnLoadTest, KeepsTheFirstOfEachNameAcrossLoads) {
    Engine::Scene scene;
    GameObject& first = scene.CreateGameObject("Audio");
    first.AddComponent<DontDestroyOnLoad>();
    EXPECT_EQ(DontDestroyOnLoad::Cache().at("Audio"), &first);
    scene.LoadScene("Next", [](Engine::Scene& next) {
        next.CreateGameObject("Audio").AddComponent<DontDestroyOnLoad>();
        next.CreateGameObject("Other").AddComponent<DontDestroyOnLoad>();
    });
    // Two steps give the load and the removal of the duplicate time to finish before the roots are
    // counted.
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    int audio = 0;
    for (const auto& root : scene.Roots())
        audio += root->Name() == "Audio" ? 1 : 0;
    EXPECT_EQ(audio, 1);
    EXPECT_EQ(DontDestroyOnLoad::Cache().at("Audio"), &first);
    EXPECT_TRUE(DontDestroyOnLoad::Cache().contains("Other"));
}

}  // namespace
