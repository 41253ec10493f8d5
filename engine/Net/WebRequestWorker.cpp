// Transfers run on curl's multi interface in one thread; a wake-up call lets the main thread
// hand over jobs or stop it without waiting for any transfer to end.
#include "engine/Net/WebRequestWorker.h"

#include <algorithm>
#include <string_view>

#include "engine/Core/Log.h"

namespace Engine {

namespace {

// Runs curl transfers on one thread and turns their outcomes into results in each job's inbox.
// Enqueue adds to queue_ under mutex_ and wakes the poll; Run swaps the queue out, starts the
// jobs, lets curl progress, finishes completed transfers and drops those whose inbox is closed.
// While the thread runs, active_ belongs to it alone, so only queue_ and stopping_ need the lock.
// The destructor sets the flag, wakes and joins the thread, then answers jobs still queued.
constexpr int kIdlePollMs = 500;  // how long the thread sleeps without news; curl wakes it sooner
constexpr long kMaxRedirects = 10;
// Applied to the first URL and to redirect targets alike, so a redirect cannot switch to another
// scheme such as file.
constexpr const char* kProtocols = "http,https";
constexpr const char* kUserAgent = "UnjamCity";

// curl's global set-up and tear-down, around the worker's whole life.
struct CurlGlobal {
    CurlGlobal() : ok(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
        if (!ok) Log::Error("curl_global_init failed; web requests will fail");
    }
    ~CurlGlobal() {
        if (ok) curl_global_cleanup();
    }
    // A copy would run curl's clean-up a second time for a single set-up.
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;
    bool ok;
};

// Members are torn down in reverse: the worker is joined before curl is cleaned up.
struct SharedWorker {
    CurlGlobal curl;
    std::mutex mutex;
    std::unique_ptr<WebRequestWorker> worker;
};

SharedWorker& GetShared() {
    // Built on the first call, which the language makes thread-safe, and destroyed at exit, which
    // stops a worker still running.
    static SharedWorker shared;
    return shared;
}

std::string MaxBodyText() {
    // Shifting by 20 divides by 1 MiB: 16 * 1024 * 1024 becomes 16.
    return "Response body exceeds " + std::to_string(WebRequestWorker::kMaxBodyBytes >> 20) +
           " MiB";
}

}  // namespace

// Curl keeps raw pointers to this object and its buffers, so its address must not change while the
// transfer lives; active_ therefore holds it by unique_ptr.
struct WebRequestWorker::Transfer {
    Job job;
    CURL* easy = nullptr;
    std::string body;
    std::string statusLine;  // of the last response, after redirects
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // Tested before appending, so the body never grows past the limit; exactly 16 MiB still
        // passes. It counts decoded bytes, so a small compressed answer can exceed it too.
        if (t.body.size() + bytes > kMaxBodyBytes) {
            t.tooLarge = true;
            return 0;  // curl stops the transfer with a write error
        }
        t.body.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
                line.remove_suffix(1);
            }
            t.statusLine = line;
            t.body.clear();  // a new response begins
        }
        // Any other count would make curl abort the transfer.
        return bytes;
    }
};

WebRequestWorker& WebRequestWorker::Shared() {
    SharedWorker& shared = GetShared();
    std::lock_guard lock(shared.mutex);
    if (!shared.worker) shared.worker = std::make_unique<WebRequestWorker>();
    // The reference holds only until Shutdown takes the worker away, so use it at once and don't
    // keep it.
    return *shared.worker;
}

void WebRequestWorker::Shutdown() {
    SharedWorker& shared = GetShared();
    // Moving the worker out leaves the shared slot empty, so a concurrent Shared() can start a new
    // one without waiting for the join. With no worker running, the reset does nothing.
    std::unique_ptr<WebRequestWorker> stopping;
    {
        std::lock_guard lock(shared.mutex);
        stopping = std::move(shared.worker);
    }
    stopping.reset();  // joins outside the lock
}

WebRequestWorker::WebRequestWorker() : multi_(curl_multi_init()) {
    if (!multi_) {
        Log::Error("curl_multi_init failed; web requests will fail");
        return;
    }
    // Started last, once multi_ is set, because Run uses the members at once.
    thread_ = std::thread([this] { Run(); });
}

WebRequestWorker::~WebRequestWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The flag must be set before the wake-up; otherwise the thread could wake, find it unset and
    // sleep again for up to kIdlePollMs.
    if (multi_) curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
    // No lock is needed after the join. These jobs never reached Run, which answers the active
    // ones itself.
    for (const Job& job : queue_)
        job.inbox->Post({job.id, false, "Aborted"});
    if (multi_) curl_multi_cleanup(multi_);
}

void WebRequestWorker::Enqueue(Job job) {
    if (!multi_) {
        job.inbox->Post({job.id, false, "Web requests are unavailable"});
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);  // safe from any thread
}

void WebRequestWorker::Run() {
    while (true) {
        std::vector<Job> incoming;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Swapping keeps the lock short: curl is called without it, so Enqueue doesn't wait on
            // network work.
            incoming.swap(queue_);
        }
        for (Job& job : incoming)
            Start(std::move(job));
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            // Finish frees the easy handle and with it the message, so both values are read out as
            // arguments first.
            if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
        }
        DropAbandoned();
        // A wake-up sent before this call makes it return at once, so a job queued since the swap
        // doesn't wait. Closing an inbox sends none, so an abandoned transfer may linger for up to
        // kIdlePollMs.
        curl_multi_poll(multi_, nullptr, 0, kIdlePollMs, nullptr);
    }
    // Stopping: every transfer still running is aborted and its answer dropped with it.
    while (!active_.empty()) {
        active_.back()->job.inbox->Post({active_.back()->job.id, false, "Aborted"});
        // Also erases the entry from active_, which is what ends this loop.
        Remove(*active_.back());
    }
}

void WebRequestWorker::Start(Job job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    CURL* easy = curl_easy_init();
    if (!easy) {
        transfer->job.inbox->Post({transfer->job.id, false, "Cannot start a transfer"});
        return;
    }
    Transfer* t = transfer.get();
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t->job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t->job.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);         // signals would reach the whole process
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // any encoding curl can decode
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    // Lets Finish get from the easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    if (t->job.body) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Curl does not copy this data, so it must stay in the Transfer until the end. The
        // explicit size below lets a body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->job.body->data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t->job.body->size()));
        const std::string type = "Content-Type: " + t->job.contentType;
        t->headers = curl_slist_append(t->headers, type.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    }
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        t->job.inbox->Post({t->job.id, false, "Cannot start a transfer"});
        curl_easy_cleanup(easy);
        return;
    }
    active_.push_back(std::move(transfer));
}

void WebRequestWorker::Finish(CURL* easy, CURLcode code) {
    Transfer* t = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
    if (!t) return;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    WebRequestInbox::Result result{t->job.id, false, {}};
    // Comes first because a stop by OnBody reaches here as a plain write error, which would hide
    // the real reason.
    if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.text = MaxBodyText();
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.text = "TimeOut";
    } else if (code != CURLE_OK) {
        result.text = t->error[0] ? t->error : curl_easy_strerror(code);
    } else if (status >= 200 && status < 300) {
        // Curl reports CURLE_OK for HTTP errors as well, so the status decides: a 404 falls
        // through to its status line.
        result.success = true;
        result.text = std::move(t->body);
    } else {
        result.text = t->statusLine.empty() ? "HTTP " + std::to_string(status) : t->statusLine;
    }
    t->job.inbox->Post(std::move(result));
    // Destroys *t, so the result has to be built and posted before this.
    Remove(*t);
}

void WebRequestWorker::Remove(Transfer& transfer) {
    // The order matters: the handle leaves the multi before it is freed, and the header list goes
    // only after the handle that uses it. The erase at the end destroys the transfer, leaving the
    // reference dangling.
    curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    curl_slist_free_all(transfer.headers);
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const auto& owned) { return owned.get() == &transfer; });
    if (it != active_.end()) active_.erase(it);
}

void WebRequestWorker::DropAbandoned() {
    // Transfers whose scene is gone: nobody will read the answer, so stop spending on it.
    for (size_t i = active_.size(); i-- > 0;) {
        // Walking from the back keeps removal simple: erasing index 1 of 3 moves only the entry at
        // 2, which was already checked.
        if (active_[i]->job.inbox->IsClosed()) Remove(*active_[i]);
    }
}

}  // namespace Engine
