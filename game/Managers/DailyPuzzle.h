// The daily puzzle's map: made on the device from the calendar date alone, so every player
// gets the same map on the same day with or without a network, and offered only once the board
// model builds it and the solver wins it within its move budget.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/Managers/CalendarClock.h"
#include "game/Scriptables/LevelMapConfig.h"

struct DailyMap {
    CalendarClock::Date date;
    std::string mapText;    // Tiled JSON
    LevelMapConfig config;  // a level of this one map, camera framed for it
    int par = 0;            // the solver's fewest moves
    int theme = 0;          // of MapThemes, from the date
};

class DailyPuzzle {
public:
    // Coins of the day's first win; later wins that day pay nothing.
    static constexpr int kCoinReward = 50;
    static constexpr const char* kMapIdPrefix = "Daily-";

    // From the day alone: never the time of day, the device or the session seed.
    static std::uint32_t Seed(const CalendarClock::Date& date);

    // The date's map; none, with the reason, when no map drawn for it passes the checks.
    static std::optional<DailyMap> Make(const CalendarClock::Date& date, std::string& error);

    // A drawn map made ready to offer for the date: it must build on the board model, hold no
    // rescue (the daily runs no timer), pass the map validator and be won by the solver within
    // moves.
    static std::optional<DailyMap> Offer(const CalendarClock::Date& date, std::string mapText,
                                         int moves, std::string& error);
};
