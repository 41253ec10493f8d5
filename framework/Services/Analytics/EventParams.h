// Parameters of an analytics event: named values in sending order. A value may be none, which
// the analytics path skips with a warning.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Corvane::Services {

using EventValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using EventParams = std::vector<std::pair<std::string, EventValue>>;

// The value's text: numbers in their shortest decimal form, none as the empty text.
std::string EventValueText(const EventValue& value);

}  // namespace Corvane::Services
