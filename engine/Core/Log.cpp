// Log output: one line per message on stderr unless a sink was installed.
#include "engine/Core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Engine {

namespace {

// Drops messages while the flag is off; otherwise hands each to the installed sink or prints it to
// stderr. The flag is atomic, so a dropped message takes no lock, while the mutex guards the sink.
std::atomic<bool> g_enabled{false};
std::mutex g_sinkMutex;
Log::Sink g_sink;

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!g_enabled.load(std::memory_order_relaxed)) return;
    // Held through the sink call too, so a sink must not log or call SetSink itself: the mutex is
    // not recursive.
    std::lock_guard lock(g_sinkMutex);  // worker threads may log too
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void Log::SetEnabled(bool enabled) {
    g_enabled.store(enabled);
}
bool Log::IsEnabled() {
    return g_enabled.load();
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

}  // namespace Engine
