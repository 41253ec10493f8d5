// Recording, bounding and delivering the JSON lines of one local SDK.
#include "framework/Services/Analytics/EventOutbox.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/App/Application.h"
#include "engine/App/AtomicFile.h"
#include "engine/Core/JsonLimits.h"
#include "engine/Core/JsonText.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Net/WebRequest.h"
#include "framework/Services/Analytics/AnalyticsClock.h"
#include "framework/Services/Sdk/SdkScheduler.h"

namespace Corvane::Services {

using Engine::Log;

// Keeps events as JSON lines in memory and in a file, and posts them in batches when an endpoint
// is set. Append records a line and calls Deliver, which sends the oldest lines; OnAnswer then
// removes them and sends the next batch, or keeps them and schedules a retry. Append, Lines and
// Deliver call Refresh first, so memory follows the file of the current writable folder. The
// object must be owned by a shared_ptr, since callbacks hold it weakly through weak_from_this and
// do nothing once it is gone.
EventOutbox::EventOutbox(std::string sdk, std::function<std::string()> endpoint)
    : sdk_(std::move(sdk)), endpoint_(std::move(endpoint)) {}

nlohmann::ordered_json EventOutbox::MakeLine(const std::string& kind, const std::string& name,
                                             nlohmann::ordered_json params,
                                             const std::string& installId) const {
    nlohmann::ordered_json line;
    line["sdk"] = sdk_;
    line["kind"] = kind;
    line["name"] = name;
    // Anything but an object, a null for example, is recorded as {}, so a reader can rely on the
    // type of params.
    line["params"] = params.is_object() ? std::move(params) : nlohmann::ordered_json::object();
    line["time"] = AnalyticsClock::IsoUtc(AnalyticsClock::Now());
    line["installId"] = installId;
    return line;
}

std::filesystem::path EventOutbox::FilePath() const {
    return Engine::Application::PersistentDataPath() / kFolder / (sdk_ + ".jsonl");
}

void EventOutbox::Refresh() {
    const std::filesystem::path path = FilePath();
    // The path is compared at each call, so a changed writable folder is noticed at the next use
    // and an unchanged one costs no read.
    if (loaded_ && path == loadedFrom_) return;
    loaded_ = true;
    loadedFrom_ = path;
    // A request sent for the old file may still be answered. The new number makes OnAnswer ignore
    // it, or it would erase lines of the file read now.
    ++generation_;
    lines_.clear();
    sending_ = false;
    inFlight_ = 0;
    failures_ = 0;
    retryScheduled_ = false;
    std::ifstream in(path);
    if (!in) return;  // nothing recorded yet
    bool dropped = false;
    for (std::string text; std::getline(in, text);) {
        if (text.empty()) continue;
        std::string tooBig;
        // A line over the limits is never parsed; it gets the same discarded value as broken JSON,
        // so one check handles both.
        const nlohmann::json line = Engine::JsonLimits{}.Allows(text, tooBig)
                                        ? nlohmann::json::parse(text, nullptr, false)
                                        : nlohmann::json(nlohmann::json::value_t::discarded);
        if (line.is_discarded() || !line.is_object()) {
            Log::Error("EventOutbox " + sdk_ + ": dropped a corrupt line of " + path.string());
            dropped = true;
            continue;
        }
        lines_.push_back(std::move(text));
    }
    // Counted before the limit is applied, because the file still holds the lines that DropOldest
    // takes from memory.
    fileLines_ = lines_.size();
    if (lines_.size() > kMaxLines) {
        DropOldest(lines_.size() - kMaxLines, "over the limit");
        dropped = true;
    }
    // The file is written again only if something was dropped, so the same bad lines aren't
    // reported at the next start.
    if (dropped) Rewrite();
}

void EventOutbox::Rewrite() {
    std::string text;
    for (const std::string& line : lines_)
        text += line + '\n';
    // Replaced whole: a kill half way keeps the previous file and every line it holds.
    std::string error;
    // fileLines_ changes only on success. After a failure it still describes the old file, so an
    // outbox due for compaction tries again at the next Append.
    if (Engine::AtomicFile::Write(FilePath(), text, error))
        fileLines_ = lines_.size();
    else
        Log::Error("EventOutbox " + sdk_ + ": " + error);
}

void EventOutbox::AppendToFile(const std::string& text) {
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    out << text << '\n';
    if (!out) Log::Error("EventOutbox " + sdk_ + ": could not write " + path.string());
    ++fileLines_;
}

void EventOutbox::DropOldest(std::size_t count, const char* why) {
    count = std::min(count, lines_.size());
    if (count == 0) return;
    Log::Error("EventOutbox " + sdk_ + ": dropped the " + std::to_string(count) +
               " oldest line(s), " + why);
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
    // Dropped lines that were in flight no longer need their answer.
    inFlight_ -= std::min(inFlight_, count);
}

void EventOutbox::Append(const nlohmann::ordered_json& line) {
    Refresh();
    std::string text = Engine::JsonText(line);
    // The new line joins the queue before the file is touched, so the Rewrite below already
    // includes it and AppendToFile must not run as well.
    lines_.push_back(text);
    if (lines_.size() > kMaxLines) DropOldest(lines_.size() - kMaxLines, "over the limit");
    // A full outbox is not rewritten at every event: the file keeps the dropped lines (a
    // reader drops them again) until it holds half as many again, then it is compacted.
    if (fileLines_ >= kMaxLines + kMaxLines / 2)
        Rewrite();
    else
        AppendToFile(text);
    Deliver();
}

const std::deque<std::string>& EventOutbox::Lines() {
    Refresh();
    return lines_;
}

void EventOutbox::Deliver() {
    Refresh();
    const std::string url = endpoint_ ? endpoint_() : std::string();
    // Without an endpoint nothing is marked as sending, so the lines wait and a later call can
    // post them once an address is set.
    if (url.empty() || lines_.empty()) return;
    const Engine::Scene* scene = Engine::Scene::Current();
    // A request from another scene doesn't block: its answer won't come, so the same front lines
    // are posted again from the current scene.
    if (sending_ && sendingScene_ == scene) return;  // one request at a time
    sending_ = true;
    sendingScene_ = scene;
    // The lines stay in the queue until the answer arrives; only their number is noted. With 250
    // waiting, three successful requests carry 100, 100 and 50.
    inFlight_ = std::min(kBatchLines, lines_.size());
    std::string body;
    for (std::size_t i = 0; i < inFlight_; ++i)
        body += lines_[i] + '\n';
    std::weak_ptr<EventOutbox> self = weak_from_this();
    // The generation travels with the request, so its answer can be matched to the file contents
    // it was sent from.
    const unsigned generation = generation_;
    Engine::WebRequest::Post(url, std::move(body), kContentType,
                             [self, generation](bool success, std::string text) {
                                 if (auto outbox = self.lock())
                                     outbox->OnAnswer(generation, success, text);
                             });
}

void EventOutbox::OnAnswer(unsigned generation, bool success, const std::string& text) {
    if (generation != generation_) return;  // sent from a file read before
    sending_ = false;
    if (!success) {
        // The lines were not removed, so a failure only has to clear the mark; the next try builds
        // its batch from the front again.
        inFlight_ = 0;
        ++failures_;
        Log::Warning("EventOutbox " + sdk_ + ": delivery failed (" + text + "); " +
                     std::to_string(lines_.size()) + " line(s) wait");
        ScheduleRetry();
        return;
    }
    failures_ = 0;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(inFlight_));
    inFlight_ = 0;
    // The file is brought in line before the next batch goes out, so delivered lines aren't read
    // back and posted again after a restart.
    Rewrite();
    Deliver();  // the next batch, if any
}

void EventOutbox::ScheduleRetry() {
    const Engine::Scene* scene = Engine::Scene::Current();
    // A retry waiting in a scene that is gone will never run.
    if (retryScheduled_ && retryScene_ == scene) return;
    retryScheduled_ = true;
    retryScene_ = scene;
    // OnAnswer has already raised failures_, so the first failure waits 1 << 1 = 2 s. From the
    // sixth in a row the wait stays at 64 s, and a success starts the count again.
    const float delay = static_cast<float>(1 << std::min(failures_, kMaxBackoffPower));
    std::weak_ptr<EventOutbox> self = weak_from_this();
    SdkScheduler::After(delay, [self] {
        if (auto outbox = self.lock()) {
            // Cleared before delivering, or a new failure in the same scene would find a retry
            // still marked and schedule none.
            outbox->retryScheduled_ = false;
            outbox->Deliver();
        }
    });
}

}  // namespace Corvane::Services
