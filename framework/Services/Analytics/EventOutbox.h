// The outbox of one local SDK: every event it is handed becomes one JSON line in a file of the
// writable folder, and when the SDK's endpoint is set the lines are posted in batches; what
// cannot be delivered waits in the file for the next try.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class Scene;
}

namespace Corvane::Services {

class EventOutbox : public std::enable_shared_from_this<EventOutbox> {
public:
    static constexpr std::size_t kMaxLines = 2000;   // beyond this the oldest are dropped
    static constexpr std::size_t kBatchLines = 100;  // lines per request
    static constexpr int kMaxBackoffPower = 6;       // retries wait 2, 4, ... 64 s
    static constexpr const char* kFolder = "analytics";
    static constexpr const char* kContentType = "application/x-ndjson";

    // sdk names the lines and the file ("analytics/<sdk>.jsonl"); endpoint is read at each try
    // (empty: the lines are only recorded).
    EventOutbox(std::string sdk, std::function<std::string()> endpoint);

    // {"sdk","kind","name","params","time","installId"}, stamped now.
    nlohmann::ordered_json MakeLine(const std::string& kind, const std::string& name,
                                    nlohmann::ordered_json params,
                                    const std::string& installId) const;
    // Records the line, then tries to deliver.
    void Append(const nlohmann::ordered_json& line);
    // Posts the oldest waiting lines unless a request is already in flight or nothing is set.
    void Deliver();

    // The lines waiting, oldest first.
    const std::deque<std::string>& Lines();
    std::filesystem::path FilePath() const;
    bool IsSending() const { return sending_; }

private:
    void Refresh();  // (re)reads the file when the writable folder changed
    void Rewrite();
    void AppendToFile(const std::string& text);
    void DropOldest(std::size_t count, const char* why);
    void OnAnswer(unsigned generation, bool success, const std::string& text);
    void ScheduleRetry();

    std::string sdk_;
    std::function<std::string()> endpoint_;
    std::filesystem::path loadedFrom_;
    bool loaded_ = false;
    std::deque<std::string> lines_;
    std::size_t fileLines_ = 0;  // lines the file holds: lines_, and dropped ones not yet compacted
    // The request in flight covers the first inFlight_ lines; its answer only counts in the
    // scene that sent it (a request's answer is dropped with its scene).
    bool sending_ = false;
    std::size_t inFlight_ = 0;
    const Engine::Scene* sendingScene_ = nullptr;
    unsigned generation_ = 0;  // bumped when the file is read again: older answers are stale
    int failures_ = 0;
    bool retryScheduled_ = false;
    const Engine::Scene* retryScene_ = nullptr;
};

}  // namespace Corvane::Services
