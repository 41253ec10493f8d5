// Test helper: switches the log on and keeps the error lines written while it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Log.h"

// Installs a log sink for its lifetime and stores error messages, which Mentions searches by
// substring. The earlier enabled flag is saved before logging is switched on and put back at the
// end.
class ErrorCapture {
public:
    ErrorCapture() : wasEnabled_(Engine::Log::IsEnabled()) {
        Engine::Log::SetEnabled(true);
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view message) {
            if (level == Engine::LogLevel::Error) lines.emplace_back(message);
        });
    }
    ~ErrorCapture() {
        // The sink refers to this object, so it must be removed before the object goes.
        Engine::Log::SetSink({});
        Engine::Log::SetEnabled(wasEnabled_);
    }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    bool Mentions(std::string_view part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    bool wasEnabled_;
};
