// The static entry point: finds the current scene's request system.
#include "engine/Net/WebRequest.h"

#include <atomic>
#include <memory>

#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Net/WebRequestSystem.h"
#include "engine/Net/WebTransfer.h"

namespace Engine {

// Passes web requests on to the current scene's request system and holds the process-wide lockstep
// flag that system reads. Without a scene, Get and Post call back with (false, "NoScene") before
// they return; otherwise the answer comes later through the system. IGet wraps Get in a coroutine
// that waits for a shared answer to be filled in.
void WebRequest::Get(std::string url, Callback callback, float timeoutSeconds) {
    Scene* scene = Scene::Current();
    if (!scene) {
        // No frame loop to deliver through later; answer now rather than never.
        Log::Error("WebRequest::Get without a scene: " + url);
        if (callback) callback(false, "NoScene");
        return;
    }
    scene->GetSystem<WebRequestSystem>().Get(std::move(url), std::move(callback), timeoutSeconds);
}

void WebRequest::Post(std::string url, std::string body, std::string contentType, Callback callback,
                      float timeoutSeconds) {
    Scene* scene = Scene::Current();
    if (!scene) {
        Log::Error("WebRequest::Post without a scene: " + url);
        if (callback) callback(false, "NoScene");
        return;
    }
    scene->GetSystem<WebRequestSystem>().Post(std::move(url), std::move(body),
                                              std::move(contentType), std::move(callback),
                                              timeoutSeconds);
}

namespace {
std::atomic<bool> lockstep{false};
}  // namespace

Routine WebRequest::IGet(std::string url, Callback callback, float timeoutSeconds) {
    struct Answer {
        bool done = false;
        bool success = false;
        std::string text;
    };
    // Shared with the lambda below, which may run after this coroutine's frame is gone; a plain
    // local would then dangle.
    auto answer = std::make_shared<Answer>();
    Get(
        std::move(url),
        [answer](bool success, std::string text) {
            answer->done = true;
            answer->success = success;
            answer->text = std::move(text);
        },
        timeoutSeconds);
    WaitUntil answered([answer] { return answer->done; });
    co_await answered;
    // The caller's callback runs only here, so a sequence stopped during the wait never calls it,
    // even if the request completes.
    if (callback) callback(answer->success, std::move(answer->text));
}

void WebRequest::SetLockstep(bool on) {
    lockstep = on;
}

bool WebRequest::Lockstep() {
    return lockstep;
}

void WebRequest::Shutdown() {
    WebTransfer::StopAll();
}

}  // namespace Engine
