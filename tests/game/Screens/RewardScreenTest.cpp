// The reward screen's tally: the coins go in at once, twenty coins fly to the counter, and the
// screen then runs its caller's completion (or offers the chest when the level has boosters).
#include <gtest/gtest.h>

#include "ScreenSession.h"
#include "engine/UI/Button.h"
#include "framework/GUI/GUIName.h"
#include "game/GUI/Home/RewardScreen.h"

using Corvane::GUI::GUIName;
using Engine::Testing::ScreenSession;

namespace {

struct TallyCase {
    int hints;  // boosters of the level's last map
    bool offersChest;
};

class RewardTallyTest : public ::testing::TestWithParam<TallyCase> {};

}  // namespace

TEST_P(RewardTallyTest, CoinsGoInAtOnceAndTheFlightEndsTheScreen) {
    ScreenSession s;
    int completed = 0;
    RewardScreen::Data data;
    LevelMapConfig map;
    map.AddHintAtLevel = GetParam().hints;
    data.Map = map;
    data.OnComplete = [&completed] { ++completed; };
    ASSERT_TRUE(s.Screens().ShowGUI(GUIName::GUI_RewardScreenHandler, {data}));
    s.Screens().ShowGUI(GUIName::GUI_HomeScreenHandler);  // the coin counter the coins fly to
    auto& reward = *s.Screens().GetGUI<RewardScreen>(GUIName::GUI_RewardScreenHandler);
    s.RunSeconds(3.0f);  // the chest sequence
    reward.btnOpen->gameObject().SetActive(false);
    const int before = s.Coins();
    reward.moneyCount = 30;
    reward.CountMoney();
    EXPECT_EQ(s.Coins(), before + 30);
    EXPECT_TRUE(reward.isAnimating);
    s.RunSeconds(0.1f * RewardScreen::kFlyingCoins + 1.5f + 1.0f + 0.8f);
    EXPECT_FALSE(reward.isAnimating);
    EXPECT_EQ(reward.btnOpen->gameObject().ActiveSelf(), GetParam().offersChest);
    EXPECT_EQ(completed, GetParam().offersChest ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Boosters, RewardTallyTest,
                         ::testing::Values(TallyCase{0, false}, TallyCase{2, true}));
