// The attribution SDK used by default: events go to the attribution outbox, the installation
// id is made once and kept in the key-value store, and every install counts as organic.
#pragma once

#include <memory>
#include <string>

#include "framework/Services/Analytics/EventOutbox.h"
#include "framework/Services/Sdk/AttributionSdk.h"

namespace Corvane::Services {

class LocalAttributionSdk : public AttributionSdk {
public:
    static constexpr const char* kInstallIdKey = "APPSFLYER_USER_ID";

    LocalAttributionSdk();

    void SetIsDebug(bool isDebug) override { isDebug_ = isDebug; }
    void Init(const std::string& devKey, const std::string& appId,
              std::weak_ptr<AttributionConversionReceiver> receiver) override;
    void Start() override;
    std::string GetInstallationId() override;
    void SendEvent(const std::string& name, const TextParameters& parameters) override;

    EventOutbox& Outbox() { return *outbox_; }

private:
    std::shared_ptr<EventOutbox> outbox_;
    bool isDebug_ = false;
    std::string devKey_;
    std::string appId_;
    std::weak_ptr<AttributionConversionReceiver> receiver_;
    bool started_ = false;
};

}  // namespace Corvane::Services
