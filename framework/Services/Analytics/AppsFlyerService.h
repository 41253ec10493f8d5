// The attribution bridge: starts the attribution SDK with the remote key, gives out this
// installation's id, and forwards the events analytics routes to attribution.
#pragma once

#include <memory>
#include <string>

#include "engine/Core/SingletonBehaviour.h"
#include "framework/Services/Analytics/EventParams.h"
#include "framework/Services/Sdk/AttributionSdk.h"

namespace Corvane::Services {

class AppsFlyerService : public Engine::SingletonBehaviour<AppsFlyerService>,
                         public AttributionConversionReceiver {
    UNJAM_COMPONENT(AppsFlyerService)
public:
    std::string devKey;
    std::string appID;
    std::string UWPAppID;
    bool isDebug = false;
    bool getConversionData = false;
    bool isInit = false;
    AttributionSdk::TextParameters paraConvert;  // the event being sent

    // Stores the values, then sets the SDK's debug mode, initialises it (with this object as
    // the conversion receiver only when asked) and starts it.
    void Init(const std::string& key, const std::string& appId, bool debug, bool conversionData);
    std::string GetAppsFlyerId();
    // Values as text; without parameters the event carries "test" = "test". SDK errors are
    // logged, never passed on.
    void LogEvent(const std::string& eventName, const EventParams& para = {});

    void onConversionDataSuccess(const std::string& payload) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& payload) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

private:
    // Lets the SDK hold this component weakly: it expires when the component goes. A copy
    // (a cloned object) starts without one, so it never speaks for the original.
    struct ReceiverHandle {
        std::shared_ptr<AttributionConversionReceiver> self;
        ReceiverHandle() = default;
        ReceiverHandle(const ReceiverHandle&) {}
        ReceiverHandle& operator=(const ReceiverHandle&) { return *this; }
    };
    ReceiverHandle receiver_;
};

}  // namespace Corvane::Services
