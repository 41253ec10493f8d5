// The zone table and the date-time texts of the world-time answers.
#include "tools/devserver/WorldClock.h"

#include "engine/Core/JsonText.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace DevBackend {

namespace {

// Turns one instant into the texts of a world-time answer. Answer looks the zone up in a constant
// table of minute offsets, then formats the same instant once at offset 0 and once at the zone's
// offset, so its fields agree with each other. Both formatters shift the instant first if needed
// and share Stamp for the calendar text, adding only the suffix that names the offset. There is no
// shared mutable state.
struct Zone {
    std::string_view name;
    int minutes;
};

constexpr std::array kZones{
    Zone{"UTC", 0},
    Zone{"Etc/UTC", 0},
    Zone{"Africa/Abidjan", 0},
    Zone{"Africa/Johannesburg", 120},
    Zone{"Africa/Nairobi", 180},
    Zone{"America/Argentina/Buenos_Aires", -180},
    Zone{"America/Bogota", -300},
    Zone{"America/Phoenix", -420},
    Zone{"America/Sao_Paulo", -180},
    Zone{"Asia/Bangkok", 420},
    Zone{"Asia/Dubai", 240},
    Zone{"Asia/Ho_Chi_Minh", 420},
    Zone{"Asia/Jakarta", 420},
    Zone{"Asia/Kolkata", 330},
    Zone{"Asia/Manila", 480},
    Zone{"Asia/Seoul", 540},
    Zone{"Asia/Shanghai", 480},
    Zone{"Asia/Singapore", 480},
    Zone{"Asia/Tokyo", 540},
    Zone{"Australia/Brisbane", 600},
    Zone{"Europe/Istanbul", 180},
    Zone{"Europe/Moscow", 180},
    Zone{"Pacific/Honolulu", -600},
};

// Splits the instant into a date and a time of day, then prints both. Without micros the fraction
// is cut, not rounded: 15:00:00.9 gives 15:00:00.
std::string Stamp(WorldClock::TimePoint time, bool micros) {
    using namespace std::chrono;
    // floor, unlike a cast, also rounds down before 1970, so the time of day left over is never
    // negative.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<microseconds>(time - day)};
    char text[48];
    if (micros) {
        std::snprintf(text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02lld.%06lld",
                      static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                      static_cast<int>(clock.minutes().count()),
                      static_cast<long long>(clock.seconds().count()),
                      static_cast<long long>(clock.subseconds().count()));
    } else {
        std::snprintf(text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02lld",
                      static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                      static_cast<int>(clock.minutes().count()),
                      static_cast<long long>(clock.seconds().count()));
    }
    return text;
}

}  // namespace

// An exact, case-sensitive match: "UTC" is found, "utc" is not.
std::optional<int> WorldClock::OffsetMinutes(std::string_view zone) {
    for (const Zone& z : kZones) {
        if (z.name == zone) return z.minutes;
    }
    return std::nullopt;
}

std::string WorldClock::Format(TimePoint time, int offsetMinutes) {
    // The sign is printed apart, so hours and minutes come from the absolute value: -180 gives
    // "-03:00" and 330 gives "+05:30". Dividing a negative offset would put a minus sign into both
    // parts.
    const int span = std::abs(offsetMinutes);
    char offset[16];
    std::snprintf(offset, sizeof(offset), "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', span / 60,
                  span % 60);
    // The shift moves the instant itself, so the date rolls over with it: 20:00 UTC at +420
    // minutes prints as 03:00 of the next day.
    return Stamp(time + std::chrono::minutes(offsetMinutes), true) + offset;
}

std::string WorldClock::FormatUtc(TimePoint time) {
    return Stamp(time, false) + "Z";
}

Reply WorldClock::Answer(std::string_view zone, TimePoint now) {
    if (zone.empty()) return Reply::Error(400, "no time zone named after /api/timezone/");
    const std::optional<int> minutes = OffsetMinutes(zone);
    if (!minutes) {
        return Reply::Json(
            Engine::JsonText(nlohmann::json{{"error", "unknown location " + std::string(zone)}}),
            404);
    }
    // An ordered_json keeps the keys in the order they are added here; a plain json object would
    // sort them by name.
    nlohmann::ordered_json answer;
    answer["timezone"] = std::string(zone);
    answer["utc_datetime"] = Format(now, 0);
    answer["datetime"] = Format(now, *minutes);
    // Counted from the unshifted instant, so it is the same number for each zone.
    answer["unixtime"] =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return Reply::Json(Engine::JsonText(answer));
}

}  // namespace DevBackend
