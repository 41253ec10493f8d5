// The splash and loading covers built from their templates: the percentage and version, the
// loading action and dots, the delayed close, the older cover's mask, and the script that
// starts the game from its start-up.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"
#include "engine/App/Application.h"
#include "engine/Storage/PlayerPrefs.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "framework/GUI/GUIManager.h"
#include "framework/Services/Sdk/MediationSdk.h"
#include "framework/Services/Sdk/MobileAdsSdk.h"
#include "framework/Services/Sdk/SdkSlot.h"
#include "game/GUI/Startup/LoadingScreen.h"
#include "game/GUI/Startup/LoadingScreenVer2.h"
#include "game/GUI/Startup/SplashScreen.h"
#include "game/Managers/GameService.h"
#include "game/UserData/UserDataService.h"
#include "support/TempDir.h"
#include "tests/game/Startup/StartupFixture.h"

using Corvane::GUI::GUIName;

namespace {

class StartupScreensTest : public StartupFixture {
protected:
    StartupScreensTest() { Make(LevelSession::Start::Level); }
    // Waits for the skip button, skips the map with its video and closes the video.
    static constexpr const char* kSkipByVideo =
        "wait 32\nclick GameplayUI/BtnSkip\nwait 5.5\nclick GUIRoot/DemoAdScreen/BtnClose\nwait "
        "2\n";

    // The script run as a new run of the app (level 0: from the start-up): the ad networks
    // start afresh, as in a new process.
    static std::string RunFresh(const std::string& script, int level) {
        Engine::Testing::TempDir scripts;
        const auto file = scripts.path() / "script.txt";
        { std::ofstream(file) << script; }
        Corvane::Services::ScopedSdk<Corvane::Services::MediationSdk> mediation(nullptr);
        Corvane::Services::ScopedSdk<Corvane::Services::MobileAdsSdk> mobileAds(nullptr);
        std::ostringstream out, err;
        EXPECT_EQ(RunScript({file.string(), "", level}, out, err), 0) << err.str();
        EXPECT_EQ(out.str().find(R"("event":"Error")"), std::string::npos) << out.str();
        return out.str();
    }
    static void ExpectInOrder(const std::string& text, const std::vector<const char*>& marks) {
        size_t at = 0;
        for (const char* mark : marks) {
            const size_t found = text.find(mark, at);
            EXPECT_NE(found, std::string::npos) << mark << "\n" << text;
            if (found != std::string::npos) at = found;
        }
    }
    Corvane::GUI::GUIManager& Screens() { return session->Screens(); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

struct PercentCase {
    float progress;
    const char* text;
    float bar;
};

class SplashPercentTest : public StartupScreensTest,
                          public ::testing::WithParamInterface<PercentCase> {};

TEST_P(SplashPercentTest, ThePolledProgressIsClampedAndTruncated) {
    const float value = GetParam().progress;
    ASSERT_TRUE(Screens().ShowGUI(GUIName::GUI_SplashScreenHandler,
                                  {SplashScreen::Data{[value] { return value; }}}));
    auto* splash = Screens().GetGUI<SplashScreen>(GUIName::GUI_SplashScreenHandler);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->percentText->text, "0%");  // shown at 0 until the first poll
    Frames(1);
    EXPECT_EQ(splash->percentText->text, GetParam().text);
    EXPECT_FLOAT_EQ(splash->progressSlider->FillAmount(), GetParam().bar);
}

INSTANTIATE_TEST_SUITE_P(Values, SplashPercentTest,
                         ::testing::Values(PercentCase{0.5f, "50%", 0.5f},
                                           PercentCase{1.3f, "100%", 1.0f},
                                           PercentCase{-0.2f, "0%", 0.0f},
                                           PercentCase{0.999f, "99%", 0.999f}));

TEST_F(StartupScreensTest, SplashShowsTheVersionAndCopesWithoutData) {
    Engine::Application::SetVersion("1.2.3");
    ASSERT_TRUE(Screens().ShowGUI(GUIName::GUI_SplashScreenHandler));
    auto* splash = Screens().GetGUI<SplashScreen>(GUIName::GUI_SplashScreenHandler);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->versionText->text, "v1.2.3");
    Frames(3);  // nothing to poll: the bar stays at 0
    EXPECT_EQ(splash->percentText->text, "0%");
    Engine::Application::SetVersion("");
}

TEST_F(StartupScreensTest, LoadingRunsItsActionAtOnceBeforeShowing) {
    int runs = 0;
    bool shownWhenRun = true;
    ASSERT_TRUE(Screens().ShowGUI(
        GUIName::GUI_LoadingScreenVer2Handler, {LoadingScreenData{[&] {
            ++runs;
            auto* v = Screens().GetGUI<LoadingScreenVer2>(GUIName::GUI_LoadingScreenVer2Handler);
            shownWhenRun =
                v && v->Handler()->GuiObject()->ActiveSelf() && v->txtLoading->text == "Loading";
        }}}));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(shownWhenRun);
    Seconds(1.0f);
    EXPECT_EQ(runs, 1);
}

TEST_F(StartupScreensTest, LoadingWithoutAnActionAnimatesTheDotsInACycle) {
    ASSERT_TRUE(Screens().ShowGUI(GUIName::GUI_LoadingScreenVer2Handler, {LoadingScreenData{}}));
    auto* loading = Screens().GetGUI<LoadingScreenVer2>(GUIName::GUI_LoadingScreenVer2Handler);
    ASSERT_NE(loading, nullptr);
    const std::string& text = loading->txtLoading->text;
    EXPECT_EQ(text, "Loading");
    Seconds(0.2f);
    EXPECT_EQ(text, "Loading");
    Seconds(0.15f);
    EXPECT_EQ(text, "Loading.");
    Seconds(0.3f);
    EXPECT_EQ(text, "Loading..");
    Seconds(0.3f);
    EXPECT_EQ(text, "Loading...");
    Seconds(0.65f);  // 1.6 s in: the count restarted, the text waits for the next dot
    EXPECT_EQ(text, "Loading...");
    EXPECT_LT(loading->countTime, 0.3f);
    Seconds(0.25f);
    EXPECT_EQ(text, "Loading.");
    EXPECT_TRUE(Screens().IsShowed(GUIName::GUI_LoadingScreenVer2Handler));
}

TEST_F(StartupScreensTest, LoadingClosesAFifthOfASecondAfterBeingTold) {
    ASSERT_TRUE(Screens().ShowGUI(GUIName::GUI_LoadingScreenVer2Handler, {LoadingScreenData{}}));
    session->Service().PlayAnimOpenLoadScreen();
    session->Service().PlayAnimOpenLoadScreen();  // told twice: still one close
    Seconds(0.15f);
    EXPECT_TRUE(Screens().IsShowed(GUIName::GUI_LoadingScreenVer2Handler));
    Seconds(0.1f);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_LoadingScreenVer2Handler));
    // Shown again it stays up until told again.
    ASSERT_TRUE(Screens().ShowGUI(GUIName::GUI_LoadingScreenVer2Handler, {LoadingScreenData{}}));
    Seconds(1.0f);
    EXPECT_TRUE(Screens().IsShowed(GUIName::GUI_LoadingScreenVer2Handler));
}

TEST_F(StartupScreensTest, HomeGoesThroughTheLoadingCoverAndItCloses) {
    ASSERT_TRUE(session->LoadCurrentLevel());
    session->Service().Home();
    EXPECT_TRUE(Screens().IsShowed(GUIName::GUI_HomeScreenHandler));  // built behind the cover
    Seconds(0.3f);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_LoadingScreenVer2Handler));
    EXPECT_EQ(session->Board(), nullptr);
}

TEST_F(StartupScreensTest, TheOlderCoverClosesItsMaskThenRunsTheAction) {
    int runs = 0;
    ASSERT_TRUE(Screens().ShowGUI(GUIName::GUI_LoadingScreenHandler,
                                  {LoadingScreen::Data{[&] { ++runs; }}}));
    auto* older = Screens().GetGUI<LoadingScreen>(GUIName::GUI_LoadingScreenHandler);
    ASSERT_NE(older, nullptr);
    Seconds(0.5f);
    EXPECT_EQ(runs, 0);
    Seconds(0.6f);
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(older->mask->transform().LocalScale().x, 0.0f);
    older->PlayOpenAnim();
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(older->mask->transform().LocalScale().x, LoadingScreen::kOpenScale);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_LoadingScreenHandler));
}

TEST_F(StartupScreensTest, AScriptWithoutALevelStartsTheGameAndReachesHome) {
    session.reset();
    Engine::Testing::TempDir scripts;
    const auto file = scripts.path() / "home.txt";
    { std::ofstream(file) << "wait 3\n"; }  // the script runs from the first frame
    ScriptOptions options;
    options.scriptPath = file.string();
    std::ostringstream out, err;
    EXPECT_EQ(RunScript(options, out, err), 0) << err.str();
    const std::string text = out.str();
    const auto splash = text.find(R"("event":"ScreenShown","screen":"GUI_SplashScreenHandler")");
    const auto home = text.find(R"("event":"ScreenShown","screen":"GUI_HomeScreenHandler")");
    ASSERT_NE(splash, std::string::npos) << text;
    ASSERT_NE(home, std::string::npos) << text;
    EXPECT_LT(splash, home);
    EXPECT_NE(text.find(R"("name":"loading_success")"), std::string::npos);
    EXPECT_EQ(text.find(R"("event":"Error")"), std::string::npos) << text;
}

// A player far enough in gets an app-open ad at start-up, which holds the home screen until it
// is closed: the script runs from the first frame, so it closes the ad, reaches home and plays,
// a rewarded video included (the skip button's).
TEST_F(StartupScreensTest, AStartupScriptAtASavedLevelClosesTheAppOpenAdAndPlays) {
    session->User().Level = 20;
    session->User().Save(true);
    session.reset();
    Engine::PlayerPrefs::Reset();
    const std::string text = RunFresh(
        "click GUIRoot/DemoAdScreen/BtnClose\n"
        "click GUIRoot/HomeScreen/BtnPlay\n" +
            std::string(kSkipByVideo),
        0);
    ExpectInOrder(
        text, {R"("kind":"appopen","outcome":"shown")", R"("kind":"appopen","outcome":"closed")",
               R"("screen":"GUI_HomeScreenHandler")", R"("name":"level_20_0_start")",
               R"("kind":"rewarded","outcome":"granted","placement":"gameplay_skip")",
               R"("name":"level_21_0_start")",
               R"("kind":"rewarded","outcome":"closed","placement":"gameplay_skip")"});
}

// A script on a level gets the same ad network as one from the start-up: its videos play.
TEST_F(StartupScreensTest, AScriptOnALevelGetsItsRewardedVideos) {
    session.reset();
    ExpectInOrder(RunFresh(kSkipByVideo, 20),
                  {R"("kind":"rewarded","outcome":"granted","placement":"gameplay_skip")",
                   R"("name":"level_21_0_start")",
                   R"("kind":"rewarded","outcome":"closed","placement":"gameplay_skip")"});
}

}  // namespace
