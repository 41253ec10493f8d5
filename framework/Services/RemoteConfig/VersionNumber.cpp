// Reading and comparing dotted version numbers.
#include "framework/Services/RemoteConfig/VersionNumber.h"

#include <algorithm>
#include <charconv>

namespace Corvane::Services {

std::optional<std::vector<int>> VersionNumber::Parse(std::string_view text) {
    std::vector<int> parts;
    while (true) {
        // "1.20" gives 1, then 20 once no dot is left; "1." leaves an empty last part and is
        // refused.
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        int value = 0;
        const char* end = part.data() + part.size();
        // The digit test is needed because from_chars accepts a minus sign.
        if (part.empty() ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        auto [stop, error] = std::from_chars(part.data(), end, value);
        // Reached by digits that overflow an int, such as 2147483648.
        if (error != std::errc() || stop != end) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

int VersionNumber::Compare(const std::vector<int>& a, const std::vector<int>& b) {
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = i < a.size() ? a[i] : 0;
        const int y = i < b.size() ? b[i] : 0;
        // The first differing part decides: 1.10 against 1.9 gives 1, since 10 is above 9.
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace Corvane::Services
