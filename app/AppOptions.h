// Options every unjam command shares, and applying them to the engine before anything runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}

struct AppOptions {
    std::string dataDir;  // the writable folder; empty keeps the default
    std::string assets;   // the packaged assets folder; empty keeps the default
    std::optional<std::uint32_t> seed;
    bool debug = false;  // switches the log on

    void AddTo(CLI::App& app);
    void Apply() const;
};
