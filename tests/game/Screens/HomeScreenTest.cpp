// The home screen's level path, banner wish and play button, the coin counter, and the typing
// text, on the real screens.
#include <gtest/gtest.h>

#include "ScreenSession.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Text.h"
#include "framework/GUI/GUIName.h"
#include "game/GUI/Home/CoinUpdate.h"
#include "game/GUI/Home/GUILevelItem.h"
#include "game/GUI/Home/HomeScreen.h"
#include "game/GUI/Home/MsgTextAnimation.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"

using Corvane::GUI::GUIName;
using Engine::Testing::ScreenSession;

namespace {

// One expected view of the path: the player's level, then the id and state wanted for the three
// markers, in list order.
struct PathCase {
    int level;
    int ids[3];
    LevelItemState states[3];
};

class HomeScreenTest : public ::testing::TestWithParam<PathCase> {};

}  // namespace

TEST_P(HomeScreenTest, MarkersFollowThePlayersLevel) {
    const PathCase& c = GetParam();
    ScreenSession s;
    s.Session().SetLevel(c.level);
    ASSERT_TRUE(s.Screens().ShowGUI(GUIName::GUI_HomeScreenHandler));
    s.Run(2);
    auto* home = s.Screens().GetGUI<HomeScreen>(GUIName::GUI_HomeScreenHandler);
    ASSERT_NE(home, nullptr);
    // An assert, not an expect: the loop below indexes markers 0 to 2, so a shorter list has to
    // end the test here.
    ASSERT_EQ(home->ListItems.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        GUILevelItem& item = *home->ListItems[static_cast<size_t>(i)];
        EXPECT_EQ(item.data->LevelID, c.ids[i]) << "marker " << i;
        EXPECT_EQ(item.State(), c.states[i]) << "marker " << i;
        EXPECT_EQ(item.txtLevel->text, std::to_string(c.ids[i]));
    }
    // The first marker has no marker before it: its line shows only when it is the current one.
    EXPECT_EQ(home->ListItems[0]->goLineToAfterItem->ActiveSelf(),
              c.states[0] == LevelItemState::Current);
    // In both cases the last marker is still ahead of the player, and its line is expected all the
    // same.
    EXPECT_TRUE(home->ListItems[2]->goLineToAfterItem->ActiveSelf());
}

// Level 7 sits in the middle of 6, 7, 8. Level 1 has no level before it, so the three markers
// start at 1 and the current one comes first.
INSTANTIATE_TEST_SUITE_P(
    Levels, HomeScreenTest,
    ::testing::Values(
        PathCase{
            1, {1, 2, 3}, {LevelItemState::Current, LevelItemState::Ahead, LevelItemState::Ahead}},
        PathCase{7,
                 {6, 7, 8},
                 {LevelItemState::Passed, LevelItemState::Current, LevelItemState::Ahead}}));

TEST(HomeScreenBannerTest, AskedForOnlyAboveTheRemoteLevel) {
    // The remote level itself is the edge: with a minimum of 5, level 5 must ask for nothing and
    // level 6 must ask. Each round builds its own session, so a wish raised in one cannot show up
    // in the other.
    for (int level : {5, 6}) {
        ScreenSession s;
        GameService::Instance()->FirebaseRemoteConfig.MinLevelBannerAds = 5;
        s.Session().SetLevel(level);
        s.Screens().ShowGUI(GUIName::GUI_HomeScreenHandler);
        EXPECT_EQ(s.Ads().isShowBannerAds, level > 5) << "level " << level;
    }
}

TEST(HomeScreenPlayTest, ThePlayButtonHidesHomeAndLoadsTheLevel) {
    ScreenSession s;
    s.Screens().ShowGUI(GUIName::GUI_HomeScreenHandler);
    s.Run(5);
    ASSERT_TRUE(s.Click("GUIRoot/HomeScreen/BtnPlay"));
    GameplayManager& gameplay = s.Session().Gameplay();
    EXPECT_TRUE(s.Session().platform().RunUntil(
        [&] { return gameplay.Status == GameStatus::Play && gameplay.Puzzle; }, 30.0f));
    s.Run(5);
    EXPECT_FALSE(s.Screens().IsShowed(GUIName::GUI_HomeScreenHandler));
}

TEST(CoinUpdateTest, ShowsTheBalanceAtOnceAndCountsUpAfterACredit) {
    ScreenSession s;
    const int before = s.Coins();
    // Credited before the screen is first shown, so the counter has to open on the raised balance.
    s.User().PlusCoin(40);
    s.Screens().ShowGUI(GUIName::GUI_HomeScreenHandler);
    s.Run(1);
    auto* counter = s.Session().scene().FindObjectOfType<CoinUpdate>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->CoinText->text, std::to_string(before + 40));  // no count-up on show

    s.User().PlusCoin(100);
    // The credit and its announcement are separate steps here; the counter is expected to start
    // counting after both.
    Corvane::MessageBus::Annouce(Corvane::Message(Corvane::MessageBusType::UpdateCoinBalance));
    s.Run(3);
    const int shown = std::stoi(counter->CoinText->text);
    EXPECT_GE(shown, before + 40);
    EXPECT_LT(shown, before + 140);  // still counting from the balance before the credit
    // A full count's duration on top of the short run above, so the count must have ended by now.
    s.RunSeconds(CoinUpdate::kCountSeconds);
    EXPECT_EQ(counter->CoinText->text, std::to_string(before + 140));
}

TEST(MsgTextAnimationTest, TypesCharactersAndKeepsTagsWhole) {
    // Five visible characters: H, é, the space, g and o. Tags count for nothing, and é counts once
    // although UTF-8 stores it in two bytes.
    const std::string text = "<b>Hé</b> go";
    EXPECT_EQ(MsgTextAnimation::VisibleLength(text), 5);
    // Tags next to the typed part come along whole: 0 characters already give the opening tag, and
    // 2 bring the closing one with the é. Asking for 9 of 5 gives the full text.
    struct {
        int visible;
        const char* prefix;
    } cases[] = {{0, "<b>"}, {1, "<b>H"}, {2, "<b>Hé</b>"}, {3, "<b>Hé</b> "}, {9, "<b>Hé</b> go"}};
    for (const auto& c : cases)
        EXPECT_EQ(MsgTextAnimation::TypedPrefix(text, c.visible), c.prefix) << c.visible;
    EXPECT_EQ(MsgTextAnimation::TypedPrefix("a < b", 5), "a < b");  // a lone '<' is text
}
