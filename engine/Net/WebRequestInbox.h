// Where the transfer thread leaves finished requests for one scene to pick up on the main thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Shared by the scene's WebRequestSystem and the transfers it started, so either may go first.
class WebRequestInbox {
public:
    struct Result {
        std::uint64_t id = 0;
        bool success = false;
        std::string text;  // the body, or why the request failed
    };

    // From any thread; dropped once the scene's system is gone.
    void Post(Result result) {
        std::lock_guard lock(mutex_);
        if (!closed_) results_.push_back(std::move(result));
    }
    std::vector<Result> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(results_, {});
    }
    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        results_.clear();
    }
    bool IsClosed() const {
        std::lock_guard lock(mutex_);
        return closed_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Result> results_;
    bool closed_ = false;
};

}  // namespace Engine
