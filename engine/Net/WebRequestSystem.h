// A scene's web requests: sends them to the transfer thread and runs their callbacks on the
// main thread, at the Events stage of the frame after they finished.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Core/SceneSystem.h"
#include "engine/Net/WebRequest.h"
#include "engine/Net/WebRequestInbox.h"
#include "engine/Net/WebRequestJob.h"

namespace Engine {

class WebRequestSystem : public SceneSystem {
public:
    explicit WebRequestSystem(Scene& scene);
    // Callbacks still waiting are dropped; their transfers are abandoned.
    ~WebRequestSystem() override;

    // See WebRequest::Get.
    void Get(std::string url, WebRequest::Callback callback,
             float timeoutSeconds = WebRequest::kDefaultTimeoutSeconds);
    // See WebRequest::Post.
    void Post(std::string url, std::string body, std::string contentType,
              WebRequest::Callback callback,
              float timeoutSeconds = WebRequest::kDefaultTimeoutSeconds);
    // Requests whose callback has not run yet.
    std::size_t Pending() const { return pending_.size(); }

    void OnFrameStage(FrameStage stage) override;

private:
    void Send(WebRequestJob job, WebRequest::Callback callback, float timeoutSeconds);

    struct Request {
        std::string url;
        WebRequest::Callback callback;
    };

    std::shared_ptr<WebRequestInbox> inbox_ = std::make_shared<WebRequestInbox>();
    std::unordered_map<std::uint64_t, Request> pending_;
    std::uint64_t nextId_ = 1;
};

}  // namespace Engine
