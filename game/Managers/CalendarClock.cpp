// The device's local date, or the one a test or script has set.
#include "game/Managers/CalendarClock.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {

// Supplies the current date and its text form. Today asks the replaceable function first and reads
// the system clock in local time only when none is set. That function lives in a local static, so
// Set and Today share one slot that is built on first use. Text and Parse are inverses for
// four-digit years.
std::function<CalendarClock::Date()>& Override() {
    static std::function<CalendarClock::Date()> today;
    return today;
}

}  // namespace

CalendarClock::Date CalendarClock::Today() {
    if (Override()) return Override()();
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 become December 2026.
    return Date{std::chrono::year{parts.tm_year + 1900},
                std::chrono::month{static_cast<unsigned>(parts.tm_mon + 1)},
                std::chrono::day{static_cast<unsigned>(parts.tm_mday)}};
}

void CalendarClock::Set(std::function<Date()> today) {
    Override() = std::move(today);
}

std::string CalendarClock::Text(const Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<CalendarClock::Date> CalendarClock::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [text](size_t at, size_t length) -> std::optional<int> {
        int value = 0;
        const char* begin = text.data() + at;
        auto [end, error] = std::from_chars(begin, begin + length, value);
        // The whole field must be digits: "1a" stops after one character and is refused.
        if (error != std::errc{} || end != begin + length) return std::nullopt;
        return value;
    };
    std::optional<int> year = number(0, 4), month = number(5, 2), day = number(8, 2);
    // from_chars accepts a minus sign, so "-5" arrives here as a number and must go before the
    // unsigned casts.
    if (!year || !month || !day || *year < 1 || *month < 1 || *day < 1) return std::nullopt;
    const Date date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                    std::chrono::day{static_cast<unsigned>(*day)}};
    // Catches days the month lacks, such as 2026-02-30.
    if (!date.ok()) return std::nullopt;
    return date;
}
