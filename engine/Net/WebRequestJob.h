// One web request as the transfer layer sees it: where, how long it may take, and where its
// answer goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Net/WebRequestInbox.h"

namespace Engine {

// The largest answer a request takes; a longer one fails.
inline constexpr std::size_t kWebBodyLimitBytes = 16u * 1024u * 1024u;

struct WebRequestJob {
    std::uint64_t id = 0;
    std::string url;
    long timeoutMs = 0;
    std::optional<std::string> body;  // set: a POST of this body
    std::string contentType;
    std::shared_ptr<WebRequestInbox> inbox;  // the answer goes here unless it was closed
};

}  // namespace Engine
