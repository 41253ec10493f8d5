// World-time answers: the real UTC clock shown in a small table of zones. Only zones without
// daylight saving are listed, so a fixed offset is always right.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/Reply.h"

namespace DevBackend {

class WorldClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Minutes east of UTC, or none for a zone the table does not hold.
    static std::optional<int> OffsetMinutes(std::string_view zone);
    // "2026-12-23T22:00:00.000000+07:00": the time shifted by the offset, microseconds shown.
    static std::string Format(TimePoint time, int offsetMinutes);
    // "2026-12-23T15:00:00Z".
    static std::string FormatUtc(TimePoint time);
    // The answer for GET /api/timezone/<zone>: 200 with utc_datetime and datetime, 404 for an
    // unknown zone, 400 for none.
    static Reply Answer(std::string_view zone, TimePoint now);
};

}  // namespace DevBackend
