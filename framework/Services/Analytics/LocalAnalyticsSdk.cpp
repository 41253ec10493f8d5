// Analytics events and user properties as typed JSON lines of the analytics outbox.
#include "framework/Services/Analytics/LocalAnalyticsSdk.h"

#include <cmath>

#include "framework/Services/Sdk/AttributionSdk.h"
#include "framework/Services/Settings/ServiceSettings.h"

namespace Corvane::Services {

// Makes the default analytics SDK, which turns events and user properties into lines of one
// outbox. Both paths build a JSON object of parameters, have MakeLine stamp it and pass it to
// Append, which records it and tries to deliver. The installation id is fetched from the
// attribution SDK for each line, so records of the two services can be matched by it.
template <>
std::shared_ptr<AnalyticsSdk> MakeLocalSdk<AnalyticsSdk>() {
    return std::make_shared<LocalAnalyticsSdk>();
}

LocalAnalyticsSdk::LocalAnalyticsSdk()
    : outbox_(std::make_shared<EventOutbox>(
          "analytics", [] { return ServiceSettings::Get().endpoints.analytics; })) {}

void LocalAnalyticsSdk::LogEvent(const std::string& name, const Parameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        // The visitor stores each value under its own type, so a number stays a JSON number and
        // isn't quoted as it is on attribution.
        std::visit(
            [&params, &key = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // JSON has no infinity or NaN: such a value travels as null.
                if constexpr (std::is_same_v<V, double>) {
                    if (!std::isfinite(v)) {
                        params[key] = nullptr;
                        return;
                    }
                }
                params[key] = v;
            },
            value);
    }
    outbox_->Append(outbox_->MakeLine("event", name, std::move(params),
                                      SdkSlot<AttributionSdk>::Get().GetInstallationId()));
}

void LocalAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    // The braces make an object with one member, so a value of 12 is recorded as {"value":"12"},
    // always as text.
    nlohmann::ordered_json params = {{"value", value}};
    outbox_->Append(outbox_->MakeLine("user_property", name, std::move(params),
                                      SdkSlot<AttributionSdk>::Get().GetInstallationId()));
}

}  // namespace Corvane::Services
