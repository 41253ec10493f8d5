// The result and reward screens: the level's coins once or doubled by a rewarded video, a failed
// video, next into the reward screen with the level's boosters, and the lost look's retry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenSession.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/GUI/GUIName.h"
#include "game/GUI/Home/ItemReward.h"
#include "game/GUI/Home/ResultScreen.h"
#include "game/GUI/Home/RewardScreen.h"
#include "game/Managers/GameService.h"
#include "support/ScriptedMediationSdk.h"

using Corvane::GUI::GUIName;
using Engine::Testing::ScreenSession;

namespace {

constexpr float kPopIn = 0.4f;  // the panel's show ends
// Ends with a slash, so a test only appends the button's name.
constexpr const char* kClaims = "GUIRoot/ResultScreen/Panel/WinGroup/ClaimGroup/";

using Engine::Testing::ScriptedMediationSdk;
using OnShow = ScriptedMediationSdk::OnShow;

// Ads answer at once as show says; each request's placement lands in into.
void ScriptAds(ScreenSession& s, ScriptedMediationSdk& max, std::vector<std::string>& into,
               OnShow show) {
    s.Ads().Init("key", "reward", "interstitial", "banner", "user");  // once only
    max.AlwaysPlay();
    max.onShow = show;
    // Holds the vector by reference, so it must still exist whenever a request arrives. A test may
    // clear it between rounds and keep recording into it.
    max.onRequest = [&into](const Corvane::Services::AdReport& r) { into.push_back(r.placement); };
}

// Each test gets its own scripted ad SDK, session and placement list. Tests that care about ads
// call one of the scripting helpers first; the others go straight to showing a screen.
class ResultScreenTest : public ::testing::Test {
protected:
    // A completed level worth `coins`, with the boosters its last map grants.
    ResultScreen& ShowCompletedLevel(int coins, int hints = 0, int helicopters = 0) {
        ResultScreen::Data data;
        data.IsWin = true;
        data.IsEndLevel = true;
        data.MoneyLevel = coins;
        // A chest is flagged as soon as either booster is granted: 2 hints and 0 helicopters set
        // it, 0 and 0 leave it off.
        data.IsHaveChest = hints > 0 || helicopters > 0;
        LevelMapConfig map;
        map.IsEnd = true;
        map.AddHintAtLevel = hints;
        map.AddHeliAtLevel = helicopters;
        data.CurMap = map;
        // An expect, since gtest's asserts return without a value and cannot be used in a function
        // that returns a reference.
        EXPECT_TRUE(s.Screens().ShowGUI(GUIName::GUI_ResultScreenHandler, {data}));
        s.RunSeconds(kPopIn);
        return *s.Screens().GetGUI<ResultScreen>(GUIName::GUI_ResultScreenHandler);
    }
    // Rewarded videos answer at once with the given outcome.
    void ScriptRewardedVideo(bool success) {
        // Failure here means the video opens but is closed before the reward is earned, not that
        // no video was available.
        ScriptAds(s, *max, placements, success ? OnShow::PlayThrough : OnShow::CloseBeforeReward);
    }

    // The order of these members matters. They are built from top to bottom, so the scripted SDK
    // is in its slot before the session starts, and destroyed in reverse, so the session ends
    // while the slot still holds it.
    std::shared_ptr<ScriptedMediationSdk> max = std::make_shared<ScriptedMediationSdk>();
    Corvane::Services::ScopedSdk<Corvane::Services::MediationSdk> maxSlot{max};
    ScreenSession s;
    std::vector<std::string> placements;
};

}  // namespace

// The balance is compared with the one read at the start, so the test does not depend on how many
// coins a new session holds.
TEST_F(ResultScreenTest, ClaimGivesTheLevelsCoinsOnce) {
    const int before = s.Coins();
    ResultScreen& result = ShowCompletedLevel(35);
    s.RunSeconds(0.7f);
    EXPECT_EQ(result.moneyText->text, "35");  // the count-up has ended
    ASSERT_TRUE(s.Click(std::string(kClaims) + "BtnClaim"));
    EXPECT_EQ(s.Coins(), before + 35);
    // Calls the handler directly, since the screen is already on its way out and a tap through the
    // button might not reach it.
    result.OnClickClaim();  // a second tap while leaving credits nothing
    EXPECT_EQ(s.Coins(), before + 35);
    EXPECT_FALSE(s.Screens().IsShowed(GUIName::GUI_ResultScreenHandler));
}

TEST_F(ResultScreenTest, ASuccessfulDoubleClaimGivesTwiceAndLeavesOnlyNext) {
    ScriptRewardedVideo(true);
    const int before = s.Coins();
    ResultScreen& result = ShowCompletedLevel(35);
    ASSERT_TRUE(s.Click(std::string(kClaims) + "BtnClaimX2"));
    // Comparing the whole list checks the placement's name and also that one tap made exactly one
    // request.
    EXPECT_EQ(placements, std::vector<std::string>{"reward_claimX2"});
    // Twice 35 is 70 in total, not 70 on top of a single claim.
    EXPECT_EQ(s.Coins(), before + 70);
    EXPECT_FALSE(result.groupBtnClaim->ActiveSelf());
    result.OnClickClaim();  // no other claim remains
    EXPECT_EQ(s.Coins(), before + 70);
    s.RunSeconds(1.0f);
    EXPECT_EQ(result.moneyText->text, "70");
    // Full scale together with interactable means Next has finished appearing and can be tapped.
    EXPECT_FLOAT_EQ(result.btnNext->transform().LocalScale().x, 1.0f);
    EXPECT_TRUE(result.btnNext->interactable);
    EXPECT_TRUE(s.Click("GUIRoot/ResultScreen/Panel/WinGroup/BtnNext"));
    // Next only leads on: the balance stays at the 70 already paid.
    EXPECT_EQ(s.Coins(), before + 70);
}

TEST_F(ResultScreenTest, AFailedDoubleClaimChangesNothing) {
    ScriptRewardedVideo(false);
    const int before = s.Coins();
    ResultScreen& result = ShowCompletedLevel(35);
    // The tap itself succeeds; it is the video behind it that ends without a reward.
    ASSERT_TRUE(s.Click(std::string(kClaims) + "BtnClaimX2"));
    EXPECT_EQ(s.Coins(), before);
    EXPECT_TRUE(result.groupBtnClaim->ActiveSelf());
    EXPECT_FALSE(result.IsClaimed());
    EXPECT_TRUE(s.Screens().IsShowed(GUIName::GUI_ResultScreenHandler));
    // The failed video must not use up the claim: the plain button still pays 35, once.
    ASSERT_TRUE(s.Click(std::string(kClaims) + "BtnClaim"));  // the single claim still works
    EXPECT_EQ(s.Coins(), before + 35);
}

TEST_F(ResultScreenTest, NextPressedDuringTheCountUpShowsTheFinalValue) {
    ResultScreen& result = ShowCompletedLevel(35, 2, 0);
    // No time passes between this call and the check, so the text has to jump to its end value
    // inside the handler rather than get there by counting.
    result.OnClickNext();
    EXPECT_EQ(result.moneyText->text, "35");
}

TEST_F(ResultScreenTest, NextWithAChestOpensTheRewardScreenWithTheLevelsItems) {
    // Stocks are read before the reward so that the end of the test can check what was added: 2
    // hints and no helicopter.
    const int hintsBefore = s.User().CountItemsInStorage(ItemID::BoosterHint);
    const int helicoptersBefore = s.User().CountItemsInStorage(ItemID::BoosterHelicopter);
    ShowCompletedLevel(35, 2, 0);
    ASSERT_TRUE(s.Click(std::string(kClaims) + "BtnClaim"));
    s.Run(5);
    EXPECT_FALSE(s.Screens().IsShowed(GUIName::GUI_ResultScreenHandler));
    ASSERT_TRUE(s.Screens().IsShowed(GUIName::GUI_RewardScreenHandler));
    auto& reward = *s.Screens().GetGUI<RewardScreen>(GUIName::GUI_RewardScreenHandler);
    // Block away, chest drops and opens, the lid reveals the items.
    ASSERT_TRUE(s.Session().platform().RunUntil([&] { return reward.ShownItems() > 0; }, 5.0f));
    ItemReward& hint = *reward.listItemReward[0];
    ItemReward& helicopter = *reward.listItemReward[1];
    // Only the hints were granted, so one slot is filled and the second slot's item and position
    // both stay hidden.
    EXPECT_EQ(reward.ShownItems(), 1);
    EXPECT_TRUE(hint.gameObject().ActiveSelf());
    EXPECT_EQ(hint.txtCount->text, "x2");
    EXPECT_EQ(hint.state->CurrentState(), 0);  // hint art
    EXPECT_FALSE(helicopter.gameObject().ActiveSelf());
    EXPECT_TRUE(reward.listPosItem[0]->ActiveSelf());
    EXPECT_FALSE(reward.listPosItem[1]->ActiveSelf());

    s.RunSeconds(1.6f);  // the claim button comes after 1.5 s
    ASSERT_TRUE(s.Click("GUIRoot/RewardScreen/BtnClaim"));
    EXPECT_EQ(s.User().CountItemsInStorage(ItemID::BoosterHint), hintsBefore + 2);
    EXPECT_EQ(s.User().CountItemsInStorage(ItemID::BoosterHelicopter), helicoptersBefore);
    EXPECT_FALSE(s.Screens().IsShowed(GUIName::GUI_RewardScreenHandler));
}

// One hint and three helicopters: the hint keeps the first slot and the helicopters take the
// second, with their own count and art. Next is called without claiming, which still has to lead
// to the reward screen.
TEST_F(ResultScreenTest, BothBoostersFillTwoSlots) {
    ShowCompletedLevel(10, 1, 3);
    s.Screens().GetGUI<ResultScreen>(GUIName::GUI_ResultScreenHandler)->OnClickNext();
    auto& reward = *s.Screens().GetGUI<RewardScreen>(GUIName::GUI_RewardScreenHandler);
    ASSERT_TRUE(s.Session().platform().RunUntil([&] { return reward.ShownItems() > 0; }, 5.0f));
    EXPECT_EQ(reward.ShownItems(), 2);
    EXPECT_EQ(reward.listItemReward[1]->txtCount->text, "x3");
    EXPECT_EQ(reward.listItemReward[1]->state->CurrentState(), 1);  // helicopter art
    EXPECT_TRUE(reward.listPosItem[1]->ActiveSelf());
}

TEST_F(ResultScreenTest, AMapOfALevelThatGoesOnOffersOnlyNext) {
    // Only the win is set. The end-of-level flag and the money keep their defaults, which stands
    // for a level with more maps to play.
    ResultScreen::Data data;
    data.IsWin = true;
    ASSERT_TRUE(s.Screens().ShowGUI(GUIName::GUI_ResultScreenHandler, {data}));
    auto& result = *s.Screens().GetGUI<ResultScreen>(GUIName::GUI_ResultScreenHandler);
    EXPECT_EQ(result.titleWin->text, "Good job!");
    EXPECT_FALSE(result.moneyGroup->ActiveSelf());
    EXPECT_FALSE(result.groupBtnClaim->ActiveSelf());
    // Checked right after the show with no time run, so Next must be at full size from the start
    // here instead of popping in later.
    EXPECT_FLOAT_EQ(result.btnNext->transform().LocalScale().x, 1.0f);
}

// Interstitials after a level: only above the remote level and outside the cooldown.
TEST_F(ResultScreenTest, NextAsksForAnInterstitialOnlyAboveTheRemoteLevel) {
    GameService::Instance()->FirebaseRemoteConfig.MinLevelIntertitialAds = 5;
    // The ad is requested but fails to display. The request is still recorded, and the screen has
    // to move on without it.
    ScriptAds(s, *max, placements, OnShow::FailDisplay);
    for (int level : {5, 6}) {
        // Both rounds share one session and one list, so the requests of the first round are
        // dropped before the second is counted.
        placements.clear();
        s.Session().SetLevel(level);
        ResultScreen::Data data;
        data.IsWin = true;
        s.Screens().ShowGUI(GUIName::GUI_ResultScreenHandler, {data});
        s.Run(2);
        // Read before Next is pressed, so the expectation uses the same cooldown state that the
        // press meets. Level 5 expects 0 requests either way; level 6 expects 1 when an ad is due
        // and 0 when it is not.
        const bool due = s.Ads().CheckAdsTime();
        s.Screens().GetGUI<ResultScreen>(GUIName::GUI_ResultScreenHandler)->OnClickNext();
        EXPECT_EQ(placements.size(), level > 5 && due ? 1u : 0u) << "level " << level;
        EXPECT_FALSE(s.Screens().IsShowed(GUIName::GUI_ResultScreenHandler));  // led on anyway
        s.Run(2);
    }
}

TEST(ResultScreenLostTest, RetriesWithoutAnAdAtOrBelowTheRemoteLevel) {
    // Level 5 equals the remote level and retries for free; level 6 is the first that has to watch
    // a video. SDK, slot and session are rebuilt for each, in the same order as in the fixture
    // above.
    for (int level : {5, 6}) {
        auto max = std::make_shared<ScriptedMediationSdk>();
        Corvane::Services::ScopedSdk<Corvane::Services::MediationSdk> maxSlot{max};
        ScreenSession s;
        GameService::Instance()->FirebaseRemoteConfig.MinLevelShowRewardAdsRechallenge = 5;
        std::vector<std::string> placements;
        ScriptAds(s, *max, placements, OnShow::CloseBeforeReward);
        s.Session().SetLevel(level);
        // Cleared first, so that finding it true later can only come from the retry.
        s.Session().Gameplay().IsInitAllMap = false;
        // Default data carries no win, which gives the lost look.
        s.Screens().ShowGUI(GUIName::GUI_ResultScreenHandler, {ResultScreen::Data{}});
        s.RunSeconds(kPopIn);
        auto& result = *s.Screens().GetGUI<ResultScreen>(GUIName::GUI_ResultScreenHandler);
        EXPECT_EQ(result.isAdsForRechanlenge, level > 5);
        // The button's look follows the flag: state 1 when the retry costs a video, state 0 when
        // it is free.
        EXPECT_EQ(result.btnRechalengeState->CurrentState(), level > 5 ? 1 : 0);
        ASSERT_TRUE(s.Click("GUIRoot/ResultScreen/Panel/LoseGroup/BtnReChallenge"));
        if (level > 5) {
            // The video was asked for but closed early, so the player stays on the lost screen and
            // no map is rebuilt.
            EXPECT_EQ(placements, std::vector<std::string>{"gameplay_rechallenge"});
            EXPECT_TRUE(s.Screens().IsShowed(GUIName::GUI_ResultScreenHandler));  // ad failed
            EXPECT_FALSE(s.Session().Gameplay().IsInitAllMap);
        } else {
            EXPECT_TRUE(placements.empty());
            EXPECT_TRUE(s.Session().Gameplay().IsInitAllMap);  // every map rebuilt
            EXPECT_FALSE(s.Screens().IsShowed(GUIName::GUI_ResultScreenHandler));
        }
    }
}
