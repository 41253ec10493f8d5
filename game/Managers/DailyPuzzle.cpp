// The daily map: the date's seed and recipe, the generator, and the checks before it is offered.
#include "game/Managers/DailyPuzzle.h"

#include <algorithm>
#include <array>

#include "game/Board/BoardState.h"
#include "game/Board/MapValidator.h"
#include "game/Board/Solver.h"
#include "game/Generator/MapGenerator.h"
#include "game/Managers/GameConfigManager.h"
#include "game/Managers/MapFraming.h"
#include "game/Prefabs/MapThemes.h"

namespace {

using Generator::StreetFamily;

int DayNumber(const CalendarClock::Date& date) {
    return static_cast<int>(std::chrono::sys_days{date}.time_since_epoch().count());
}

// The week climbs from a small easy city on Monday to a busy one on Sunday, each day with its
// own street family and kinds of actor.
Generator::MapRecipe RecipeFor(const CalendarClock::Date& date) {
    Generator::MapRecipe recipe;
    struct Day {
        int width, height;
        StreetFamily streets;
        int cars, bulldozers, containers, pedestrians, lights, pads;
    };
    static constexpr std::array<Day, 7> kWeek = {{
        {7, 11, StreetFamily::Grid, 6, 0, 0, 0, 0, 0},          // Monday
        {9, 13, StreetFamily::RingRoad, 8, 1, 0, 0, 0, 0},      // Tuesday
        {9, 15, StreetFamily::Avenue, 9, 0, 1, 1, 0, 0},        // Wednesday
        {11, 15, StreetFamily::DeadEnds, 10, 0, 0, 0, 2, 0},    // Thursday
        {11, 17, StreetFamily::Grid, 12, 1, 0, 1, 1, 0},        // Friday
        {13, 19, StreetFamily::UTurnLoops, 12, 0, 1, 0, 0, 1},  // Saturday
        {13, 19, StreetFamily::RingRoad, 14, 1, 0, 1, 2, 1},    // Sunday
    }};
    const Day& day = kWeek[std::chrono::weekday{std::chrono::sys_days{date}}.iso_encoding() - 1];
    recipe.width = day.width;
    recipe.height = day.height;
    recipe.streets = day.streets;
    recipe.cars = day.cars;
    recipe.bulldozers = day.bulldozers;
    recipe.containers = day.containers;
    recipe.pedestrians = day.pedestrians;
    recipe.lights = day.lights;
    recipe.helicopterPads = day.pads;
    recipe.slack = 4;
    return recipe;
}

// Seeds tried for one date, in order, before the day has no puzzle: every device tries the
// same ones, so they all end on the same map.
constexpr int kSeedsPerDay = 4;

}  // namespace

std::uint32_t DailyPuzzle::Seed(const CalendarClock::Date& date) {
    // SplitMix32-style mixing of the day number, so neighbouring days look unrelated.
    std::uint32_t x = static_cast<std::uint32_t>(DayNumber(date)) * 0x9E3779B9u + 0x7F4A7C15u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    return x ^ (x >> 16);
}

std::optional<DailyMap> DailyPuzzle::Make(const CalendarClock::Date& date, std::string& error) {
    const Generator::MapRecipe recipe = RecipeFor(date);
    for (int i = 0; i < kSeedsPerDay; ++i) {
        std::optional<Generator::GeneratedMap> drawn =
            Generator::Generate(recipe, Seed(date) + static_cast<std::uint32_t>(i));
        if (!drawn) {
            error = "no map of the day's size and actors could be drawn";
            continue;
        }
        if (auto offered = Offer(date, std::move(drawn->json), drawn->moveBudget, error))
            return offered;
    }
    error = "no daily puzzle for " + CalendarClock::Text(date) + ": " + error;
    return std::nullopt;
}

std::optional<DailyMap> DailyPuzzle::Offer(const CalendarClock::Date& date, std::string mapText,
                                           int moves, std::string& error) {
    Board::BuildResult built = Board::BuildState(mapText, moves);
    if (!built.state) {
        error = "the map does not build: " +
                (built.errors.empty() ? std::string("no reason given") : built.errors.front());
        return std::nullopt;
    }
    const Board::Layout& layout = *built.state->layout;
    const bool fireTruck = std::any_of(layout.vehicles.begin(), layout.vehicles.end(), [&](int id) {
        return layout.Actor(id).type == Board::ObjectType::FireTruck;
    });
    if (fireTruck || !layout.firePositions.empty()) {
        error = "the map is a rescue, and the daily puzzle runs no rescue timer";
        return std::nullopt;
    }
    // Every check `unjam validate` makes of a packaged map, the solver's among them.
    MapCheck check;
    check.name = kMapIdPrefix + CalendarClock::Text(date);
    check.budget = moves;
    const MapReport report = ValidateMap(mapText, check);
    for (const Finding& finding : report.findings) {
        if (!finding.error) continue;
        error = "the map validator refuses it (" + finding.code + "): " + finding.message;
        return std::nullopt;
    }
    if (!report.solve || report.solve->verdict != Board::Verdict::Winnable ||
        !report.solve->withinBudget) {
        error = "the solver does not win it within " + std::to_string(moves) + " moves (" +
                (report.solve ? Board::VerdictName(report.solve->verdict) : "not solved") + ")";
        return std::nullopt;
    }
    DailyMap daily;
    daily.date = date;
    daily.mapText = std::move(mapText);
    daily.par = report.solve->par;
    daily.theme = DayNumber(date) % MapThemes::Count();
    LevelMapConfig& config = daily.config;
    config.MapId = check.name;
    config.AssetPrefab = std::string(GameConfigManager::kGenericMapTemplate);
    config.TotalMoveSteps = moves;
    config.MoneyPerCar = 0.0f;  // the day's reward is its only pay
    config.IsEnd = true;
    MapFraming::Frame(config, layout.width, layout.height);
    return daily;
}
