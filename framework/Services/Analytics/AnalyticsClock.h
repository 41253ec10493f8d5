// The wall clock of the analytics services (revenue days, foreground time, event stamps); tests
// replace it to make days pass without waiting.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace Corvane::Services {

class AnalyticsClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Replaces the clock; an empty function goes back to the system clock.
    static void Set(std::function<TimePoint()> clock);

    // "2026-12-23T15:00:00Z".
    static std::string IsoUtc(TimePoint when);
    // The device's general local date-time form, "12/23/2026 22:00:00".
    static std::string LocalText(TimePoint when);
    // Reads LocalText's form back; false when the text is not such a date-time.
    static bool ParseLocalText(const std::string& text, TimePoint& when);
    // A local date-time; an impossible day rolls over into the next month, as mktime does.
    static TimePoint FromLocal(int year, int month, int day, int hour, int minute = 0,
                               int second = 0);
    // 00:00 local time of the day that holds when.
    static TimePoint LocalMidnight(TimePoint when);
};

}  // namespace Corvane::Services
