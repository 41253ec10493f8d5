// The player's calendar date: the local date on the device's clock, which the daily puzzle is
// keyed on. Real time on purpose (the game clock stops while paused and starts at 0 each run);
// tests and scripts set the date.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CalendarClock {
public:
    using Date = std::chrono::year_month_day;

    static Date Today();
    // Replaces the device's clock; an empty function goes back to it.
    static void Set(std::function<Date()> today);

    // "2026-12-26".
    static std::string Text(const Date& date);
    // Reads Text's form back; none unless it is exactly that form and a real day.
    static std::optional<Date> Parse(std::string_view text);
};
