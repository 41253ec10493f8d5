// The daily puzzle from the home screen: today's generated map played to a win through real
// taps, its reward paid once a day and shown with the daily reward popup, losses replayed, the
// player's own level left where it was, a day without a map, and the city theme of a level.
#include <gtest/gtest.h>

#include "ScreenSession.h"
#include "app/AutoplayPlayer.h"
#include "engine/UI/Text.h"
#include "engine/Visual/AnimationPlayer.h"
#include "framework/GUI/GUIName.h"
#include "framework/GameData/FileUtilities.h"
#include "game/GUI/GameplayUIManager.h"
#include "game/GUI/Home/HomeScreen.h"
#include "game/GUI/Popups/Small/DailyRewardPopup.h"
#include "game/Managers/DailyPuzzleManager.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/GameService.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/PuzzleCarManager.h"
#include "game/Prefabs/MapThemes.h"

using Corvane::GUI::GUIName;
using Engine::Testing::ScreenSession;

namespace {

CalendarClock::Date Day(unsigned d) {
    return CalendarClock::Date{std::chrono::year{2026}, std::chrono::month{12},
                               std::chrono::day{d}};
}

class DailyPuzzleTest : public ::testing::Test {
protected:
    DailyPuzzleTest() {
        SetToday(Day(21));  // a Monday: the week's smallest city
        // The first level of two maps, so the player can stand on its second map.
        const auto& levels = GameConfigManager::Instance()->GetLevelConfig().LevelConfigs;
        for (const LevelConfig& level : levels) {
            if (level.LevelMapConfigs.size() < 2) continue;
            twoMapLevel = level.Level;
            break;
        }
        s.Session().SetLevel(twoMapLevel);
        s.Screens().ShowGUI(GUIName::GUI_HomeScreenHandler);
        s.Run(5);
    }
    ~DailyPuzzleTest() override { CalendarClock::Set({}); }

    void SetToday(CalendarClock::Date date) {
        CalendarClock::Set([date] { return date; });
    }
    DailyPuzzleManager& Daily() { return *DailyPuzzleManager::Instance(); }
    GameplayManager& Play() { return s.Session().Gameplay(); }
    // A small fixture map instead of the generated one, for flows that play it many times.
    void UseFixtureMap() {
        Daily().maker = [](const CalendarClock::Date& date, std::string& error) {
            std::string text = Corvane::Utils::FileUtilities::ReadText(
                                   Engine::Testing::FixturesDir() / "maps" / "hint_board.json")
                                   .value_or("");
            return DailyPuzzle::Offer(date, text, 10, error);
        };
    }
    // The daily's board is in play and the loading cover has gone.
    bool Playing() {
        return s.Session().platform().RunUntil(
            [&] {
                return Play().Status == GameStatus::Play && Play().PlayingExtraMap() &&
                       !s.Screens().IsShowed(GUIName::GUI_LoadingScreenVer2Handler);
            },
            30.0f);
    }
    bool StartFromHome() { return s.Click("GUIRoot/HomeScreen/BtnDaily") && Playing(); }
    bool Won() {
        AutoplayPlayer player(s.Session());
        return player.PlayMap().won;
    }
    bool Shown(int gui, float seconds = 10.0f) {
        return s.Session().platform().RunUntil([&] { return s.Screens().IsShowed(gui); }, seconds);
    }
    bool SolvedMark() {
        auto* home = s.Screens().GetGUI<HomeScreen>(GUIName::GUI_HomeScreenHandler);
        return home && home->dailySolved->ActiveSelf();
    }

    ScreenSession s;
    int twoMapLevel = 1;
};

}  // namespace

TEST_F(DailyPuzzleTest, TodaysMapIsWonThroughRealTapsAndPaysWithThePopup) {
    const int coins = s.Coins();
    EXPECT_FALSE(SolvedMark());
    ASSERT_TRUE(StartFromHome());
    const DailyMap* today = Daily().TodaysMap();
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(Play().CurrentMap()->MapId, "Daily-2026-12-21");
    EXPECT_EQ(Play().CurrentMoves, today->config.TotalMoveSteps);
    EXPECT_EQ(Play().GoPuzzle->Name(),
              MapThemes::MapTemplate(today->config.AssetPrefab, today->theme));
    EXPECT_EQ(GameplayUIManager::Instance()->TxtLevel->text, DailyPuzzleManager::kTitle);

    const int cars = Play().Puzzle->GetCarInMap();
    AutoplayPlayer player(s.Session());
    const MapOutcome outcome = player.PlayMap();
    ASSERT_TRUE(outcome.won) << outcome.error;
    EXPECT_GE(outcome.taps, cars);
    EXPECT_LE(outcome.moves, today->config.TotalMoveSteps);
    ASSERT_TRUE(Shown(GUIName::GUI_DailyRewardPopupHandler));
    EXPECT_TRUE(s.Screens().IsShowed(GUIName::GUI_HomeScreenHandler));
    EXPECT_EQ(s.Coins(), coins + DailyPuzzle::kCoinReward);  // credited and stored at once
    EXPECT_TRUE(s.User().Record()->DailyPuzzle.IsWon("2026-12-21"));
    EXPECT_EQ(s.User().Record()->DailyPuzzle.Find("2026-12-21")->Plays, 1);
    // The player's own level did not move, and paid no map coins.
    EXPECT_EQ(s.User().GetLevelByUserData(), twoMapLevel);
    EXPECT_EQ(s.User().GetSubLevelByUserData(), 0);
    EXPECT_EQ(s.User().GetMoneyLevel(), 0);
    EXPECT_FALSE(Play().PlayingExtraMap());
    EXPECT_TRUE(SolvedMark());

    auto* popup = s.Screens().GetGUI<DailyRewardPopup>(GUIName::GUI_DailyRewardPopupHandler);
    EXPECT_EQ(popup->TxtAmount->text, "x" + std::to_string(DailyPuzzle::kCoinReward));
    ASSERT_TRUE(s.Session().platform().RunUntil([&] { return popup->canTap; }, 5.0f));
    ASSERT_TRUE(s.Click("GUIRoot/DailyRewardPopup"));
    EXPECT_TRUE(s.Session().platform().RunUntil(
        [&] { return !s.Screens().IsShowed(GUIName::GUI_DailyRewardPopupHandler); }, 5.0f));
}

TEST_F(DailyPuzzleTest, OnlyTheFirstWinOfADayPays) {
    UseFixtureMap();
    const int coins = s.Coins();
    struct Round {
        unsigned day;
        int paid;
    };
    const Round rounds[] = {
        {21, DailyPuzzle::kCoinReward}, {21, 0}, {22, DailyPuzzle::kCoinReward}};
    int expected = coins;
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.day);
        SetToday(Day(round.day));
        ASSERT_TRUE(StartFromHome());
        ASSERT_TRUE(Won());
        // A paid day shows its reward; a day already paid says so.
        const int popup =
            round.paid ? GUIName::GUI_DailyRewardPopupHandler : GUIName::GUI_MessagePopupHandler;
        ASSERT_TRUE(Shown(popup));
        expected += round.paid;
        EXPECT_EQ(s.Coins(), expected);
        s.Screens().HideGUI(popup);
        s.RunSeconds(1.0f);
    }
    const DailyPuzzleRecord& days = s.User().Record()->DailyPuzzle;
    EXPECT_EQ(days.DaysWon, 2);
    EXPECT_EQ(days.Find("2026-12-21")->Plays, 2);
}

TEST_F(DailyPuzzleTest, ALostDailyIsPlayedAgainAndTheLevelsPlaceComesBack) {
    UseFixtureMap();
    s.User().Record()->SubLevel = 1;
    s.User().PlusMoneyLevel(30);  // coins of the level's first map, not yet paid
    ASSERT_TRUE(StartFromHome());
    EXPECT_EQ(s.User().GetSubLevelByUserData(), 0);  // the daily is a level of its own
    // No skip offer slides in: skipping would advance the player's own level.
    s.RunSeconds(GameplayManager::kSkipButtonSeconds + 1.0f);
    auto* skip = GameplayUIManager::Instance()->btnSkip->GetComponent<Engine::AnimationPlayer>();
    ASSERT_NE(skip, nullptr);
    EXPECT_NE(skip->CurrentState(), "SkipButtonIn");

    Play().SetEndGame(false);
    ASSERT_TRUE(Shown(GUIName::GUI_ResultScreenHandler));
    // Restarting "the level" from the lost screen clears the record's level coins and map...
    ASSERT_TRUE(s.Click("GUIRoot/ResultScreen/Panel/LoseGroup/BtnReStart"));
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Play().CurrentMap()->MapId, "Daily-2026-12-21");  // ...and plays the daily again

    s.RunSeconds(1.0f);  // the loading cover goes
    GameService::Instance()->Home();
    ASSERT_TRUE(Shown(GUIName::GUI_HomeScreenHandler));
    EXPECT_FALSE(Play().PlayingExtraMap());
    EXPECT_EQ(s.User().GetSubLevelByUserData(), 1);
    EXPECT_EQ(s.User().GetMoneyLevel(), 30);
    EXPECT_FALSE(s.User().Record()->DailyPuzzle.IsWon("2026-12-21"));

    // The play button goes back to the player's level, on the map they were on.
    s.RunSeconds(1.0f);
    ASSERT_TRUE(s.Click("GUIRoot/HomeScreen/BtnPlay"));
    ASSERT_TRUE(s.Session().platform().RunUntil(
        [&] { return Play().Status == GameStatus::Play && Play().Puzzle; }, 30.0f));
    EXPECT_EQ(Play().LevelGameplay, twoMapLevel);
    EXPECT_EQ(Play().SubLevelGameplay, 1);
}

TEST_F(DailyPuzzleTest, ADayWithoutAMapSaysSoAndStaysHome) {
    Daily().maker = [](const CalendarClock::Date&, std::string& error) {
        error = "nothing drawn";
        return std::optional<DailyMap>{};
    };
    ASSERT_TRUE(s.Click("GUIRoot/HomeScreen/BtnDaily"));
    ASSERT_TRUE(Shown(GUIName::GUI_MessagePopupHandler));
    s.Run(30);
    EXPECT_TRUE(s.Screens().IsShowed(GUIName::GUI_HomeScreenHandler));
    EXPECT_FALSE(Play().PlayingExtraMap());
    EXPECT_EQ(Play().Puzzle, nullptr);
    EXPECT_EQ(Daily().Error(), "nothing drawn");
}

TEST(CityThemeTest, TheLevelBeingPlayedPicksItsTheme) {
    ScreenSession s;
    for (int level : {50, 51}) {
        s.Session().SetLevel(level);
        ASSERT_TRUE(s.Session().LoadCurrentLevel());
        const LevelMapConfig* map = s.Session().Gameplay().CurrentMap();
        EXPECT_EQ(s.Session().Gameplay().GoPuzzle->Name(),
                  MapThemes::Variant(map->AssetPrefab, level > 50 ? 1 : 0))
            << "level " << level;
    }
}
