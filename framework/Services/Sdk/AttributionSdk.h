// The attribution platform SDK: what the game needs of it. The local implementation appends to
// the attribution outbox and keeps the installation id in the key-value store.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/Services/Sdk/SdkSlot.h"

namespace Corvane::Services {

// Receives the SDK's conversion and deep-link answers; payloads are JSON text.
class AttributionConversionReceiver {
public:
    virtual ~AttributionConversionReceiver() = default;
    virtual void onConversionDataSuccess(const std::string& payload) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& payload) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class AttributionSdk {
public:
    using TextParameters = std::map<std::string, std::string>;

    virtual ~AttributionSdk() = default;
    virtual void SetIsDebug(bool isDebug) = 0;
    // The receiver is held weakly: it may go away before an answer comes; none means no answers.
    virtual void Init(const std::string& devKey, const std::string& appId,
                      std::weak_ptr<AttributionConversionReceiver> receiver) = 0;
    virtual void Start() = 0;
    // This installation's id, the same on every call and across runs.
    virtual std::string GetInstallationId() = 0;
    // May throw; callers catch.
    virtual void SendEvent(const std::string& name, const TextParameters& parameters) = 0;
};

template <>
std::shared_ptr<AttributionSdk> MakeLocalSdk<AttributionSdk>();

}  // namespace Corvane::Services
