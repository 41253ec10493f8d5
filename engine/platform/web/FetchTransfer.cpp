// The browser's transfers: emscripten_fetch, answered on the main thread like every page event,
// with the same answers as the desktop's curl worker (body on 2xx, "HTTP <status>",
// "TimeOut", "Aborted").
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <memory>

#include "engine/Core/Log.h"
#include "engine/Net/WebTransfer.h"

namespace Engine::WebTransfer {

namespace {

struct Transfer {
    WebRequestJob job;
    double startedMs = 0.0;
};

// Transfers in flight, by their fetch; owned here until they answer or are stopped.
std::map<emscripten_fetch_t*, std::unique_ptr<Transfer>>& Active() {
    static std::map<emscripten_fetch_t*, std::unique_ptr<Transfer>> active;
    return active;
}

void Answer(emscripten_fetch_t* fetch, bool success, std::string text) {
    auto it = Active().find(fetch);
    if (it != Active().end()) {
        const WebRequestJob& job = it->second->job;
        job.inbox->Post({job.id, success, std::move(text)});
        Active().erase(it);
    }
    emscripten_fetch_close(fetch);
}

void OnSuccess(emscripten_fetch_t* fetch) {
    if (fetch->status < 200 || fetch->status >= 300) {
        Answer(fetch, false, "HTTP " + std::to_string(fetch->status));
        return;
    }
    if (fetch->numBytes > kWebBodyLimitBytes) {
        Answer(fetch, false,
               "Response body exceeds " + std::to_string(kWebBodyLimitBytes >> 20) + " MiB");
        return;
    }
    Answer(fetch, true, std::string(fetch->data, static_cast<size_t>(fetch->numBytes)));
}

void OnError(emscripten_fetch_t* fetch) {
    auto it = Active().find(fetch);
    if (fetch->status != 0) {
        Answer(fetch, false, "HTTP " + std::to_string(fetch->status));
        return;
    }
    // The browser says no more than "no answer": the clock tells a timeout from the rest.
    const bool timedOut =
        it != Active().end() && emscripten_get_now() - it->second->startedMs >=
                                    static_cast<double>(it->second->job.timeoutMs);
    Answer(fetch, false, timedOut ? "TimeOut" : "Cannot reach the server");
}

}  // namespace

void Start(WebRequestJob job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    transfer->startedMs = emscripten_get_now();
    const WebRequestJob& j = transfer->job;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, j.body ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(j.timeoutMs);
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    // Read while the request is opened, so locals are enough.
    const char* headers[] = {"Content-Type", j.contentType.c_str(), nullptr};
    if (j.body) {
        attr.requestData = j.body->data();
        attr.requestDataSize = j.body->size();
        if (!j.contentType.empty()) attr.requestHeaders = headers;
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, j.url.c_str());
    if (!fetch) {
        j.inbox->Post({j.id, false, "Cannot start a transfer"});
        return;
    }
    Active()[fetch] = std::move(transfer);
}

void StopAll() {
    auto active = std::move(Active());
    Active().clear();
    for (auto& [fetch, transfer] : active) {
        transfer->job.inbox->Post({transfer->job.id, false, "Aborted"});
        emscripten_fetch_close(fetch);
    }
}

}  // namespace Engine::WebTransfer
