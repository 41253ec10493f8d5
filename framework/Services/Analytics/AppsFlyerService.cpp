// Starting the attribution SDK, its installation id, events as text and its conversion answers.
#include "framework/Services/Analytics/AppsFlyerService.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/Core/JsonLimits.h"
#include "engine/Core/JsonText.h"
#include "engine/Core/Log.h"

namespace Corvane::Services {

using Engine::Log;

namespace {

// The payload as a map of texts; it is not used further, but an unreadable one is reported.
void ConvertPayload(const std::string& payload) {
    std::string tooBig;
    // The size check runs before the parser sees the text; a refused payload is logged with the
    // reason and goes no further.
    if (!Engine::JsonLimits{}.Allows(payload, tooBig)) {
        Log::Error("AppsFlyerService: the conversion payload is " + tooBig);
        return;
    }
    // With exceptions off, broken text gives a discarded value. That is not an object either, so
    // the one check below catches both bad syntax and a bare array or number.
    const nlohmann::json data = nlohmann::json::parse(payload, nullptr, false);
    if (!data.is_object()) {
        Log::Error("AppsFlyerService: the conversion payload is not an object");
        return;
    }
    AttributionSdk::TextParameters converted;
    // Texts are copied without quotes and other values as JSON text:
    // {"af_status":"Organic","is_first_launch":true} becomes Organic and true.
    for (const auto& [key, value] : data.items())
        converted[key] = value.is_string() ? value.get<std::string>() : Engine::JsonText(value);
}

}  // namespace

void AppsFlyerService::Init(const std::string& key, const std::string& appId, bool debug,
                            bool conversionData) {
    devKey = key;
    appID = appId;
    isDebug = debug;
    getConversionData = conversionData;
    AttributionSdk& sdk = SdkSlot<AttributionSdk>::Get();
    // Debug mode goes in before Start, because the default SDK reads it there to decide whether to
    // log.
    sdk.SetIsDebug(isDebug);
    std::weak_ptr<AttributionConversionReceiver> receiver;
    if (getConversionData) {
        // The deleter does nothing: this pointer doesn't own the component, it only gives the SDK
        // something to watch. Its lifetime is that of receiver_, so the SDK's weak pointer expires
        // with the component.
        receiver_.self = std::shared_ptr<AttributionConversionReceiver>(
            this, [](AttributionConversionReceiver*) {});
        receiver = receiver_.self;
    }
    // Without conversion data the receiver is an empty weak pointer, which the default SDK treats
    // as expired and so schedules no answer.
    sdk.Init(devKey, appID, receiver);
    sdk.Start();
    isInit = true;
}

std::string AppsFlyerService::GetAppsFlyerId() {
    return SdkSlot<AttributionSdk>::Get().GetInstallationId();
}

void AppsFlyerService::LogEvent(const std::string& eventName, const EventParams& para) {
    AttributionSdk::TextParameters sent;
    if (para.empty()) {
        sent = {{"test", "test"}};
    } else {
        // The map is a member, so the values of the previous event must go first or they would
        // travel with this one.
        paraConvert.clear();
        for (const auto& [key, value] : para) {
            // A value that is none has no text to credit: it is left out, as on analytics.
            if (std::holds_alternative<std::monostate>(value)) {
                Log::Warning("AppsFlyerService.LogEvent: parameter " + key + " is null");
                continue;
            }
            paraConvert[key] = EventValueText(value);
        }
        // If every value was none, this map is empty and the event goes out without parameters;
        // the test pair stands in only for an empty list.
        sent = paraConvert;
    }
    try {
        SdkSlot<AttributionSdk>::Get().SendEvent(eventName, sent);
    } catch (const std::exception& e) {
        Log::Error(std::string("AF TrackRichEvent messageError: ") + e.what());
    }
}

void AppsFlyerService::onConversionDataSuccess(const std::string& payload) {
    Log::Info("didReceiveConversionData " + payload);
    ConvertPayload(payload);
}

void AppsFlyerService::onConversionDataFail(const std::string& error) {
    Log::Info("didReceiveConversionDataWithError " + error);
}

void AppsFlyerService::onAppOpenAttribution(const std::string& payload) {
    Log::Info("onAppOpenAttribution " + payload);
    ConvertPayload(payload);
}

void AppsFlyerService::onAppOpenAttributionFailure(const std::string& error) {
    Log::Info("onAppOpenAttributionFailure " + error);
}

}  // namespace Corvane::Services
