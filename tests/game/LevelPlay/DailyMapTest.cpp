// The daily puzzle's map: one map per calendar date, the same on every run and for every
// player, each day of the week proven winnable before it is offered; what is refused; the
// calendar date's text; the camera that frames a map without a catalogue row; the city theme
// of a level.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Core/Random.h"
#include "framework/GameData/FileUtilities.h"
#include "game/Board/BoardState.h"
#include "game/Board/Solver.h"
#include "game/Managers/DailyPuzzle.h"
#include "game/Managers/MapFraming.h"
#include "game/Prefabs/MapThemes.h"
#include "game/Prefabs/Palette.h"
#include "support/Fixtures.h"

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

namespace {

CalendarClock::Date Date(int y, unsigned m, unsigned d) {
    return CalendarClock::Date{year{y}, month{m}, day{d}};
}

// A fixture that cannot be read comes back as an empty string instead of stopping the test, so a
// missing file shows up as a mismatch in the test that asked for it.
std::string Fixture(const std::string& name) {
    return Corvane::Utils::FileUtilities::ReadText(Engine::Testing::FixturesDir() / "maps" / name)
        .value_or("");
}

}  // namespace

// Seven consecutive dates meet each weekday once. The map is built and solved again here from the
// text and move budget it carries, so its stated par is checked against a fresh search and not
// taken on its word.
TEST(DailyMapTest, EachDayOfTheWeekHasItsOwnMapTheSolverWinsWithinTheBudget) {
    std::set<std::string> maps;
    // Monday 21 December 2026 to Sunday 27 December: every day's recipe of the week.
    for (unsigned d = 21; d <= 27; ++d) {
        const CalendarClock::Date date = Date(2026, 12, d);
        SCOPED_TRACE(CalendarClock::Text(date));
        std::string error;
        std::optional<DailyMap> daily = DailyPuzzle::Make(date, error);
        // The lines below dereference the result, so a refused date has to end the test here, with
        // its reason printed.
        ASSERT_TRUE(daily) << error;
        EXPECT_EQ(daily->config.MapId, "Daily-" + CalendarClock::Text(date));
        EXPECT_TRUE(daily->config.IsEnd);
        EXPECT_EQ(daily->config.MoneyPerCar, 0.0f);

        Board::BuildResult built = Board::BuildState(daily->mapText, daily->config.TotalMoveSteps);
        ASSERT_TRUE(built.state);
        Board::SolveResult solved = Board::Solve(*built.state);
        EXPECT_EQ(solved.verdict, Board::Verdict::Winnable);
        EXPECT_TRUE(solved.withinBudget);
        EXPECT_EQ(solved.par, daily->par);
        // insert reports false in second when the text is already in the set, so two days with the
        // same board fail on the later one.
        EXPECT_TRUE(maps.insert(daily->mapText).second) << "the same map as an earlier day";
    }
}

TEST(DailyMapTest, ADateGivesTheSameMapWhateverTheSessionSeed) {
    const CalendarClock::Date date = Date(2027, 3, 1);
    std::string error;
    // The shared generator starts from 1 for the first map and from 987654 for the second. Should
    // the map depend on the session's random state, the texts, budgets or themes below could
    // differ.
    Engine::Random::InitState(1);
    std::optional<DailyMap> first = DailyPuzzle::Make(date, error);
    Engine::Random::InitState(987654);
    std::optional<DailyMap> second = DailyPuzzle::Make(date, error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_EQ(first->mapText, second->mapText);
    EXPECT_EQ(first->config.TotalMoveSteps, second->config.TotalMoveSteps);
    EXPECT_EQ(first->theme, second->theme);
    EXPECT_EQ(DailyPuzzle::Seed(date), DailyPuzzle::Seed(Date(2027, 3, 1)));
    // The next calendar day must give another seed, while two equal dates built separately share
    // one.
    EXPECT_NE(DailyPuzzle::Seed(date), DailyPuzzle::Seed(Date(2027, 3, 2)));
}

// The first and third cases use the same board with 10 moves and with 1, so the budget alone
// decides between offering and refusing it.
TEST(DailyMapTest, OnlyAMapTheValidatorPassesWithoutARescueIsOffered) {
    struct Case {
        const char* name;
        const char* map;
        int moves;
        const char* reason;  // empty: offered
    };
    const Case cases[] = {
        {"a winnable map", "hint_board.json", 10, ""},
        {"text that is no map", "not_json.json", 10, "does not build"},
        {"too few moves", "hint_board.json", 1, "budget-below-par"},
        {"a rescue", "rescue_board.json", 30, "rescue"},
        {"a code the map format does not know", "wrong_layer_code.json", 30, "unknown-code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::optional<DailyMap> daily =
            DailyPuzzle::Offer(Date(2026, 12, 26), Fixture(c.map), c.moves, error);
        EXPECT_EQ(daily.has_value(), std::string(c.reason).empty());
        // An empty reason is found at position 0 of any string, so the offered case passes this
        // check whatever error holds. For refused maps the reason must be part of the error text.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(CalendarClockTest, DatesAreWrittenAndReadAsYearMonthDay) {
    EXPECT_EQ(CalendarClock::Text(Date(2026, 3, 7)), "2026-03-07");
    struct Case {
        const char* text;
        bool valid;
    };
    // Parsing is strict about form and calendar alike: 29 February passes in 2024, a leap year,
    // and fails in 2026. A one-digit day, slashes, a trailing character and a leading minus are
    // refused as well.
    const Case cases[] = {{"2026-12-26", true},  {"2024-02-29", true},   {"2026-02-29", false},
                          {"2026-13-01", false}, {"2026-12-1", false},   {"26-12-2026", false},
                          {"2026/12/26", false}, {"2026-12-26x", false}, {"", false},
                          {"-001-01-01", false}};
    for (const Case& c : cases) {
        std::optional<CalendarClock::Date> date = CalendarClock::Parse(c.text);
        EXPECT_EQ(date.has_value(), c.valid) << c.text;
        if (date) EXPECT_EQ(CalendarClock::Text(*date), c.text);
    }
    // The function given here takes over as the source of Today, which lets a test choose the
    // current date.
    CalendarClock::Set([] { return Date(2030, 1, 2); });
    EXPECT_EQ(CalendarClock::Text(CalendarClock::Today()), "2030-01-02");
    CalendarClock::Set({});
    // After an empty function is set, Today must still give a valid calendar date. Which date it
    // is stays unchecked.
    EXPECT_TRUE(CalendarClock::Today().ok());
}

TEST(MapFramingTest, FramesAMapTheWayTheCataloguesRowsDo) {
    // Level 1's 7 x 11 map: CameraPos 5,15,-145 in tenths of a cell, field of view 60.
    LevelMapConfig config;
    MapFraming::Frame(config, 7, 11);
    EXPECT_EQ(config.CameraFoV, 60.0f);
    // The catalogue's 5 and 15 are tenths, hence 0.5 and 1.5. Both sides are odd here; with the
    // even sides further down each coordinate comes out half a cell lower, at 0 and 1.
    EXPECT_FLOAT_EQ(config.CameraPos[0], 0.5f);
    EXPECT_FLOAT_EQ(config.CameraPos[1], 1.5f);
    // The distance is compared within 0.05, looser than the two centre coordinates.
    EXPECT_NEAR(config.CameraPos[2], -14.5f, 0.05f);
    MapFraming::Frame(config, 12, 20);  // even sides: the middle is on a cell corner
    EXPECT_FLOAT_EQ(config.CameraPos[0], 0.0f);
    EXPECT_FLOAT_EQ(config.CameraPos[1], 1.0f);
}

// The expected index is (level - 1) / 50 modulo the number of themes, and 0 for levels below 1.
// Level 100 gives 99 / 50 = 1, level 101 gives 100 / 50 = 2.
TEST(MapThemesTest, TheThemeChangesEveryFiftyLevelsAndComesRound) {
    const int count = MapThemes::Count();
    // Levels 101 and 150 expect index 2, which exists only with three themes or more; with two
    // they would wrap to 0.
    ASSERT_GE(count, 3);
    const std::pair<int, int> cases[] = {{-3, 0},
                                         {0, 0},
                                         {1, 0},
                                         {50, 0},
                                         {51, 1},
                                         {100, 1},
                                         {101, 2},
                                         {150, 2},
                                         {1000, (999 / 50) % count},
                                         {50 * count + 1, 0}};
    for (auto [level, theme] : cases)
        EXPECT_EQ(MapThemes::ForLevel(level), theme) << "level " << level;
    // Theme 0 leaves the prefab path as it is, and theme 1 appends a slash and the theme's name.
    EXPECT_EQ(MapThemes::Variant("Prefabs/Maps/mapGenerate", 0), "Prefabs/Maps/mapGenerate");
    EXPECT_EQ(MapThemes::Variant("Prefabs/Maps/mapGenerate", 1),
              std::string("Prefabs/Maps/mapGenerate/") + MapThemes::Get(1).name);
}
