// The settings popup and the switches it shares with the pause popup: board taps held back
// while it is up, OnClose once its hide is over, each switch's record field and sound, and the
// hidden spot that opens the developer tool screen.
#include <gtest/gtest.h>

#include <string>

#include "PauseFixture.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "game/GUI/Popups/Pause/PausePopup.h"
#include "game/GUI/Popups/Pause/SettingPopup.h"
#include "game/Managers/AudioController.h"
#include "game/Painters/ClickableGameObject.h"

using Corvane::GUI::GUIName;

namespace {

constexpr int kLevel = 2;  // no tutorial over the board
constexpr const char* kSetting = "GUIRoot/SettingPopup/Panel/";
constexpr const char* kPause = "GUIRoot/PausePopup/Panel/";

class SettingPopupTest : public PauseFixture {
protected:
    // Opened the way the home screen opens it: with an empty Data.
    SettingPopup& Settings(SettingPopup::Data data = {}) {
        EXPECT_TRUE(Screens().ShowGUI(GUIName::GUI_SettingPopupHandler, {data}));
        RunSeconds(kPopIn);
        return View<SettingPopup>(GUIName::GUI_SettingPopupHandler);
    }
    // Runs no time after the click. Callers can check the immediate effect first and must then run
    // kPopOut themselves to see the popup gone.
    bool Press(const std::string& button) { return Click(std::string(kSetting) + button); }
};

}  // namespace

TEST_F(SettingPopupTest, BoardTapsAreIgnoredWhileItIsUp) {
    ASSERT_TRUE(Load(kLevel));
    // Taken before the popup opens, so the held-back tap and the later accepted one are both
    // measured from the same number.
    const int moves = Play().CurrentMoves;
    Settings();
    EXPECT_TRUE(ClickableGameObject::Instance()->IsBlockInput);
    TapFirstCar();
    RunSeconds(0.5f);
    EXPECT_EQ(Play().CurrentMoves, moves);
    EXPECT_EQ(Count("MoveSpent"), 0);

    ASSERT_TRUE(Press("BtnClose"));
    RunSeconds(kPopOut);
    EXPECT_FALSE(ClickableGameObject::Instance()->IsBlockInput);
    TapFirstCar();
    RunSeconds(0.5f);
    // The same tap now spends a move. This shows that the earlier one was held back by the popup
    // and not by a car that could not be tapped.
    EXPECT_EQ(Play().CurrentMoves, moves - 1);
}

TEST_F(SettingPopupTest, TheLevelsSettingsButtonGetsItsTapsBackOnClose) {
    ASSERT_TRUE(Load(kLevel));
    // Goes through the level's own handler, so the popup gets the data the level passes and not
    // the empty Data from Settings().
    Play().OnBtnSetting();
    RunSeconds(kPopIn);
    ASSERT_TRUE(Press("BtnClose"));
    RunSeconds(kPopOut);
    EXPECT_FALSE(ClickableGameObject::Instance()->IsBlockInput);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_SettingPopupHandler));
}

namespace {

// However the popup goes, its OnClose runs once, when the hide is over.
class SettingCloseTest : public SettingPopupTest,
                         public ::testing::WithParamInterface<const char*> {};

}  // namespace

TEST_P(SettingCloseTest, OnCloseRunsOnceWhenTheHideHasFinished) {
    int closed = 0;
    Settings(SettingPopup::Data{[&closed] { ++closed; }});
    // Copied into a std::string so that the comparison below is on the text and not on two char
    // pointers.
    const std::string how = GetParam();
    // "CloseAll" stands for the manager's call; the other values are button names under the
    // popup's panel.
    if (how == "CloseAll")
        Screens().CloseAll();
    else
        ASSERT_TRUE(Press(how));
    EXPECT_EQ(closed, 0);  // the pop-out is still running
    RunSeconds(kPopOut);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_SettingPopupHandler));
    // Closing again when the popup is already hidden must not run the callback a second time, so
    // the count stays at 1.
    Screens().CloseAll();
    RunSeconds(kPopOut);
    EXPECT_EQ(closed, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingCloseTest,
                         ::testing::Values("BtnClose", "BtnLanguage", "CloseAll"));

TEST_F(SettingPopupTest, TheCloseButtonSounds) {
    Settings();
    ASSERT_TRUE(Press("BtnClose"));
    // Exactly one, because Settings() opens the popup without a button. The pause popup's music
    // test counts two, as it opens by a click.
    EXPECT_EQ(Count("Sound", "button"), 1);
}

namespace {

struct SwitchCase {
    const char* button;
    // A pointer to member lets one test body read any of the three switches as Record()->*field.
    bool UserData::*field;
    bool soundOnBefore;
    bool buttonSound;  // whether the flip plays "button"
};

class SwitchTest : public SettingPopupTest, public ::testing::WithParamInterface<SwitchCase> {};

}  // namespace

TEST_P(SwitchTest, EachSwitchFlipsItsRecordFieldAndSoundsOnlyWithSoundOn) {
    const SwitchCase& c = GetParam();
    // Set before the popup opens, and before the old value is read below. For BtnSound the tested
    // field is this same one, so the other order would record a stale value.
    User().Record()->EnableSound = c.soundOnBefore;
    SettingPopup& settings = Settings();
    const bool before = User().Record()->*c.field;
    ASSERT_TRUE(Press(std::string("Switches/") + c.button));
    EXPECT_EQ(User().Record()->*c.field, !before);
    // The sound follows the setting as it is after the flip: BtnSound from on to off gives 0, from
    // off to on gives 1, and BtnMusic with sound off gives 0.
    EXPECT_EQ(Count("Sound", "button"), c.buttonSound ? 1 : 0);
    // All three copies in the popup are compared with the record, not just the flipped one, so a
    // switch that also touched a neighbour's copy would fail.
    EXPECT_EQ(settings.enableMusic, User().Record()->EnableMusic);
    EXPECT_EQ(settings.enableSound, User().Record()->EnableSound);
    EXPECT_EQ(settings.enableHaptic, User().Record()->EnableHaptic);
    // The look must show the new value: a field that was true before the press ends in kOff.
    const int shown = !before ? PlayerSwitchesPopup::kOn : PlayerSwitchesPopup::kOff;
    Engine::VisualStateSwitcher* look = c.field == &UserData::EnableMusic   ? settings.MusicState
                                        : c.field == &UserData::EnableSound ? settings.SoundState
                                                                            : settings.HapticState;
    EXPECT_EQ(look->CurrentState(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTest,
    ::testing::Values(SwitchCase{"BtnMusic", &UserData::EnableMusic, true, true},
                      SwitchCase{"BtnMusic", &UserData::EnableMusic, false, false},
                      SwitchCase{"BtnSound", &UserData::EnableSound, true, false},  // now off
                      SwitchCase{"BtnSound", &UserData::EnableSound, false, true},  // now on
                      SwitchCase{"BtnHaptic", &UserData::EnableHaptic, true, true},
                      SwitchCase{"BtnHaptic", &UserData::EnableHaptic, false, false}));

TEST_F(SettingPopupTest, MusicOffAtHomeStopsTheMusicAndTheAmbientAtOnce) {
    AudioController* audio = AudioController::Instance();
    audio->ForcePlayBgMusic(SoundName::MenuBg, 0.6f);
    // Started at full volume so that the reading of 0 after the press is a real change.
    audio->PlayBgEnviromentSound(SoundName::AmbientCity, 1.0f);
    ASSERT_TRUE(audio->pMusic->IsPlaying());
    Settings();
    ASSERT_TRUE(Press("Switches/BtnMusic"));
    EXPECT_FALSE(audio->pMusic->IsPlaying());
    EXPECT_FLOAT_EQ(audio->pBgSound->Volume(), 0.0f);
    // The popup is still open here, so the switch has to be stored by the press itself and not by
    // closing.
    Relaunch();
    EXPECT_FALSE(User().Record()->EnableMusic);
}

namespace {

// The hidden spot of both popups.
struct SpotCase {
    int gui;
    const char* panel;
};

class HiddenSpotTest : public SettingPopupTest, public ::testing::WithParamInterface<SpotCase> {
protected:
    // Shows either popup through the manager. The branch is needed because each popup takes its
    // own Data type; the pause popup is opened here without a level's pause button.
    void Open() {
        if (GetParam().gui == GUIName::GUI_PausePopupHandler)
            Screens().ShowGUI(GUIName::GUI_PausePopupHandler, {PausePopup::Data{}});
        else
            Screens().ShowGUI(GUIName::GUI_SettingPopupHandler, {SettingPopup::Data{}});
        RunSeconds(kPopIn);
    }
    // A failed ASSERT leaves only this helper; the calling test goes on to its next check.
    void Tap(int times) {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(Click(std::string(GetParam().panel) + "BtnShowConfig"));
    }
};

}  // namespace

// The taps add up as 4 (no show), 1 more (first show), then 4 on a new count (still one show).
// After closing and reopening, a single tap is the fifth of that count and gives the second show.
TEST_P(HiddenSpotTest, TheFifthTapAsksForTheDeveloperScreenAndTheSixthCountsAgain) {
    CountedScreen& devTool = StandIn(GUIName::GUI_DevToolScreenHandler);
    Open();
    Tap(4);
    EXPECT_EQ(devTool.shows, 0);
    Tap(1);
    EXPECT_EQ(devTool.shows, 1);
    Tap(4);
    EXPECT_EQ(devTool.shows, 1);
    // The count is kept while the popup is away.
    Screens().HideGUI(GetParam().gui);
    // The pause popup holds the scale at 0 while it is up, so the scale is set to 1 here for both
    // popups before the next round.
    Engine::Time::SetTimeScale(1.0f);
    RunSeconds(kPopOut);
    Open();
    Tap(1);
    EXPECT_EQ(devTool.shows, 2);
}

INSTANTIATE_TEST_SUITE_P(Popups, HiddenSpotTest,
                         ::testing::Values(SpotCase{GUIName::GUI_SettingPopupHandler, kSetting},
                                           SpotCase{GUIName::GUI_PausePopupHandler, kPause}));
