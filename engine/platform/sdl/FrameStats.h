// The debug-mode line logged once a second: average frame time, the last frame's draw calls and
// the process's resident memory.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

class FrameStats {
public:
    static constexpr double kReportSeconds = 1.0;

    // Counts one frame of real time; true when a report is due (a second has gathered).
    bool AddFrame(double seconds);
    // The line for the frames gathered so far, then starts a new second. residentBytes below 0
    // reads as unknown.
    std::string Report(int drawCalls, long long residentBytes);

    // Resident bytes from the text of /proc/self/statm (pages: size, resident, ...); -1 when
    // the text is not that.
    static long long ParseResidentBytes(std::string_view statm, long long pageSize);
    // This process's resident bytes; -1 where /proc is not there.
    static long long ResidentBytes();

private:
    double seconds_ = 0.0;
    int frames_ = 0;
};

}  // namespace Engine
