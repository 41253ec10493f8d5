// Looking up remote parameters by key.
#include "framework/Services/RemoteConfig/RemoteParameters.h"

namespace Corvane::Services {

std::vector<std::string> RemoteParameters::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_)
        keys.push_back(entry.first);
    return keys;
}

// Searches from the front, so the first entry wins if a key occurs twice. An empty result can also
// be a present key with empty text.
std::string RemoteParameters::Value(const std::string& key) const {
    for (const auto& [name, value] : entries_) {
        if (name == key) return value;
    }
    return {};
}

}  // namespace Corvane::Services
