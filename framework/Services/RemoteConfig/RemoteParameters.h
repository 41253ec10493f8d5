// Remote parameters as an SDK holds them: keys in the server's order, each with its value text.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Corvane::Services {

class RemoteParameters {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    RemoteParameters() = default;
    explicit RemoteParameters(Entries entries) : entries_(std::move(entries)) {}

    std::vector<std::string> Keys() const;
    // The key's value text; empty for a key that is not there.
    std::string Value(const std::string& key) const;
    const Entries& entries() const { return entries_; }

private:
    Entries entries_;
};

}  // namespace Corvane::Services
