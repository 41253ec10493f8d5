// App-wide settings and the folders the game reads from and writes to.
#include "engine/App/Application.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/Core/Log.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "unjam";
constexpr int kMaxTargetFrameRate = 1000;
constexpr int kAssetSearchLevels = 4;  // build trees put the binary a few folders below

struct State {
    std::mutex mutex;
    std::string version = "0.1.0";
    fs::path dataDir;    // empty: the platform default
    fs::path assetsDir;  // empty: searched
    int targetFrameRate = Application::kDefaultTargetFrameRate;
    bool keepScreenOn = false;
};

State& Settings() {
    static State state;
    return state;
}

// Runs f on the settings under their lock; the platform may read them from its own threads.
template <class F>
auto Locked(F&& f) {
    State& state = Settings();
    std::lock_guard lock(state.mutex);
    return f(state);
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path Absolute(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return ec ? path : absolute;
}

fs::path DefaultDataPath() {
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) {
        // Relative values are invalid for this variable and would follow the working folder.
        if (fs::path(xdg).is_absolute()) return fs::path(xdg) / kAppFolder;
        Log::Warning("XDG_DATA_HOME is not an absolute path, ignored: " + xdg);
    }
    if (std::string home = Env("HOME"); !home.empty()) {
        return fs::path(home) / ".local" / "share" / kAppFolder;
    }
    Log::Error("Neither XDG_DATA_HOME nor HOME is set; writing under ./unjam-data");
    return Absolute("unjam-data");
}

// An assets/ folder beside the executable or in one of its parents; searched once.
const std::optional<fs::path>& AssetsNearExecutable() {
    static const std::optional<fs::path> found = []() -> std::optional<fs::path> {
        std::error_code ec;
        fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
        if (ec) return std::nullopt;
        for (int level = 0; level <= kAssetSearchLevels && !dir.empty(); ++level) {
            fs::path candidate = dir / "assets";
            if (fs::is_directory(candidate, ec)) return candidate;
            if (dir == dir.parent_path()) break;  // reached the root
            dir = dir.parent_path();
        }
        return std::nullopt;
    }();
    return found;
}

}  // namespace

std::string Application::Version() {
    return Locked([](State& s) { return s.version; });
}

void Application::SetVersion(std::string version) {
    Locked([&](State& s) { s.version = std::move(version); });
}

fs::path Application::PersistentDataPath() {
    fs::path path = Locked([](State& s) { return s.dataDir; });
    if (path.empty()) path = DefaultDataPath();
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        Log::Error("Cannot create the writable folder " + path.string() + ": " + ec.message());
    }
    return path;
}

void Application::SetDataDir(fs::path dir) {
    // Fixed now, so a later change of working folder does not move the player's data.
    if (!dir.empty()) dir = Absolute(dir);
    Locked([&](State& s) { s.dataDir = std::move(dir); });
}

fs::path Application::AssetsPath() {
    if (fs::path set = Locked([](State& s) { return s.assetsDir; }); !set.empty()) return set;
    if (std::string env = Env("UNJAM_ASSETS"); !env.empty()) return Absolute(env);
    if (const auto& near = AssetsNearExecutable()) return *near;
    return Absolute("assets");
}

void Application::SetAssetsPath(fs::path dir) {
    if (!dir.empty()) dir = Absolute(dir);
    Locked([&](State& s) { s.assetsDir = std::move(dir); });
}

int Application::TargetFrameRate() {
    return Locked([](State& s) { return s.targetFrameRate; });
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond < 1 || framesPerSecond > kMaxTargetFrameRate) {
        Log::Error("Target frame rate out of range (1.." + std::to_string(kMaxTargetFrameRate) +
                   "): " + std::to_string(framesPerSecond) + "; using " +
                   std::to_string(kDefaultTargetFrameRate));
        framesPerSecond = kDefaultTargetFrameRate;
    }
    Locked([&](State& s) { s.targetFrameRate = framesPerSecond; });
}

bool Application::KeepScreenOn() {
    return Locked([](State& s) { return s.keepScreenOn; });
}

void Application::SetKeepScreenOn(bool keepOn) {
    Locked([&](State& s) { s.keepScreenOn = keepOn; });
}

}  // namespace Engine
