// The analytics wall clock and its date-time texts.
#include "framework/Services/Analytics/AnalyticsClock.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace Corvane::Services {

namespace {

// Supplies the current time, from the system clock or from a replacement installed through Set,
// and converts time points to and from text. LocalText and ParseLocalText form a pair sharing one
// month-first layout, so a change to one needs the same change in the other. The local conversions
// follow the device's time zone at the moment of the call.
std::function<AnalyticsClock::TimePoint()>& Override() {
    static std::function<AnalyticsClock::TimePoint()> clock;
    return clock;
}

std::tm LocalParts(AnalyticsClock::TimePoint when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return parts;
}

}  // namespace

AnalyticsClock::TimePoint AnalyticsClock::Now() {
    return Override() ? Override()() : std::chrono::system_clock::now();
}

void AnalyticsClock::Set(std::function<TimePoint()> clock) {
    Override() = std::move(clock);
}

std::string AnalyticsClock::IsoUtc(TimePoint when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::string AnalyticsClock::LocalText(TimePoint when) {
    const std::tm parts = LocalParts(when);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &parts);
    return text;
}

// On failure the caller's time point is left untouched.
bool AnalyticsClock::ParseLocalText(const std::string& text, TimePoint& when) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The extra %c catches trailing text: a clean date fills six fields, "03/10/2024 18:00:00x"
    // fills seven, and a shortened one fewer.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute,
                    &second, &tail) != 6)
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1970 || year > 9999 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60)
        return false;
    const TimePoint read = FromLocal(year, month, day, hour, minute, second);
    // A rolled-over day (31 February) was never written by LocalText.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(read);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // mktime turns 31 February 2024 into 2 March, so the day reads back as 2 and the text is
    // refused.
    if (parts.tm_mday != day) return false;
    when = read;
    return true;
}

AnalyticsClock::TimePoint AnalyticsClock::FromLocal(int year, int month, int day, int hour,
                                                    int minute, int second) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

AnalyticsClock::TimePoint AnalyticsClock::LocalMidnight(TimePoint when) {
    std::tm parts = LocalParts(when);
    parts.tm_hour = 0;
    parts.tm_min = 0;
    parts.tm_sec = 0;
    // The copied flag belongs to the original hour; on a changeover day midnight can differ, so it
    // is worked out again.
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

}  // namespace Corvane::Services
