// The one thread that runs every HTTP transfer of the process, many at a time, off the frame.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Net/WebRequestJob.h"

namespace Engine {

class WebRequestWorker {
public:
    static constexpr std::size_t kMaxBodyBytes = kWebBodyLimitBytes;

    using Job = WebRequestJob;

    // The process's worker, started on first use (curl's global set-up happens once, here).
    static WebRequestWorker& Shared();
    // Stops the shared worker; requests in flight or queued answer (false, "Aborted").
    // Shared() starts a new one.
    static void Shutdown();

    WebRequestWorker();
    // Aborts every transfer and joins the thread: prompt, as the thread only ever waits in a
    // poll that the stop request wakes.
    ~WebRequestWorker();
    WebRequestWorker(const WebRequestWorker&) = delete;
    WebRequestWorker& operator=(const WebRequestWorker&) = delete;

    void Enqueue(Job job);

private:
    struct Transfer;

    void Run();
    void Start(Job job);
    void Finish(CURL* easy, CURLcode code);
    void Remove(Transfer& transfer);
    void DropAbandoned();

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<Job> queue_;                         // guarded by mutex_
    bool stopping_ = false;                          // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> active_;  // worker thread only
    std::thread thread_;
};

}  // namespace Engine
