// The pause popup on packaged levels: the clock standing still, the music switch across a
// restart of the app, home, and restart with and without its interstitial.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PauseFixture.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "game/Cars/TrafficLight/TrafficLightBehaviour.h"
#include "game/GUI/Popups/Pause/PausePopup.h"
#include "game/Managers/AudioController.h"
#include "game/Painters/ClickableGameObject.h"
#include "support/ScriptedMediationSdk.h"

using Corvane::GUI::GUIName;
using Corvane::Services::AdsManager;
using Corvane::Services::AnalyticService;

namespace {

constexpr int kLightsLevel = 25;  // two traffic lights, no tutorial
constexpr int kRescueLevel = 27;  // a burning house and its timer
// The trailing slash lets Press append a button path directly, so "Switches/BtnMusic" reaches a
// button nested one level below the panel.
constexpr const char* kPanel = "GUIRoot/PausePopup/Panel/";

class PausePopupTest : public PauseFixture {
protected:
    // Clicks the level's pause button and lets the pop-in play out before handing back the view,
    // so a level must be loaded first. The click is checked with EXPECT_TRUE because gtest's fatal
    // ASSERT macros cannot be used in a function that returns a value; after a failed click the
    // helper still goes on.
    PausePopup& Pause() {
        EXPECT_TRUE(Click("GameplayUI/GroupInfo/BtnPause"));
        RunSeconds(kPopIn);
        return View<PausePopup>(GUIName::GUI_PausePopupHandler);
    }
    bool Press(const std::string& button) { return Click(std::string(kPanel) + button); }
    // Counts exact name matches over the events sent so far. The count is cumulative, so a test
    // that has already caused the event must compare against an earlier reading, as the restart
    // test does with Loads().
    int Logged(const std::string& name) {
        int n = 0;
        for (const auto& e : AnalyticService::Instance()->SentEvents())
            n += e.name == name;
        return n;
    }
    int Loads() { return Logged("playgame"); }  // every level load reports it
    // What moves with the game clock on the board.
    struct Clock {
        std::vector<float> lights;
        float rescue = 0.0f;
        float game = 0.0f;
        // Memberwise equality compares the floats exactly. That suits a stopped clock, where even
        // one frame of drift has to fail the comparison.
        bool operator==(const Clock&) const = default;
    };
    // Takes a fresh snapshot from the board and the level, so two calls around a wait show what
    // moved in between. The lights are stored in board order, which makes the two vectors
    // comparable element by element.
    Clock Read() {
        Clock c;
        for (TrafficLightBehaviour* light : session->Board()->ListTrafficLight)
            c.lights.push_back(light->TimerSetupMove);
        c.rescue = Play().timeCount;
        c.game = Engine::Time::GameTime();
        return c;
    }
};

class PauseClockTest : public PausePopupTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(PauseClockTest, LightsAndTimersStandStillWhileThePauseIsUp) {
    ASSERT_TRUE(Load(GetParam()));
    // The flag follows the map: the rescue timer counts on a rescue map and stays off on the other
    // level. The last check of the test depends on it.
    Play().isCountTime = Play().CurrentMap()->IsRescueCar;  // past any rescue card
    RunSeconds(0.5f);
    PausePopup& pause = Pause();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(Play().Status, GameStatus::Pause);
    // Read after the pop-in has ended, so whatever moved before the clock stopped is already part
    // of the baseline.
    const Clock frozen = Read();
    // RunSeconds keeps stepping the app while the time scale is 0. Five seconds therefore really
    // pass for it, yet none of the values in the snapshot may change.
    RunSeconds(5.0f);
    EXPECT_EQ(Read(), frozen);

    ASSERT_TRUE(Press("BtnResume"));
    // These three checks run before any further time passes, so the click itself has to restore
    // the scale, the status and the board input, not the end of the pop-out.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Play().Status, GameStatus::Play);
    EXPECT_FALSE(ClickableGameObject::Instance()->IsBlockInput);
    RunSeconds(1.0f);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_PausePopupHandler));
    // The reference is used after the popup has hidden, so the test relies on the view outliving
    // its hide.
    EXPECT_FALSE(pause.IsClockStopped());
    const Clock running = Read();
    // One second ran after the resume at scale 1, so the game time should have grown by about 1.0;
    // the bound of 0.9 leaves a tenth for frame steps.
    EXPECT_GT(running.game, frozen.game + 0.9f);
    // Without lights both vectors are empty and equal, and EXPECT_NE would fail, so the comparison
    // is made only where the board has some.
    if (!frozen.lights.empty()) {
        EXPECT_NE(running.lights, frozen.lights);
    }
    if (Play().CurrentMap()->IsRescueCar) {
        EXPECT_GT(running.rescue, frozen.rescue);
    }
}

INSTANTIATE_TEST_SUITE_P(LightsAndRescue, PauseClockTest,
                         ::testing::Values(kLightsLevel, kRescueLevel));

TEST_F(PausePopupTest, AnyHideRestartsTheClock) {
    ASSERT_TRUE(Load(kLightsLevel));
    Pause();
    Screens().CloseAll();  // not through its buttons
    // Checked before any pop-out time has run: the clock has to be back when the hide starts,
    // whichever path started it.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    RunSeconds(kPopOut);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_PausePopupHandler));
}

TEST_F(PausePopupTest, MusicOffSilencesAtOnceAndSurvivesARestartOfTheApp) {
    ASSERT_TRUE(Load(kLightsLevel));
    RunSeconds(1.0f);
    AudioController* audio = AudioController::Instance();
    ASSERT_TRUE(audio->pMusic->IsPlaying());
    PausePopup& pause = Pause();
    EXPECT_EQ(pause.MusicState->CurrentState(), PausePopup::kOn);
    ASSERT_TRUE(Press("Switches/BtnMusic"));
    // No time is run between the press and this check, so the switch has to stop the source within
    // the click.
    EXPECT_FALSE(audio->pMusic->IsPlaying());
    EXPECT_FALSE(User().Record()->EnableMusic);
    EXPECT_EQ(pause.MusicState->CurrentState(), PausePopup::kOff);
    EXPECT_EQ(Count("Sound", "button"), 2);  // the pause button, then the switch (sound is on)
    ASSERT_TRUE(Press("BtnResume"));

    // After the relaunch the controller and the popup are fetched again; the earlier audio pointer
    // and pause reference are not used past this point.
    Relaunch();
    EXPECT_FALSE(User().Record()->EnableMusic);
    EXPECT_TRUE(User().Record()->EnableSound);
    ASSERT_TRUE(Load(kLightsLevel));
    RunSeconds(1.0f);
    // The same load and wait started the music in the first half of the test, so silence here
    // comes from the stored switch.
    EXPECT_FALSE(AudioController::Instance()->pMusic->IsPlaying());
    EXPECT_EQ(Pause().MusicState->CurrentState(), PausePopup::kOff);
    ASSERT_TRUE(Press("Switches/BtnMusic"));  // and back on
    EXPECT_TRUE(AudioController::Instance()->pMusic->IsPlaying());
}

TEST_F(PausePopupTest, HomeLeavesTheLevelAtItsFirstMap) {
    // Starts on sub-level 1 so that the reset to 0 is visible as a change.
    ASSERT_TRUE(Load(10, 1));
    PausePopup& pause = Pause();
    ASSERT_TRUE(Press("BtnHome"));
    // Calls the handlers directly while the popup is on its way out. Neither may act: the event
    // below is logged exactly once, and the resume must not unblock the board's input.
    pause.OnClickHome();  // a second tap while it pops out
    pause.OnClickResume();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(ClickableGameObject::Instance()->IsBlockInput);
    EXPECT_EQ(User().GetSubLevelByUserData(), 0);
    EXPECT_EQ(User().GetLevelByUserData(), 10);
    EXPECT_EQ(1, Logged("level_10back_home"));
    // The loading screen may still be in its entrance at this moment, so both the shown and the
    // showing status count.
    EXPECT_TRUE(Screens().IsShowed(GUIName::GUI_LoadingScreenVer2Handler) ||
                Screens().Status(GUIName::GUI_LoadingScreenVer2Handler) ==
                    Corvane::GUI::GUIStatus::Showing);
    RunSeconds(3.0f);
    EXPECT_TRUE(Screens().IsShowed(GUIName::GUI_HomeScreenHandler));
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_PausePopupHandler));
    EXPECT_TRUE(Play().listMapContain.empty());  // the maps were recycled
    Relaunch();                                  // and the record was stored at once
    EXPECT_EQ(User().GetSubLevelByUserData(), 0);
}

namespace {

struct RestartCase {
    const char* name;
    int level;
    int subLevel;  // the map the restart leaves
    bool adDue;
    // Read only where asksForAd is true; the two cases without a request never get as far as an ad
    // report.
    bool adClosed;  // what the interstitial reports
    bool asksForAd;
};

// gtest accepts only letters, digits and underscores in a parameter name, so the names in the
// cases must keep to these.
std::string CaseName(const ::testing::TestParamInfo<RestartCase>& test) {
    return test.param.name;
}

class PauseRestartTest : public PausePopupTest,
                         public ::testing::WithParamInterface<RestartCase> {};

}  // namespace

TEST_P(PauseRestartTest, RestartsTheLevelAfterAnyInterstitialAnswer) {
    const RestartCase& c = GetParam();
    ASSERT_TRUE(Load(c.level, c.subLevel));
    std::vector<std::string> asked;
    // An interstitial that is shown and stays up until the test closes it (or fails it).
    auto max = std::make_shared<Engine::Testing::ScriptedMediationSdk>();
    Corvane::Services::ScopedSdk<Corvane::Services::MediationSdk> maxSlot{max};
    Ads().Init("key", "reward", "interstitial", "banner", "user");
    max->ready[Corvane::Services::MediationSdk::AdFormat::Interstitial] = true;
    max->onRequest = [&](const Corvane::Services::AdReport& r) { asked.push_back(r.placement); };
    // The high value is the one that makes an ad due: 1000 in the due cases, and 0 in AdNotDue,
    // where no request may follow.
    Ads().CooldownIntervalAds = c.adDue ? 1000.0f : 0.0f;
    Pause();
    // Loading the level has already been counted, so the restart is measured as a difference from
    // here.
    const int loads = Loads();
    ASSERT_TRUE(Press("BtnReStart"));
    if (c.asksForAd) {
        ASSERT_EQ(asked, std::vector<std::string>{"restart_level"});
        ASSERT_TRUE(Press("BtnReStart"));  // a second tap while the ad runs asks for nothing
        EXPECT_EQ(asked.size(), 1u);
        RunSeconds(1.0f);
        EXPECT_EQ(Loads(), loads);  // nothing restarts before the ad reports back
        EXPECT_TRUE(Screens().IsShowed(GUIName::GUI_PausePopupHandler));
        if (c.adClosed)
            max->Hidden(Corvane::Services::MediationSdk::AdFormat::Interstitial);
        else
            max->DisplayFailed(Corvane::Services::MediationSdk::AdFormat::Interstitial);
    } else {
        EXPECT_TRUE(asked.empty());
    }
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(User().GetSubLevelByUserData(), 0);
    // The name ends in 0 whatever map was left: AdFailed leaves map 2 of level 10 and still
    // expects use_replay_setting_level_10_0. The count of one also covers the second tap made
    // while the ad was up.
    EXPECT_EQ(1, Logged("use_replay_setting_level_" + std::to_string(c.level) + "_0"));
    RunSeconds(3.0f);
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(Play().Status, GameStatus::Play);
    EXPECT_EQ(Play().SubLevelGameplay, 0);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_PausePopupHandler));
}

// BelowLevel10 and AdClosed both have an ad due, but only level 10 expects a request, which fixes
// the boundary between 9 and 10. AdClosed and AdFailed expect the same restart from opposite
// reports.
INSTANTIATE_TEST_SUITE_P(Ads, PauseRestartTest,
                         ::testing::Values(RestartCase{"BelowLevel10", 9, 0, true, true, false},
                                           RestartCase{"AdNotDue", 10, 1, false, true, false},
                                           RestartCase{"AdClosed", 10, 1, true, true, true},
                                           RestartCase{"AdFailed", 10, 2, true, false, true}),
                         CaseName);
