// Dotted version numbers such as "1.2.3", compared part by part as numbers.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Corvane::Services {

class VersionNumber {
public:
    // The parts of a text of one or more dot-separated decimal numbers; nullopt for anything
    // else (empty parts, signs, spaces, letters, a part too large for an int).
    static std::optional<std::vector<int>> Parse(std::string_view text);
    // Negative, zero or positive as a is lower than, equal to or higher than b; missing parts
    // count as 0, so "1.2" equals "1.2.0".
    static int Compare(const std::vector<int>& a, const std::vector<int>& b);
};

}  // namespace Corvane::Services
