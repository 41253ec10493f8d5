// Test helper shared by every test program: switches the log on and keeps its lines.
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
    // Whether an error line contains fragment.
    bool Mentions(std::string_view fragment) const { return Has(LogLevel::Error, fragment); }
    size_t ErrorCount() const {
        std::lock_guard lock(mutex_);
        size_t n = 0;
        for (const auto& line : lines_)
            n += line.first == LogLevel::Error ? 1 : 0;
        return n;
    }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return lines_.empty();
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
