// Placeholder until the outbox-backed analytics SDK lands: events are dropped.
#include "framework/Services/Sdk/AnalyticsSdk.h"

namespace Corvane::Services {

namespace {
class DroppingAnalyticsSdk : public AnalyticsSdk {
public:
    void LogEvent(const std::string&, const Parameters&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
};
}  // namespace

template <>
std::shared_ptr<AnalyticsSdk> MakeLocalSdk<AnalyticsSdk>() {
    return std::make_shared<DroppingAnalyticsSdk>();
}

}  // namespace Corvane::Services
