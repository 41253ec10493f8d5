// Callbacks stay on the main thread: the transfer thread only ever sees ids and answers.
#include "engine/Net/WebRequestSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Net/WebTransfer.h"

namespace Engine {

namespace {
// Matches answers from the transfer layer to the callbacks waiting for them. Get and Post fill a
// job for Send, which files the callback in pending_ under a fresh id and hands over the job with
// a share of inbox_. At the Events stage OnFrameStage empties the inbox and runs the matching
// callbacks.
constexpr float kMaxTimeoutSeconds = 24.0f * 60.0f * 60.0f;
}  // namespace

WebRequestSystem::WebRequestSystem(Scene& scene) : SceneSystem(scene) {}

WebRequestSystem::~WebRequestSystem() {
    // Transfers hold their own share of the inbox, so it can outlive this system; closing it
    // discards waiting results and later ones.
    inbox_->Close();
}

void WebRequestSystem::Get(std::string url, WebRequest::Callback callback, float timeoutSeconds) {
    WebRequestJob job;
    job.url = std::move(url);
    Send(std::move(job), std::move(callback), timeoutSeconds);
}

void WebRequestSystem::Post(std::string url, std::string body, std::string contentType,
                            WebRequest::Callback callback, float timeoutSeconds) {
    WebRequestJob job;
    job.url = std::move(url);
    job.body = std::move(body);
    job.contentType = std::move(contentType);
    Send(std::move(job), std::move(callback), timeoutSeconds);
}

void WebRequestSystem::Send(WebRequestJob job, WebRequest::Callback callback,
                            float timeoutSeconds) {
    // NaN fails every ordered comparison, so the sign test alone would let it through.
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0f) {
        Log::Error("WebRequest timeout must be a positive number of seconds, got " +
                   std::to_string(timeoutSeconds) + "; using " +
                   std::to_string(WebRequest::kDefaultTimeoutSeconds));
        timeoutSeconds = WebRequest::kDefaultTimeoutSeconds;
    }
    // Beyond a day it is no timeout at all, and the milliseconds must fit in a long.
    timeoutSeconds = std::min(timeoutSeconds, kMaxTimeoutSeconds);
    const std::uint64_t id = nextId_++;
    // The URL is copied because the job takes its own away, while a failure warning still needs it
    // here.
    pending_.emplace(id, Request{job.url, std::move(callback)});
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        // Goes through the inbox like any other answer, so the callback runs in a frame stage and
        // not inside Get or Post.
        inbox_->Post({id, false, "NotReachable"});
        return;
    }
    job.id = id;
    // A timeout of 0.0001 s would round to 0 ms, which curl takes as no timeout; the floor of 1 ms
    // prevents that.
    job.timeoutMs = std::max(1L, std::lround(static_cast<double>(timeoutSeconds) * 1000.0));
    job.inbox = inbox_;
    WebTransfer::Start(std::move(job));
}

void WebRequestSystem::OnFrameStage(FrameStage stage) {
    if (stage != FrameStage::Events) return;
    if (WebRequest::Lockstep() && !pending_.empty()) {
        const auto limit = std::chrono::milliseconds(
            static_cast<long>(WebRequest::kLockstepLimitSeconds * 1000.0f));
        // Each pending request owes one result, so a full set has arrived when the inbox holds as
        // many as pending_.
        if (!inbox_->WaitFor(pending_.size(), limit))
            Log::Warning("WebRequest lockstep: requests still in flight after " +
                         std::to_string(static_cast<int>(WebRequest::kLockstepLimitSeconds)) +
                         " s; going on without them");
    }
    // Take empties the inbox and releases its lock before any callback runs, so a callback may
    // send a request that posts there at once; that answer waits for a later pass.
    for (WebRequestInbox::Result& result : inbox_->Take()) {
        auto it = pending_.find(result.id);
        if (it == pending_.end()) continue;
        // Out of the table before the call: the callback may start new requests.
        Request request = std::move(it->second);
        pending_.erase(it);
        if (!result.success) Log::Warning("Web request " + request.url + " failed: " + result.text);
        if (request.callback) request.callback(result.success, std::move(result.text));
    }
}

}  // namespace Engine
