// The engine log: information, warning and error lines, switched on only in debug mode.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Off by default; the app turns it on with --debug.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Replaces the stderr writer (tests capture lines); an empty sink restores it.
    static void SetSink(Sink sink);
    static const char* LevelName(LogLevel level);
};

}  // namespace Engine
