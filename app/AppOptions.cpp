// The shared options: log switch, folders, the session seed and the calendar date.
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <chrono>

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "game/Managers/CalendarClock.h"

void AppOptions::AddTo(CLI::App& app) {
    // Empty would silently mean the player's real folder, which a test or tool run must not touch.
    app.add_option("--data-dir", dataDir, "Writable folder for the player's data")
        ->check(CLI::Validator(
            [](std::string& text) {
                return text.empty() ? std::string("the folder name is empty") : std::string();
            },
            "DIR"));
    app.add_option("--assets", assets, "Folder of the packaged assets");
    app.add_option("--seed", seed, "Seed of every random choice, to replay a session");
    app.add_flag("--debug", debug, "Turn on logging (debug mode)");
    app.add_option("--window", window, "Size of the game window in points, WxH")
        ->check(CLI::Validator(
            [](std::string& text) {
                Engine::DesktopOptions probe;
                std::string error;
                return probe.ParseSize(text, error) ? std::string() : error;
            },
            "WxH"));
    app.add_option("--date", date, "Play as if today were this date, YYYY-MM-DD (the daily puzzle)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return CalendarClock::Parse(text) ? std::string() : "not a date YYYY-MM-DD";
            },
            "YYYY-MM-DD"));
}

void AppOptions::Apply() const {
    Engine::Log::SetEnabled(debug);
    if (!dataDir.empty()) Engine::Application::SetDataDir(dataDir);
    if (!assets.empty()) Engine::Application::SetAssetsPath(assets);
    // Without --seed the session is still seeded, from the clock, and says so in the log.
    std::uint32_t s = seed.value_or(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine::Random::InitState(s);
    Engine::Log::Info("Session seed " + std::to_string(s));
    if (auto today = CalendarClock::Parse(date)) CalendarClock::Set([d = *today] { return d; });
}

Engine::DesktopOptions AppOptions::Desktop() const {
    Engine::DesktopOptions options;
    std::string error;
    // Checked when parsed; a bad size set in code falls back to the default window.
    if (!options.ParseSize(window, error)) Engine::Log::Error("unjam: " + error);
    options.debugStats = debug;
    return options;
}
