// The analytics half of the remote configuration and analytics platform SDK: what the game
// needs of it. The local implementation appends to the analytics outbox.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/Services/Sdk/SdkSlot.h"

namespace Corvane::Services {

class AnalyticsSdk {
public:
    // A typed SDK parameter: integer, floating or text.
    using Parameter = std::variant<std::int64_t, double, std::string>;
    using Parameters = std::vector<std::pair<std::string, Parameter>>;

    virtual ~AnalyticsSdk() = default;
    // An empty list logs the event without parameters. May throw; callers catch.
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

template <>
std::shared_ptr<AnalyticsSdk> MakeLocalSdk<AnalyticsSdk>();

}  // namespace Corvane::Services
