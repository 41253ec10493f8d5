// A remote value chosen by the app's version: entries {version, value}, the choice made once.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Services/RemoteConfig/VersionNumber.h"

namespace Corvane::Services {

template <class T>
struct ConfigByVersion {
    struct Config {
        std::string version;  // such as "1.2.3"
        T value{};
    };
    std::vector<Config> configs;

    // Not part of the stored form: whether a value is still to be chosen, and the choice.
    bool isDirty = true;
    T currentValue{};

    // The value for an app of this version: the entry with the highest version not above it,
    // the lowest entry when every entry is above it, the only entry whatever its version, T's
    // default with none. The first answer is kept for every later call.
    T GetValueGreaterEqualTo(const std::string& version) {
        if (!isDirty) return currentValue;
        SetValue(Choose(version));
        return currentValue;
    }
    void SetValue(T value) {
        currentValue = std::move(value);
        isDirty = false;
    }

private:
    T Choose(const std::string& version) const {
        if (configs.empty()) return T{};
        if (configs.size() == 1) return configs.front().value;
        // Entries whose version does not read cannot be placed, so they take no part.
        std::vector<std::pair<std::vector<int>, const Config*>> ordered;
        for (const Config& config : configs) {
            if (auto parts = VersionNumber::Parse(config.version))
                ordered.emplace_back(std::move(*parts), &config);
        }
        if (ordered.empty()) return configs.front().value;
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
            return VersionNumber::Compare(a.first, b.first) < 0;
        });
        if (auto wanted = VersionNumber::Parse(version)) {
            for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
                if (VersionNumber::Compare(it->first, *wanted) <= 0) return it->second->value;
            }
        }
        return ordered.front().second->value;
    }
};

// Whether to notify of (or force) an update, by version, with the store pages to send to.
struct BoolConfigByVersion : ConfigByVersion<bool> {
    std::string AndroidUrl;
    std::string iOSUrl;
};

}  // namespace Corvane::Services
