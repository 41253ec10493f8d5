// The pedestrian-hit screen on the first pedestrian level: a watched revive video backs the
// vehicle up and sets the pedestrian walking with the move still spent; a failed one changes
// nothing; declining brings retry and restart, retry free or for a video by the player's level.
#include "FailureFixture.h"
#include "engine/Core/Transform.h"
#include "engine/Visual/VisualStateSwitcher.h"
#include "framework/GUI/GUIName.h"
#include "game/Cars/Common/AnchorBehaviour.h"
#include "game/Cars/Common/BehaviourMovement.h"
#include "game/Cars/Pedestrian/PedestrianBehaviour.h"
#include "game/GUI/Popups/Failure/HitPerdestrianScreen.h"
#include "game/Managers/GameService.h"
#include "game/UserData/UserDataService.h"

using Corvane::GUI::GUIName;

namespace {

constexpr int kScreen = GUIName::GUI_HitPerdestrianScreenHandler;
constexpr const char* kPanel = "GUIRoot/HitPerdestrianScreen/Panel/";
// Changing this level means changing more than the number. The tests spell it out in event names
// such as "ads_revive_level_12_0" (level 12, map 0), and RunOver relies on this map's actor names
// and on a crossing position measured on it.
constexpr int kLevel = 12;  // one map, one pedestrian crossing a column of cars

// Each test starts from RunOver, which fills the three pointers and positions below and leaves the
// screen up with one move spent. Flags such as rewardSucceeds are read when an ad is shown, so a
// test may set them before or after RunOver.
class FailureHitPerdestrianTest : public FailureFixture {
protected:
    // The car down the pedestrian's crossing, tapped so that it arrives while the pedestrian is
    // on the crossing; then the screen has come in.
    void RunOver() {
        Play(kLevel);
        // The reference cast throws if the actor of that name is no pedestrian, so the pointer is
        // never null after this line.
        pedestrian = &dynamic_cast<PedestrianBehaviour&>(Actor("Prefabs/Actors/Pedestrian"));
        car = &Actor("Car(-2, 3, 0)");
        // Taken before the tap, as the place a revived car has to come back to.
        start = Front(*car);
        // The pedestrian walks towards greater x. The car needs time to come down its column, so
        // the tap waits for x = -1.6: too early or too late and the two would not meet.
        ASSERT_TRUE(s.Session().platform().RunUntil([&] { return Walked() >= -1.6f; }, 10.0f));
        Tap(*car);
        ASSERT_TRUE(s.Session().platform().RunUntil([&] { return pedestrian->isFinish; }, 3.0f));
        s.RunSeconds(0.5f + 0.4f);  // the screen waits half a second, then pops in
        ASSERT_TRUE(Shown(kScreen));
        // The tap that caused the accident has cost exactly one move, which is what the revive
        // test later expects to stay spent.
        ASSERT_EQ(Gameplay().CurrentMoves, Gameplay().TotalMoves - 1);
    }
    // This is the world x of the first anchor, a place on the map and not a distance covered.
    float Walked() { return pedestrian->Movement->ListAnchors[0]->transform().Position().x; }
    // Start and end are both measured at the same anchor, so their difference is how far the car
    // is from where it stood.
    static Engine::Vector3 Front(ObjectCarBehaviour& actor) {
        return actor.Movement->ListAnchors[0]->transform().Position();
    }
    HitPerdestrianScreen& Screen() { return *s.Screens().GetGUI<HitPerdestrianScreen>(kScreen); }
    // Runs until the retry buttons have grown in. A test that looks at the state in between clicks
    // BtnReject itself.
    void Decline() {
        ASSERT_TRUE(Click(std::string(kPanel) + "ReviveGroup/BtnReject"));
        s.RunSeconds(HitPerdestrianScreen::kGrowSeconds);
    }
    // A fresh board of the level, every map built again.
    void ExpectReloaded(const PuzzleCarManager* before) {
        ASSERT_TRUE(s.Session().platform().RunUntil([&] { return Playing(); }, 10.0f));
        // The old board serves only as an address to compare with, since the reload may have
        // destroyed it.
        EXPECT_NE(s.Session().Board(), before);
        // A full budget tells a reload from a revive, which would still be at TotalMoves - 1.
        EXPECT_EQ(Gameplay().CurrentMoves, Gameplay().TotalMoves);
        EXPECT_EQ(Gameplay().LevelGameplay, kLevel);
        EXPECT_FALSE(Shown(kScreen));
    }

    // These point into the board that RunOver loaded, so they must not be used once the level has
    // been reloaded.
    PedestrianBehaviour* pedestrian = nullptr;
    ObjectCarBehaviour* car = nullptr;
    Engine::Vector3 start;
};

}  // namespace

TEST_F(FailureHitPerdestrianTest, AWatchedReviveBacksTheCarUpAndTheMoveStaysSpent) {
    RunOver();
    EXPECT_EQ(Screen().stateBtn->CurrentState(), HitPerdestrianScreen::kReviveOffer);
    EXPECT_EQ(Sounds("gameover"), 1);
    // Read after the hit, so the spent move is already taken off and the revive must neither
    // refund it nor take another.
    const int moves = Gameplay().CurrentMoves;
    ASSERT_TRUE(Click(std::string(kPanel) + "ReviveGroup/BtnRevice"));
    EXPECT_EQ(ads, std::vector<std::string>{"reward gameplay_revive"});
    EXPECT_TRUE(Sent("ads_revive_level_12_0"));
    ASSERT_TRUE(s.Session().platform().RunUntil(
        [&] { return !pedestrian->isFinish && pedestrian->Movement->isMove; }, 3.0f))
        << "the pedestrian walks again";
    // The ad answers within the click, but backing up takes frames, so the position is compared
    // only when the car has stopped.
    ASSERT_TRUE(s.Session().platform().RunUntil([&] { return !car->Movement->isMove; }, 5.0f));
    EXPECT_NEAR((Front(*car) - start).Magnitude(), 0.0f, 0.01f) << "back on its start";
    EXPECT_EQ(Gameplay().CurrentMoves, moves);
    EXPECT_FALSE(Shown(kScreen));
    EXPECT_EQ(Gameplay().Status, GameStatus::Play);
}

TEST_F(FailureHitPerdestrianTest, AFailedReviveVideoLeavesEverythingAsItWas) {
    rewardSucceeds = false;
    RunOver();
    ASSERT_TRUE(Click(std::string(kPanel) + "ReviveGroup/BtnRevice"));
    // Time enough for a revive started by mistake to show itself in the pedestrian or the car.
    s.RunSeconds(2.0f);
    EXPECT_TRUE(Shown(kScreen));
    EXPECT_TRUE(pedestrian->isFinish);
    EXPECT_FALSE(car->Movement->isMove) << "the car stays halted";
    EXPECT_FALSE(Sent("ads_revive_level_12_0"));
}

TEST_F(FailureHitPerdestrianTest, DecliningBringsRetryForAVideoAboveTheRemoteLevel) {
    RunOver();
    PuzzleCarManager* before = s.Session().Board();
    ASSERT_TRUE(Click(std::string(kPanel) + "ReviveGroup/BtnReject"));
    HitPerdestrianScreen& screen = Screen();
    EXPECT_FALSE(screen.btnGroupOpt1->ActiveSelf());
    EXPECT_TRUE(screen.btnGroupOpt2->ActiveSelf());
    // The groups swap within the click, while the size and the state follow later: the new group
    // starts small and the state stays on the revive offer until the growth ends.
    EXPECT_LT(screen.btnGroupOpt2->transform().LocalScale().x, 0.5f) << "growing in";
    EXPECT_EQ(screen.stateBtn->CurrentState(), HitPerdestrianScreen::kReviveOffer);
    s.RunSeconds(HitPerdestrianScreen::kGrowSeconds);
    EXPECT_FLOAT_EQ(screen.btnGroupOpt2->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(screen.stateBtn->CurrentState(), HitPerdestrianScreen::kLostChoice);
    ASSERT_TRUE(screen.isAdsForRechanlenge) << "level 12 is above the default 5";
    EXPECT_EQ(screen.btnRechalengeState->CurrentState(), 1);
    EXPECT_TRUE(pedestrian->isFinish) << "declined: it stays down";

    rewardSucceeds = false;  // a failed video: still the choice
    ASSERT_TRUE(Click(std::string(kPanel) + "RetryGroup/BtnReChallenge"));
    EXPECT_TRUE(Shown(kScreen));
    rewardSucceeds = true;
    ASSERT_TRUE(Click(std::string(kPanel) + "RetryGroup/BtnReChallenge"));
    // Requests are logged whether or not the reward comes, so the failed video and the watched one
    // both appear.
    EXPECT_EQ(ads, (std::vector<std::string>{"reward gameplay_rechallenge",
                                             "reward gameplay_rechallenge"}));
    EXPECT_TRUE(Sent("ads_rechallenge_level_12_0"));
    ExpectReloaded(before);
}

TEST_F(FailureHitPerdestrianTest, RetryIsFreeAtALevelNotAboveTheRemoteLevel) {
    // The comparison is strict: with the limit at 12, level 12 is not above it and the retry is
    // free, while the default of 5 makes it cost a video.
    s.Session().Service().FirebaseRemoteConfig.MinLevelShowRewardAdsRechallenge = kLevel;
    RunOver();
    PuzzleCarManager* before = s.Session().Board();
    Decline();
    EXPECT_FALSE(Screen().isAdsForRechanlenge);
    EXPECT_EQ(Screen().btnRechalengeState->CurrentState(), 0);
    ASSERT_TRUE(Click(std::string(kPanel) + "RetryGroup/BtnReChallenge"));
    EXPECT_TRUE(ads.empty());
    ExpectReloaded(before);
    // Asks the new board for its pedestrian, because the fixture's pointer still belongs to the
    // old one.
    EXPECT_FALSE(s.Session().Board()->ListPedestrians.front()->isFinish);
}

TEST_F(FailureHitPerdestrianTest, RestartComesAfterADueInterstitialAndStartsTheLevelOver) {
    RunOver();
    PuzzleCarManager* before = s.Session().Board();
    Decline();
    // Must come before the click, which decides on the spot whether an interstitial is due. Level
    // 12 also lies past level 10, where restart begins to show them.
    AdsDue(true);
    interstitialCloses = false;  // an interstitial that could not be shown still restarts
    ASSERT_TRUE(Click(std::string(kPanel) + "RetryGroup/BtnReStart"));
    EXPECT_EQ(ads, std::vector<std::string>{"interstitial restart_level"});
    EXPECT_TRUE(Sent("use_replay_lose_level_12_0"));
    ExpectReloaded(before);
    EXPECT_EQ(s.User().GetSubLevelByUserData(), 0);
}
