// Where the transfer thread leaves finished requests for one scene to pick up on the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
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
        arrived_.notify_all();
    }
    // Blocks until at least count results wait here or the time runs out; true when they do.
    bool WaitFor(std::size_t count, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, limit, [&] { return closed_ || results_.size() >= count; });
    }
    std::vector<Result> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(results_, {});
    }
    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        results_.clear();
        arrived_.notify_all();
    }
    bool IsClosed() const {
        std::lock_guard lock(mutex_);
        return closed_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Result> results_;
    bool closed_ = false;
};

}  // namespace Engine
