// The depth scan skips string contents (with their escapes), so brackets inside texts do not
// count.
#include "engine/Core/JsonLimits.h"

namespace Engine {

// Refuses text over the byte limit, then walks the rest once, counting open brackets, and stops at
// the first one past maxDepth. It does not check that the JSON is well formed, and it writes
// reason only on a refusal.
bool JsonLimits::Allows(std::string_view text, std::string& reason) const {
    if (text.size() > maxBytes) {
        reason = "longer than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With maxDepth 2, "[[[" is refused at its third bracket, where depth becomes 3.
            if (++depth > maxDepth) {
                reason = "nested deeper than " + std::to_string(maxDepth) + " levels";
                return false;
            }
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return true;
}

}  // namespace Engine
