// Options every unjam command shares, and applying them to the engine before anything runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/sdl/DesktopOptions.h"

namespace CLI {
class App;
}

struct AppOptions {
    std::string dataDir;  // the writable folder; empty keeps the default
    std::string assets;   // the packaged assets folder; empty keeps the default
    std::optional<std::uint32_t> seed;
    bool debug = false;              // switches the log on
    std::string window = "540x960";  // the game window's size in points, WxH
    std::string date;  // the calendar date, YYYY-MM-DD; empty keeps the device's local date

    // The window as the options ask for it (size, and the debug figures with --debug).
    Engine::DesktopOptions Desktop() const;

    void AddTo(CLI::App& app);
    void Apply() const;
};
