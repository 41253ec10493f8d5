// The demo ad network end to end with the game's own ad view in a headless session: a rewarded
// video granted after its countdown then closed, one closed early without its reward, an
// interstitial whose close button waits, the banner strip, and the revenue of each impression.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"
#include "engine/Visual/AnimationPlayer.h"
#include "engine/platform/gl/Screenshot.h"
#include "framework/GUI/GUIName.h"
#include "framework/Services/Ads/AdsMAXHelper.h"
#include "framework/Services/Ads/AdsManager.h"
#include "framework/Services/Ads/Demo/DemoAdSession.h"
#include "framework/Services/Ads/GoogleAdsManager.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/Sdk/MediationSdk.h"
#include "framework/Services/Sdk/MobileAdsSdk.h"
#include "framework/Services/Settings/ServiceSettings.h"
#include "game/Cars/Car/CarBehaviour.h"
#include "game/GUI/Ads/DemoAdScreen.h"
#include "game/GUI/Ads/DemoBannerStrip.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/Managers/GameEvents.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Screens/LevelRun.h"
#include "game/Screens/ScreenSession.h"
#include "support/TempDir.h"

using Corvane::GUI::GUIName;
using namespace Corvane::Services;
using Reward = std::optional<std::pair<bool, std::string>>;

namespace {

// Plays demo ads through the game's real screens in a session whose time is advanced with
// RunSeconds, so each wait can be placed just before or after a limit. Fixed settings go in before
// the session is built; the fixture then initialises the ads and waits until they have loaded. A
// case asks for an ad, lets time pass, clicks the close button by its path, and checks the answer,
// the visible screens and the recorded impressions. The banner cases extend the same fixture and
// measure the layout at several window sizes.
constexpr const char* kClose = "GUIRoot/DemoAdScreen/BtnClose";

// The waits in the cases are cut to these numbers and must change with them. Loading takes 1
// second, so 1.2 is enough; the reward comes at 5, so 4.8 is too early and 5.1 is not; an
// interstitial closes from 3 on. A fill rate of 1 gives every request an ad, and the fixed seed
// makes the revenue variation repeatable.
ServiceSettings DemoSettings() {
    ServiceSettings settings;
    settings.demoAds.loadDelaySeconds = 1.0f;
    settings.demoAds.fillRate = 1.0f;
    settings.demoAds.rewardAfterSeconds = 5.0f;
    settings.demoAds.closableAfterSeconds = 3.0f;
    settings.demoAds.revenuePerImpression = 0.02;
    settings.demoAds.seed = 7;
    return settings;
}

// The local SDKs start fresh from these settings, and go back to the files after.
struct FreshDemoNetwork {
    FreshDemoNetwork() {
        // The settings go in before the slots are reset, so that SDKs made afterwards read these
        // values.
        ServiceSettings::Set(DemoSettings());
        SdkSlot<MediationSdk>::Reset();
        SdkSlot<MobileAdsSdk>::Reset();
    }
    ~FreshDemoNetwork() {
        SdkSlot<MediationSdk>::Reset();
        SdkSlot<MobileAdsSdk>::Reset();
        ServiceSettings::Reload();
    }
};

class DemoAdFlowTest : public ::testing::Test {
protected:
    DemoAdFlowTest() {
        s.Ads().Init("key", "reward-unit", "inter-unit", "banner-unit", "user");
        AdsMAXHelper::Instance()->OnImpression.Subscribe(
            [this](const ImpressionData& d) { paid.push_back(d); });
        // The wait exceeds the loading delay of 1 second, so a case can ask for an ad at once.
        s.RunSeconds(1.5f);  // initialised, and both formats loaded
    }
    bool AdShown() { return s.Screens().IsShowed(GUIName::GUI_DemoAdScreenHandler); }
    // The cover goes away when the answer to a rewarded request arrives, which can be well before
    // the ad itself is closed.
    bool Cover() { return s.Screens().IsShowed(GUIName::GUI_LoadingAdsScreenHandler); }
    // The callback keeps references to both arguments and may run seconds later, so they must live
    // as long as the ad. The optional stays empty until an answer comes, and the counter reveals a
    // second one.
    void AskReward(Reward& into, int& calls) {
        s.Ads().ShowRewardVideoAds(
            [&into, &calls](bool ok, const std::string& e) {
                ++calls;
                into = {ok, e};
            },
            "gameplay_skip");
    }
    bool BannerDrawn() {
        auto* strip = s.Session().scene().FindObjectOfType<DemoBannerStrip>(true);
        // A strip that does not exist and one that is inactive both count as not drawn.
        return strip && strip->gameObject().ActiveInHierarchy();
    }

    // Declared before the session, so the demo settings are in place when the session is built and
    // are undone only after it has been destroyed.
    FreshDemoNetwork network;
    Engine::Testing::ScreenSession s;
    std::vector<ImpressionData> paid;
};

TEST_F(DemoAdFlowTest, ARewardedVideoGrantsItsRewardAfterFiveSecondsThenCloses) {
    std::vector<std::string> adEvents;  // what unjam script prints, as "kind outcome placement"
    // Subscribed before the ad is requested, so that the requested event is caught as well.
    const int listener = GameEvents::Subscribe([&](const GameEvent& e) {
        if (e.event != "Ad") return;
        std::string line;
        // Joins the field values with spaces, so the expected lines depend on the order of the
        // fields: kind, outcome, placement.
        for (const auto& [key, value] : e.fields)
            line += (line.empty() ? "" : " ") + value;
        adEvents.push_back(line);
    });
    Reward reward;
    int calls = 0;
    AskReward(reward, calls);
    ASSERT_TRUE(AdShown());
    EXPECT_TRUE(Cover());
    // The impression is recorded as soon as the ad is shown, long before the reward.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].AdFormat, "video_reward");
    EXPECT_EQ(paid[0].NetworkName, "DemoNetwork");
    EXPECT_EQ(paid[0].AdUnitIdentifier, "reward-unit");
    // The revenue may vary by a tenth around 0.02, which is 0.002 either way; the tiny extra term
    // absorbs rounding.
    EXPECT_NEAR(paid[0].Revenue, 0.02, 0.002 + 1e-9);
    std::vector<std::string> revenueEvents;  // far below the threshold: realtime events only
    for (const auto& e : Corvane::Services::AnalyticService::Instance()->SentEvents())
        if (e.name.rfind("ad_impression", 0) == 0) revenueEvents.push_back(e.name);
    EXPECT_EQ(revenueEvents, (std::vector<std::string>{"ad_impression", "ad_impression_abi"}));

    // 4.8 seconds and then 0.3 more make 5.1, so the two checks lie on either side of the reward
    // at 5 seconds.
    s.RunSeconds(4.8f);
    EXPECT_FALSE(reward);
    s.RunSeconds(0.3f);
    EXPECT_EQ(reward, std::make_optional(std::make_pair(true, std::string())));
    // The reward closes the cover while the ad stays up, so the two are checked separately.
    EXPECT_FALSE(Cover());
    EXPECT_TRUE(AdShown()) << "the ad stays until the player closes it";
    ASSERT_TRUE(s.Click(kClose));
    s.RunSeconds(0.5f);
    EXPECT_FALSE(AdShown());
    EXPECT_FALSE(s.Ads().AdsShowing);
    // Closing an ad that has already paid its reward must not answer the request a second time.
    EXPECT_EQ(calls, 1);
    GameEvents::Unsubscribe(listener);
    EXPECT_EQ(adEvents, (std::vector<std::string>{"rewarded requested gameplay_skip",
                                                  "rewarded granted gameplay_skip",
                                                  "rewarded closed gameplay_skip"}));
}

TEST_F(DemoAdFlowTest, ARewardedVideoClosedEarlyGivesNoRewardAndTheCoverCloses) {
    Reward reward;
    int calls = 0;
    AskReward(reward, calls);
    s.RunSeconds(2.0f);
    // A rewarded video can be closed at 2 seconds, before the 3 that an interstitial requires;
    // what the player gives up is the reward.
    ASSERT_TRUE(s.Click(kClose));
    EXPECT_EQ(reward, std::make_optional(std::make_pair(false, std::string("ClosedBeforeReward"))));
    EXPECT_FALSE(Cover());
    // 8 seconds have now passed since the request, beyond the 5 of the countdown, so a countdown
    // left running would have answered by now.
    s.RunSeconds(6.0f);
    EXPECT_EQ(calls, 1) << "no late reward";
    EXPECT_FALSE(AdShown());

    // The next video was loaded meanwhile and plays through.
    AskReward(reward, calls);
    EXPECT_TRUE(AdShown());
    s.RunSeconds(5.2f);
    EXPECT_EQ(reward, std::make_optional(std::make_pair(true, std::string())));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(paid.size(), 2u);
    EXPECT_NE(paid[0].Revenue, paid[1].Revenue) << "a small variation per impression";
}

TEST_F(DemoAdFlowTest, AnInterstitialCanBeClosedOnlyAfterItsDelay) {
    std::optional<bool> answer;
    s.Ads().ShowInterstitialAds([&](bool closed) { answer = closed; }, "next_level");
    ASSERT_TRUE(AdShown());
    s.RunSeconds(2.5f);
    EXPECT_FALSE(s.Click(kClose)) << "no close button yet";
    // 2.5 and 0.6 seconds make 3.1, just past the 3 seconds after which the button works.
    s.RunSeconds(0.6f);
    ASSERT_TRUE(s.Click(kClose));
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_FALSE(s.Ads().CheckAdsTime()) << "the cooldown starts over";
    // Stops here when the list is empty, because calling back on an empty vector is undefined.
    ASSERT_FALSE(paid.empty());
    EXPECT_EQ(paid.back().AdFormat, "interstitial");
}

TEST_F(DemoAdFlowTest, TheBannerStripAppearsOnceLoadedAndGoesWithHide) {
    s.Ads().ShowBannerAds();
    EXPECT_FALSE(BannerDrawn()) << "not before its ad has loaded";
    s.RunSeconds(1.2f);
    EXPECT_TRUE(BannerDrawn());
    s.Ads().HideBannerAds();
    EXPECT_FALSE(BannerDrawn());
    s.Ads().ShowBannerAds();
    // A tenth of a second is far less than the loading delay, so the strip can return this soon
    // only if the ad loaded earlier is still there after hiding.
    s.RunSeconds(0.1f);
    EXPECT_TRUE(BannerDrawn());
}

TEST_F(DemoAdFlowTest, ReturningToTheForegroundShowsAnAppOpenAdInTheSameView) {
    s.Session().SetLevel(10);
    auto* google = GoogleAdsManager::Instance();
    google->Init({true, "open:unit", "banner:unit", 30});
    s.RunSeconds(1.5f);
    ASSERT_TRUE(google->IsAppOpenAdAvailable());
    // Pausing and resuming imitates a trip to the background. The ad is up directly after the
    // resume, with no time run in between.
    s.Session().scene().NotifyApplicationPause(true);
    s.Session().scene().NotifyApplicationPause(false);
    ASSERT_TRUE(AdShown());
    auto* view = s.Screens().GetGUI<DemoAdScreen>(GUIName::GUI_DemoAdScreenHandler);
    ASSERT_TRUE(view && view->session);
    // All formats share one view, so the kind of its session shows that this is the app-open ad.
    EXPECT_EQ(view->session->GetKind(), DemoAdSession::Kind::AppOpen);
    s.RunSeconds(3.1f);
    ASSERT_TRUE(s.Click(kClose));
    EXPECT_FALSE(AdShown());
    // Showing the ad uses it up, and closing it leads to a new load that needs the usual second.
    EXPECT_FALSE(google->IsAppOpenAdAvailable()) << "the next one is loading";
    s.RunSeconds(1.2f);
    EXPECT_TRUE(google->IsAppOpenAdAvailable());
}

// The retry of a lost map pays with a video whose reward comes while the ad is still up; the
// flow that then closes the result screen must leave the ad to close itself, or every later
// ad finds one still showing.
TEST_F(DemoAdFlowTest, AdsGoOnWorkingAfterARetryPaidWithAnAd) {
    Engine::Testing::LevelRun run(s.Session());
    s.Session().SetLevel(6);
    ASSERT_TRUE(s.Session().LoadCurrentLevel());
    ASSERT_TRUE(run.WaitForPlay());
    GameplayManager& play = s.Session().Gameplay();
    // Ends the level as lost, which brings up the result screen with the retry button pressed
    // next.
    play.SetEndGame(false);
    ASSERT_TRUE(run.Press("GUIRoot/ResultScreen/Panel/LoseGroup/BtnReChallenge"));
    ASSERT_TRUE(AdShown());
    s.RunSeconds(5.2f);  // granted: the retry starts
    EXPECT_TRUE(AdShown()) << "the ad's view stays until its close button";
    // The click is conditional so that an ad already closed by mistake is reported once, by the
    // check above.
    if (AdShown()) {
        EXPECT_TRUE(s.Click(kClose));
    }
    EXPECT_FALSE(s.Ads().AdsShowing);
    ASSERT_TRUE(run.WaitForPlay());

    // An ad left open or still marked as showing would block the following request, so the video
    // is played three times in a row.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("add-moves video " + std::to_string(i + 1));
        // Starting from zero moves makes the later comparison exact: the count must equal one
        // reward, which a video paid twice would exceed.
        play.CurrentMoves = 0;
        play.SetMoveOut();
        ASSERT_TRUE(run.Press("GUIRoot/OutOfMovePopup/Panel/AddMoveGroup/BtnAddMove"));
        EXPECT_TRUE(AdShown());
        s.RunSeconds(5.2f);
        if (AdShown()) {
            EXPECT_TRUE(s.Click(kClose));
        }
        EXPECT_EQ(play.CurrentMoves, GameplayManager::kOutOfMovesReward);
        // Stops at the first failure, since later rounds would start from a broken state and only
        // repeat it.
        if (play.CurrentMoves != GameplayManager::kOutOfMovesReward) break;
        ASSERT_TRUE(run.WaitForPlay());
    }
}

// While the banner shows, every screen is laid out in the space above its strip, at every
// window size: no element of a screen is drawn under the strip, and no button is cut by the
// window's edge (it is wholly on the screen or wholly off it, like the hidden skip button).
class BannerLayoutTest : public DemoAdFlowTest {
protected:
    // The window size is global and would carry over into whatever runs next.
    ~BannerLayoutTest() override { Engine::Screen::SetSize(1080, 1920); }

    // Why the elements on screen break the layout at this window size; empty when none does.
    std::string Faults(int width, int height) {
        Engine::Screen::SetSize(width, height);
        auto* strip = s.Session().scene().FindObjectOfType<DemoBannerStrip>();
        if (!strip) return "no banner";
        auto* stripRect = strip->gameObject().Find("Strip")->GetComponent<Engine::RectTransform>();
        const Engine::Rect banner = stripRect->GetScreenRect();
        std::string faults;
        // Screen y grows upward from the bottom edge. Half a pixel of offset and one pixel of
        // width are allowed for rounding.
        if (banner.y > 0.5f || std::abs(banner.width - static_cast<float>(width)) > 1.0f)
            faults += "the banner is not along the bottom edge; ";
        const float top = banner.y + banner.height;
        // A touch on the banner is the banner's: nothing hidden under it takes it.
        if (!s.Session().scene().GetSystem<Engine::EventSystem>().IsPointerOverUI(banner.Center()))
            faults += "a touch on the banner goes through it; ";
        const Engine::Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
        for (Engine::Graphic* g : s.Session().scene().FindObjectsOfType<Engine::Graphic>()) {
            const Engine::Canvas* canvas = g->GetCanvas();
            const Engine::RectTransform* rt = g->GetRectTransform();
            // Only visible canvases that promise to keep the strip free are measured. Fully
            // transparent graphics are skipped because they cannot be seen under the banner.
            if (!canvas || !rt || !canvas->IsVisible() || !canvas->keepsReservedStripFree ||
                g->EffectiveColor().a <= 0.0f)
                continue;
            const Engine::Rect r = rt->GetScreenRect();
            // An element that merely touches the edge from outside counts as off. In a window 540
            // wide, one starting at x 540 is off, while one from 500 to 560 is on the screen.
            const bool off = r.x >= screen.width || r.x + r.width <= 0 || r.y >= screen.height ||
                             r.y + r.height <= 0;
            if (off) continue;
            const std::string name = g->gameObject().Name();
            // With the strip's top at 100, an element starting at 99.6 passes and one at 99 is
            // reported.
            if (r.y < top - 0.5f) faults += name + " under the banner; ";
            // The bottom edge is not tested here, because a button reaching below it already fails
            // the banner check above.
            if (g->GetComponent<Engine::Button>() &&
                (r.x < -0.5f || r.x + r.width > screen.width + 0.5f ||
                 r.y + r.height > screen.height + 0.5f))
                faults += name + " cut by the window's edge; ";
        }
        return faults;
    }
    void ExpectLayoutHolds(const char* where) {
        SCOPED_TRACE(where);
        // The sizes cover different shapes, from the narrow 1080 x 2340 to the wide 1200 x 1600,
        // since scaling can break at one shape and hold at another.
        for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1000}, std::pair{1080, 2340},
                            std::pair{1200, 1600}}) {
            EXPECT_EQ(Faults(w, h), "") << w << " x " << h;
        }
        // Returns to the usual size so that the steps after this call do not run in the last
        // window measured.
        Engine::Screen::SetSize(1080, 1920);
    }
    void Shot(const std::string& name) {
        std::string error;
        // Checks only that the picture could be written, not what it shows; the error text filled
        // in by Save is printed on failure.
        EXPECT_TRUE(Engine::Screenshot::Save(s.Session().scene(), Engine::Screenshot::kDefaultWidth,
                                             Engine::Screenshot::kDefaultHeight,
                                             (shots.path() / (name + ".png")).string(), error))
            << error;
    }
    Engine::Testing::TempDir shots;
};

TEST_F(BannerLayoutTest, NoScreenPutsAnythingUnderTheBanner) {
    Engine::Testing::LevelRun run(s.Session());
    // The banner goes up first, so every screen below is opened with the strip already present.
    s.Ads().ShowBannerAds();
    s.RunSeconds(1.2f);
    ASSERT_TRUE(BannerDrawn());

    ASSERT_TRUE(s.Screens().ShowGUI(GUIName::GUI_HomeScreenHandler));
    s.RunSeconds(1.0f);
    Shot("home");
    ExpectLayoutHolds("home");
    // Hidden before the level loads, so that its elements are not measured together with those of
    // the level.
    s.Screens().HideGUI(GUIName::GUI_HomeScreenHandler);

    s.Session().SetLevel(3);  // the booster bar, with its counts and prices
    ASSERT_TRUE(s.Session().LoadCurrentLevel());
    ASSERT_TRUE(run.WaitForPlay());
    auto* play = s.Session().scene().FindObjectOfType<GameplayUIManager>();
    ASSERT_TRUE(play && play->btnSkip);
    Shot("level");
    ExpectLayoutHolds("level, skip button hidden");
    // The hidden button lies off the screen and passes for that reason alone, so it is brought in
    // and measured again once the animation has had half a second.
    play->btnSkip->GetComponent<Engine::AnimationPlayer>()->Play(GameplayUIManager::kSkipIn);
    s.RunSeconds(0.5f);
    ExpectLayoutHolds("level, skip button in");

    s.Session().SetLevel(21);  // the first rescue map, with its "Go!" card
    s.Session().Gameplay().SetInitAllMap();
    ASSERT_TRUE(s.Session().LoadCurrentLevel());
    ASSERT_TRUE(run.WaitForPlay());
    // The card appears at its own moment, so this waits for the condition, for at most 10 seconds.
    // The interface found at level 3 is still used here, so it must survive the loading of another
    // level.
    ASSERT_TRUE(s.Session().platform().RunUntil(
        [play] { return play->RootUITutorialRescueCar->ActiveInHierarchy(); }, 10.0f));
    s.RunSeconds(1.0f);
    Shot("rescue");
    ExpectLayoutHolds("rescue");
}

// With the banner up, the board's view squeezes above it with the interface: each vehicle keeps
// its place against the in-level interface, so no button comes to cover one.
TEST_F(BannerLayoutTest, TheBoardKeepsItsPlaceAgainstTheInterfaceAboveTheBanner) {
    Engine::Testing::LevelRun run(s.Session());
    s.Session().SetLevel(3);
    ASSERT_TRUE(s.Session().LoadCurrentLevel());
    ASSERT_TRUE(run.WaitForPlay());
    auto* play = s.Session().scene().FindObjectOfType<GameplayUIManager>();
    ASSERT_TRUE(play);
    const Engine::Canvas* canvas = play->gameObject().GetComponentInParent<Engine::Canvas>();
    Engine::Camera* camera = s.Session().Gameplay().GetCamera();
    ASSERT_TRUE(canvas && camera && s.Session().Gameplay().Puzzle);
    // Each vehicle's offset from the middle of the interface, in the interface's units.
    auto offsets = [&] {
        std::vector<Engine::Vector2> list;
        // Read anew on each call, because the banner changes the area that the canvas covers.
        const Engine::Rect rect = canvas->GetRect();
        for (const CarBehaviour* car : s.Session().Gameplay().Puzzle->ListCars) {
            const Engine::Vector3 p = camera->WorldToScreenPoint(car->transform().Position());
            // Goes from the world to pixels and then to canvas units before taking the centre
            // away. A vehicle at (640, 900) with the centre at (540, 960) gives (100, -60).
            list.push_back(canvas->ScreenToCanvas({p.x, p.y}) - rect.Center());
        }
        return list;
    };
    const std::vector<Engine::Vector2> before = offsets();
    // Without vehicles the loop below would compare nothing and pass.
    ASSERT_FALSE(before.empty());
    s.Ads().ShowBannerAds();
    s.RunSeconds(1.2f);
    ASSERT_TRUE(BannerDrawn());
    const std::vector<Engine::Vector2> after = offsets();
    // Both lists are read with the same index, so their lengths must agree before the loop.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // One interface unit is allowed for rounding; a larger shift means that the board and the
        // interface no longer squeeze together.
        EXPECT_NEAR(after[i].x, before[i].x, 1.0f) << "vehicle " << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1.0f) << "vehicle " << i;
    }
}

}  // namespace
