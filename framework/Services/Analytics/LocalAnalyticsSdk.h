// The analytics SDK used by default: every event and user property goes to the analytics
// outbox, posted to the analytics endpoint when one is set.
#pragma once

#include <memory>
#include <string>

#include "framework/Services/Analytics/EventOutbox.h"
#include "framework/Services/Sdk/AnalyticsSdk.h"

namespace Corvane::Services {

class LocalAnalyticsSdk : public AnalyticsSdk {
public:
    LocalAnalyticsSdk();

    void LogEvent(const std::string& name, const Parameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    EventOutbox& Outbox() { return *outbox_; }

private:
    std::shared_ptr<EventOutbox> outbox_;
};

}  // namespace Corvane::Services
