// The devserver's memory of collected analytics and attribution lines: bounded, oldest dropped
// first, safe to read and write from the server's worker threads.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DevBackend {

// Which collected lines a reader wants; an unset member matches every line.
struct EventFilter {
    std::optional<std::string> sdk;   // "analytics" or "attribution"
    std::optional<std::string> kind;  // "event" or "user_property"
    std::optional<std::string> name;

    bool Matches(const nlohmann::ordered_json& line) const;
};

class EventStore {
public:
    static constexpr size_t kDefaultCapacity = 10000;

    explicit EventStore(size_t capacity = kDefaultCapacity);

    // Reads an x-ndjson body posted for sdk: every non-empty line must be a JSON object whose
    // "sdk", when present, is sdk (it is filled in when absent). All lines or none are kept, so
    // a sender that retries a refused body never stores a line twice. The error names the line;
    // accepted, when given, receives how many lines were kept.
    std::optional<std::string> Add(std::string_view body, std::string_view sdk,
                                   size_t* accepted = nullptr);

    // Matching lines, oldest first.
    std::vector<nlohmann::ordered_json> Lines(const EventFilter& filter = {}) const;
    // Removes every line and answers how many there were.
    size_t Clear();
    // Lines dropped to stay within the capacity since the last Clear.
    size_t Dropped() const;

private:
    const size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<nlohmann::ordered_json> lines_;
    size_t dropped_ = 0;
};

}  // namespace DevBackend
