// Once-a-second frame, draw-call and memory figures for debug mode.
#include "engine/platform/sdl/FrameStats.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Core/Log.h"

namespace Engine {

// Gathers frame times until a second has built up, formats them as one line, and reads the
// process's memory from the Linux /proc files. AddFrame returning true means Report is due; Report
// clears the sums, and until it runs AddFrame goes on returning true. ResidentBytes passes the
// file's text to ParseResidentBytes, whose -1 for failure is what Report prints as unknown.
bool FrameStats::AddFrame(double seconds) {
    if (seconds > 0.0) seconds_ += seconds;
    ++frames_;
    return seconds_ >= kReportSeconds;
}

std::string FrameStats::Report(int drawCalls, long long residentBytes) {
    // 50 frames over 1.0 s give 20 ms; with no frames gathered the guard avoids a division by
    // zero.
    const double ms = frames_ > 0 ? seconds_ * 1000.0 / frames_ : 0.0;
    char line[160];
    if (residentBytes >= 0) {
        std::snprintf(line, sizeof line, "Frame %.2f ms (%d frames), draw calls %d, RSS %.1f MB",
                      ms, frames_, drawCalls,
                      static_cast<double>(residentBytes) / (1024.0 * 1024.0));
    } else {
        std::snprintf(line, sizeof line, "Frame %.2f ms (%d frames), draw calls %d, RSS unknown",
                      ms, frames_, drawCalls);
    }
    seconds_ = 0.0;
    frames_ = 0;
    return line;
}

long long FrameStats::ParseResidentBytes(std::string_view statm, long long pageSize) {
    // Fields are page counts separated by spaces: total, resident, shared, ...
    auto skipSpaces = [&](size_t at) {
        while (at < statm.size() && statm[at] == ' ')
            ++at;
        return at;
    };
    auto readNumber = [&](size_t& at, long long& value) {
        at = skipSpaces(at);
        // from_chars does not skip leading spaces, so skipSpaces has to run first.
        auto [end, ec] = std::from_chars(statm.data() + at, statm.data() + statm.size(), value);
        if (ec != std::errc() || value < 0) return false;
        at = static_cast<size_t>(end - statm.data());
        return true;
    };
    size_t at = 0;
    long long total = 0, resident = 0;
    // The order matters, as each read moves the shared position: "5000 1200 300" with 4096-byte
    // pages gives 1200 * 4096 = 4915200 bytes.
    if (pageSize <= 0 || !readNumber(at, total) || !readNumber(at, resident)) return -1;
    if (resident > total) return -1;
    return resident * pageSize;
}

long long FrameStats::ResidentBytes() {
    std::ifstream in("/proc/self/statm");
    if (!in) return -1;
    std::stringstream text;
    text << in.rdbuf();
    long long bytes = ParseResidentBytes(text.str(), sysconf(_SC_PAGESIZE));
    if (bytes < 0) Log::Error("Frame stats: /proc/self/statm is not in the expected form");
    return bytes;
}

}  // namespace Engine
