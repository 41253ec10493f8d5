// The local development backend: an HTTP server on 127.0.0.1 that serves remote parameters,
// sheet exports, map files, geo-IP and world-time answers, and collects the analytics and
// attribution lines the game sends. Used by the unjam-devserver program and by tests.
//
// Routes:
//   GET    /remote-config                   remote parameters
//   GET    /spreadsheets/d/<id>/export      ?format=csv&id=<id>&gid=<gid>: a sheet as CSV
//   GET    /maps/<file>                     a map file
//   GET    /json, /json/<anything>          the geo-IP answer
//   GET    /api/timezone/<zone>             the world time in a zone
//   POST   /collect/analytics, /collect/attribution   x-ndjson event lines
//   GET    /events[?sdk=&kind=&name=]       collected lines as JSON lines, oldest first
//   DELETE /events                          forgets them
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/devserver/EventStore.h"

namespace httplib {
class Server;
}

namespace DevBackend {

class DevServer {
public:
    static constexpr std::string_view kHost = "127.0.0.1";
    static constexpr int kDefaultPort = 8787;
    static constexpr size_t kMaxBodyBytes = 8u << 20;

    struct Options {
        // The game's assets: the example spreadsheet and the packaged maps come from here.
        std::filesystem::path assetsFolder = DefaultAssetsFolder();
        size_t eventCapacity = EventStore::kDefaultCapacity;
        // One line per request ("GET /json 200"); none when empty.
        std::function<void(const std::string&)> log;
        // The world clock; the system's UTC clock when empty. Tests fix it.
        std::function<std::chrono::system_clock::time_point()> clock;
    };

    DevServer();
    explicit DevServer(Options options);
    ~DevServer();  // stops
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Listens on host:port (port 0: any free one) and serves dataFolder (may be empty: built-in
    // answers only). Only 127.0.0.1 is accepted as host: the server is for this machine alone.
    // False, with Error() saying why, when the host is refused, the port is taken or the
    // server is already running.
    bool Start(int port, std::filesystem::path dataFolder, std::string_view host = kHost);
    // Stops listening and waits for the serving thread; safe to call twice.
    void Stop();
    bool IsRunning() const;
    // The port listened on (0 when stopped) and "http://127.0.0.1:<port>".
    int Port() const { return port_; }
    std::string Url() const;
    const std::string& Error() const { return error_; }

    // Replaces the geo-IP answer (the data folder's geo-ip.json and the built-in one) with
    // answer; none goes back to them. Safe while serving.
    void SetGeoIpAnswer(std::optional<nlohmann::ordered_json> answer);

    // The collected lines (thread-safe), oldest first, and forgetting them.
    std::vector<nlohmann::ordered_json> Events(const EventFilter& filter = {}) const;
    size_t ClearEvents();

    static std::filesystem::path DefaultAssetsFolder();

private:
    void Route();

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::filesystem::path dataFolder_;
    int port_ = 0;
    std::string error_;
    EventStore events_;
    mutable std::mutex geoMutex_;
    std::optional<nlohmann::ordered_json> geoAnswer_;
};

}  // namespace DevBackend
