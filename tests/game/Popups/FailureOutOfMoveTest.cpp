// The out-of-moves popup on packaged levels: spent moves and a tap bring it up and pause the
// level; a watched video gives 20 moves and play goes on, a failed one changes nothing; restart
// builds the level again from its first map, after an interstitial from level 10 when one is due.
#include "FailureFixture.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/GUI/GUIName.h"
#include "game/GUI/Popups/Failure/OutOfMovePopup.h"
#include "game/Managers/AudioController.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIName;

namespace {

constexpr float kPopIn = 0.4f;  // the popup's show has ended
constexpr const char* kAddMove = "GUIRoot/OutOfMovePopup/Panel/AddMoveGroup/BtnAddMove";
constexpr const char* kReplay = "GUIRoot/OutOfMovePopup/Panel/RetryGroup/BtnReplay";
constexpr int kPopup = GUIName::GUI_OutOfMovePopupHandler;

class FailureOutOfMoveTest : public FailureFixture {
protected:
    // The moves used up and a car tapped: the popup in and the level paused.
    void RunOutOfMoves(const std::string& car) {
        Gameplay().CurrentMoves = 0;
        Tap(Actor(car));
        s.RunSeconds(kPopIn);
        ASSERT_TRUE(Shown(kPopup));
    }
    bool MusicPlays() {
        AudioController* audio = AudioController::Instance();
        return audio->pMusic && audio->pMusic->IsPlaying() && audio->pMusic->Volume() > 0.0f;
    }
};

}  // namespace

TEST_F(FailureOutOfMoveTest, FiveMovesOnAFiveMoveMapThenATapBringsThePopupAndAVideoGivesTwenty) {
    Play(2);  // one map of 5 moves; this car bumps and backs up every time
    ASSERT_EQ(Gameplay().CurrentMoves, 5);
    ObjectCarBehaviour& blocked = Actor("Car(-2, -4, 0)");
    for (int i = 0; i < 5; ++i) {
        Tap(blocked);
        s.RunSeconds(3.0f);
    }
    ASSERT_EQ(Gameplay().CurrentMoves, 0);
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_TRUE(MusicPlays());

    Tap(blocked);
    s.RunSeconds(kPopIn);
    ASSERT_TRUE(Shown(kPopup));
    EXPECT_EQ(Gameplay().Status, GameStatus::Pause);
    EXPECT_EQ(Sounds("gameover"), 1);
    EXPECT_TRUE(Sent("out_of_move_level_2_0"));
    EXPECT_FALSE(MusicPlays()) << "the music is off while the popup is up";
    s.RunSeconds(1.0f);
    EXPECT_EQ(Gameplay().CurrentMoves, 0) << "the tap did not drive";

    ASSERT_TRUE(Click(kAddMove));
    EXPECT_EQ(ads, std::vector<std::string>{"reward gameplay_addmove"});
    EXPECT_EQ(Gameplay().CurrentMoves, 20);
    EXPECT_EQ(Gameplay().Status, GameStatus::Play);
    EXPECT_TRUE(Sent("ads_for_add_move_level_2_0"));
    s.RunSeconds(kPopIn);
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_TRUE(MusicPlays());
    // Play goes on: the next tap drives and spends a move.
    Tap(blocked);
    s.RunSeconds(0.5f);
    EXPECT_EQ(Gameplay().CurrentMoves, 19);
}

TEST_F(FailureOutOfMoveTest, AFailedVideoLeavesThePopupTheMovesAndThePause) {
    rewardSucceeds = false;
    Play(2);
    RunOutOfMoves("Car(-2, -4, 0)");
    ASSERT_TRUE(Click(kAddMove));
    EXPECT_EQ(ads, std::vector<std::string>{"reward gameplay_addmove"});
    s.RunSeconds(1.0f);
    EXPECT_TRUE(Shown(kPopup));
    EXPECT_EQ(Gameplay().CurrentMoves, 0);
    EXPECT_EQ(Gameplay().Status, GameStatus::Pause);
    EXPECT_FALSE(Sent("ads_for_add_move_level_2_0"));
    // The player may try again.
    rewardSucceeds = true;
    ASSERT_TRUE(Click(kAddMove));
    EXPECT_EQ(Gameplay().CurrentMoves, 20);
}

TEST_F(FailureOutOfMoveTest, WithAdsSwitchedOffTheMovesComeWithoutAVideo) {
    Engine::PlayerPrefs::SetInt(Corvane::Services::AdsManager::kEnableAdsKey, 0);
    rewardSucceeds = false;  // the network is never asked
    Play(2);
    RunOutOfMoves("Car(-2, -4, 0)");
    ASSERT_TRUE(Click(kAddMove));
    EXPECT_TRUE(ads.empty());
    EXPECT_EQ(Gameplay().CurrentMoves, 20);
    EXPECT_EQ(Gameplay().Status, GameStatus::Play);
    Engine::PlayerPrefs::SetInt(Corvane::Services::AdsManager::kEnableAdsKey, 1);
}

TEST_F(FailureOutOfMoveTest, RestartBuildsTheLevelAgainFromItsFirstMap) {
    Play(5, 1);  // the second of three maps, 5 moves
    ASSERT_EQ(Gameplay().SubLevelGameplay, 1);
    PuzzleCarManager* before = s.Session().Board();
    s.User().PlusMoneyLevel(30);
    RunOutOfMoves("Car(-2, 5, 0)");
    ASSERT_TRUE(Click(kReplay));
    EXPECT_TRUE(ads.empty()) << "below level 10 no interstitial";
    EXPECT_TRUE(Sent("use_replay_lose_level_5_1"));
    EXPECT_EQ(s.User().GetMoneyLevel(), 0);
    ASSERT_TRUE(s.Session().platform().RunUntil([&] { return Playing(); }, 10.0f));
    s.RunSeconds(kPopIn);
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_NE(s.Session().Board(), before);
    EXPECT_EQ(Gameplay().SubLevelGameplay, 0);
    EXPECT_EQ(s.User().GetSubLevelByUserData(), 0);
    EXPECT_EQ(Gameplay().listMapContain.size(), 3u) << "every map built afresh";
    EXPECT_EQ(Gameplay().CurrentMoves, 4);  // the first map's budget
}

TEST_F(FailureOutOfMoveTest, AMapThatEndsWhileThePopupComesInStaysEnded) {
    Play(2);
    Gameplay().CurrentMoves = 0;
    Tap(Actor("Car(-2, -4, 0)"));
    Gameplay().SetEndGame(false);  // as if the map were lost during the pop-in
    s.RunSeconds(kPopIn);
    ASSERT_TRUE(Shown(kPopup));
    EXPECT_EQ(Gameplay().Status, GameStatus::End);
    s.Screens().HideGUI(kPopup);
    EXPECT_EQ(Gameplay().Status, GameStatus::End) << "hiding lifts only its own pause";
}

struct RestartCase {
    int level;
    bool adsDue;
    bool interstitialCloses;
    bool expectInterstitial;
};

class FailureRestartAdTest : public FailureOutOfMoveTest,
                             public ::testing::WithParamInterface<RestartCase> {};

TEST_P(FailureRestartAdTest, AnInterstitialComesFirstOnlyFromLevelTenWhenDue) {
    const RestartCase c = GetParam();
    interstitialCloses = c.interstitialCloses;
    Play(c.level);
    Gameplay().CurrentMoves = 0;
    Gameplay().SetMoveOut();  // the level play manager's own way in
    s.RunSeconds(kPopIn);
    ASSERT_TRUE(Shown(kPopup));
    AdsDue(c.adsDue);
    ASSERT_TRUE(Click(kReplay));
    const std::vector<std::string> expected =
        c.expectInterstitial ? std::vector<std::string>{"interstitial restart_level"}
                             : std::vector<std::string>{};
    EXPECT_EQ(ads, expected);
    // Whatever the interstitial did, the level starts again.
    ASSERT_TRUE(s.Session().platform().RunUntil([&] { return Playing(); }, 10.0f));
    EXPECT_EQ(Gameplay().CurrentMoves, Gameplay().TotalMoves);
    EXPECT_EQ(Gameplay().LevelGameplay, c.level);
}

INSTANTIATE_TEST_SUITE_P(Levels, FailureRestartAdTest,
                         ::testing::Values(RestartCase{9, true, true, false},
                                           RestartCase{10, true, true, true},
                                           RestartCase{10, true, false, true},
                                           RestartCase{10, false, true, false}));
