// Test helper: switches the log on and keeps its lines for the test to inspect.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Core/Log.h"

namespace Engine::Testing {

class LogCapture {
public:
    LogCapture() : wasEnabled_(Log::IsEnabled()) {
        Log::SetEnabled(true);
        Log::SetSink([this](LogLevel level, std::string_view message) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, std::string(message));
        });
    }
    ~LogCapture() {
        Log::SetSink({});
        Log::SetEnabled(wasEnabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether a line of this level contains fragment (any line for an empty fragment).
    bool Has(LogLevel level, std::string_view fragment = {}) const {
        std::lock_guard lock(mutex_);
        for (const auto& [lineLevel, text] : lines_) {
            if (lineLevel == level && text.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
    bool wasEnabled_;
};

}  // namespace Engine::Testing
