// Bounds on JSON text from outside the game (downloads, files a player can edit, a backend's
// requests), checked by a plain scan before any parser sees it: the parsers and everything that
// walks a parsed value recurse, so a deep enough text would overflow the stack.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class JsonLimits {
public:
    static constexpr std::size_t kDefaultMaxDepth = 64;
    static constexpr std::size_t kDefaultMaxBytes = 4u << 20;

    std::size_t maxDepth = kDefaultMaxDepth;  // nested objects and arrays
    std::size_t maxBytes = kDefaultMaxBytes;

    // True when text is within the limits; otherwise false with the reason in reason.
    bool Allows(std::string_view text, std::string& reason) const;
};

}  // namespace Engine
