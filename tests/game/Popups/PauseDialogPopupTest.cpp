// The message and version dialogs: filled from their Data by type, buttons that hide and then
// answer, the forced update that stays up, and the level play's plain message.
#include <gtest/gtest.h>

#include <string>

#include "PauseFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/GUI/Popups/Pause/MessagePopup.h"
#include "game/GUI/Popups/Pause/VersionDifferentPopup.h"
#include "support/LogCapture.h"

using Corvane::GUI::GUIName;

namespace {

// Both dialogs are driven the same way here: Answers builds the data, Open shows the popup and
// waits for it, and the three counters tell which callback ran and how often.
class DialogPopupTest : public PauseFixture {
protected:
    // Counts each answer.
    DialogPopup::Data Answers(int type) {
        DialogPopup::Data data;
        data.PopupType = type;
        data.Title = "New version";
        data.Content = "Get the update for new cities.";
        // All three callbacks are set whatever the type, so an answer sent to the wrong one shows
        // up in the wrong counter. They capture the fixture and must not be called after it is
        // gone.
        data.OnOk = [this] { ++ok; };
        data.OnYes = [this] { ++yes; };
        data.OnNo = [this] { ++no; };
        return data;
    }
    // The data travels inside a std::any, so the popup can tell a DialogPopup::Data from a
    // MessagePopupData by the type it holds. The wait of 0.4 seconds comes to 25 frames: 24 at 60
    // a second, plus one.
    template <class T>
    T& Open(int gui, const std::any& data) {
        EXPECT_TRUE(Screens().ShowGUI(gui, {data}));
        RunSeconds(kPopIn);
        return View<T>(gui);
    }
    static bool Shown(const Engine::Button* button) { return button->gameObject().ActiveSelf(); }

    int ok = 0, yes = 0, no = 0;
};

// Yes and No come and go as a pair, so one flag covers both.
struct TypeCase {
    int type;
    bool okShown, yesNoShown;
};

class DialogTypeTest : public DialogPopupTest, public ::testing::WithParamInterface<TypeCase> {};

}  // namespace

TEST_P(DialogTypeTest, TheTypeChoosesTheButtonsAndAnUnknownOneLeavesThem) {
    const TypeCase& c = GetParam();
    MessagePopup& popup = Open<MessagePopup>(GUIName::GUI_MessagePopupHandler, Answers(c.type));
    EXPECT_EQ(popup.txtTitle->text, "New version");
    EXPECT_EQ(popup.txtContent->text, "Get the update for new cities.");
    EXPECT_EQ(Shown(popup.btnOK), c.okShown);
    EXPECT_EQ(Shown(popup.btnYes), c.yesNoShown);
    EXPECT_EQ(Shown(popup.btnNo), c.yesNoShown);
}

// The dialog as built offers OK only; an unknown type keeps whatever is shown.
INSTANTIATE_TEST_SUITE_P(Types, DialogTypeTest,
                         ::testing::Values(TypeCase{MessagePopup::OK, true, false},
                                           TypeCase{MessagePopup::YESNO, false, true},
                                           TypeCase{7, true, false}));

// The counterpart of type 7 above: there a fresh dialog keeps OK, here the same dialog keeps Yes
// from its last show, so an unknown type does not reset to OK.
TEST_F(DialogPopupTest, AnUnknownTypeKeepsTheButtonsOfTheLastShow) {
    MessagePopup& popup =
        Open<MessagePopup>(GUIName::GUI_MessagePopupHandler, Answers(MessagePopup::YESNO));
    popup.OnClickYes();
    // The first hide has to end before the popup is shown again.
    RunSeconds(kPopOut);
    Open<MessagePopup>(GUIName::GUI_MessagePopupHandler, Answers(5));
    EXPECT_FALSE(Shown(popup.btnOK));
    EXPECT_TRUE(Shown(popup.btnYes));
}

TEST_F(DialogPopupTest, MessageButtonsHideThePopupThenAnswer) {
    const char* buttons[] = {"BtnYes", "BtnNo"};
    for (const char* button : buttons) {
        Open<MessagePopup>(GUIName::GUI_MessagePopupHandler, Answers(MessagePopup::YESNO));
        ASSERT_TRUE(Click(std::string("GUIRoot/MessagePopup/Panel/") + button));
        // Checked before any further frame runs, so it is the click itself that starts the hide.
        EXPECT_EQ(Screens().Status(GUIName::GUI_MessagePopupHandler),
                  Corvane::GUI::GUIStatus::Hiding);
        RunSeconds(kPopOut);
    }
    Open<MessagePopup>(GUIName::GUI_MessagePopupHandler, Answers(MessagePopup::OK));
    ASSERT_TRUE(Click("GUIRoot/MessagePopup/Panel/BtnOK"));
    RunSeconds(kPopOut);
    // Three rounds with one click each: a count of 2 would mean a callback ran twice, and 0 that
    // it was lost.
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_MessagePopupHandler));
}

TEST_F(DialogPopupTest, AForcedUpdateStaysUpAndAnswersEveryOk) {
    Open<VersionDifferentPopup>(GUIName::GUI_VersionDifferentPopupHandler,
                                Answers(VersionDifferentPopup::FORCE));
    // Each click is followed by a full hide time, so a popup that did close would make the next
    // round's click fail.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Click("GUIRoot/VersionDifferentPopup/Panel/BtnOK"));
        RunSeconds(kPopOut);
    }
    EXPECT_EQ(ok, 3);
    EXPECT_TRUE(Screens().IsShowed(GUIName::GUI_VersionDifferentPopupHandler));

    // OK does not close a forced dialog, so the test hides it from code before showing the same
    // popup with another type.
    Screens().HideGUI(GUIName::GUI_VersionDifferentPopupHandler);
    RunSeconds(kPopOut);
    Open<VersionDifferentPopup>(GUIName::GUI_VersionDifferentPopupHandler,
                                Answers(VersionDifferentPopup::YESNO));
    // The same popup closes on a button once its type is not FORCE, so staying up belongs to the
    // type and not to the dialog.
    ASSERT_TRUE(Click("GUIRoot/VersionDifferentPopup/Panel/BtnNo"));
    RunSeconds(kPopOut);
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_VersionDifferentPopupHandler));
}

TEST_F(DialogPopupTest, ALevelThatCannotBePlayedSaysSoWithOk) {
    // This data carries only a text: the title comes from the popup's own constant, and OK has
    // nothing to answer and just closes.
    MessagePopup& popup = Open<MessagePopup>(GUIName::GUI_MessagePopupHandler,
                                             MessagePopupData{"Level 99 cannot be played"});
    EXPECT_EQ(popup.txtTitle->text, MessagePopup::kErrorTitle);
    EXPECT_EQ(popup.txtContent->text, "Level 99 cannot be played");
    EXPECT_TRUE(Shown(popup.btnOK));
    ASSERT_TRUE(Click("GUIRoot/MessagePopup/Panel/BtnOK"));
    RunSeconds(kPopOut);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_MessagePopupHandler));
}

TEST_F(DialogPopupTest, ShownWithoutDataItSaysSoAndOkStillCloses) {
    // The capture has to exist before the show, which is when the message is logged.
    Engine::Testing::LogCapture log;
    // Called directly because Open always passes data. The show still succeeds, so the player gets
    // a dialog that can be closed.
    EXPECT_TRUE(Screens().ShowGUI(GUIName::GUI_MessagePopupHandler));
    RunSeconds(kPopIn);
    EXPECT_TRUE(log.Mentions("shown without its Data"));
    ASSERT_TRUE(Click("GUIRoot/MessagePopup/Panel/BtnOK"));
    RunSeconds(kPopOut);
    EXPECT_FALSE(Screens().IsShowed(GUIName::GUI_MessagePopupHandler));
}
