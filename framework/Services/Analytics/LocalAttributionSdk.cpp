// Attribution events as text-valued JSON lines of the attribution outbox.
#include "framework/Services/Analytics/LocalAttributionSdk.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/Core/Log.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/Sdk/SdkScheduler.h"
#include "framework/Services/Settings/ServiceSettings.h"

namespace Corvane::Services {

// Makes the default attribution SDK, which records events in its own outbox and answers the
// conversion question itself. Init stores the receiver and must come before Start, which schedules
// the answer for it on the first start only. The installation id is made at the first request for
// it and read from PlayerPrefs after that.
template <>
std::shared_ptr<AttributionSdk> MakeLocalSdk<AttributionSdk>() {
    return std::make_shared<LocalAttributionSdk>();
}

LocalAttributionSdk::LocalAttributionSdk()
    : outbox_(std::make_shared<EventOutbox>(
          "attribution", [] { return ServiceSettings::Get().endpoints.attribution; })) {}

void LocalAttributionSdk::Init(const std::string& devKey, const std::string& appId,
                               std::weak_ptr<AttributionConversionReceiver> receiver) {
    devKey_ = devKey;
    appId_ = appId;
    receiver_ = std::move(receiver);
    if (devKey_.empty()) Engine::Log::Warning("AttributionSdk: initialised without a key");
}

void LocalAttributionSdk::Start() {
    const bool firstStart = !started_;
    // Read before GetInstallationId can run below: that call creates the key, and a first launch
    // would then look like a later one.
    const bool firstLaunch = !Engine::PlayerPrefs::HasKey(kInstallIdKey);
    started_ = true;
    if (isDebug_) Engine::Log::Info("AttributionSdk: started for " + GetInstallationId());
    // Only the first start answers, and only if a receiver is alive; further calls leave it at
    // that.
    if (!firstStart || receiver_.expired()) return;
    // No campaign can reach a local install: the answer is always organic, as from a store.
    const std::string payload = std::string(R"({"af_status":"Organic","is_first_launch":)") +
                                (firstLaunch ? "true" : "false") + "}";
    // The callback takes copies of the weak pointer and the payload, not this object, so it needs
    // neither the SDK nor the component to outlive the wait.
    std::weak_ptr<AttributionConversionReceiver> receiver = receiver_;
    SdkScheduler::After(0.0f, [receiver, payload] {
        if (auto target = receiver.lock()) target->onConversionDataSuccess(payload);
    });
}

std::string LocalAttributionSdk::GetInstallationId() {
    std::string id = Engine::PlayerPrefs::GetString(kInstallIdKey);
    if (!id.empty()) return id;
    // An installation id is unique per device, not part of a replayable run: seed from the clock.
    std::mt19937_64 random(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    char text[32];
    // Zero padding keeps the length fixed: 42 and 7 give 0000000000042-000007. That is 13 + 1 + 6
    // = 20 characters, which fits the buffer with its end mark.
    std::snprintf(text, sizeof text, "%013llu-%06llu",
                  static_cast<unsigned long long>(random() % 10000000000000ULL),
                  static_cast<unsigned long long>(random() % 1000000ULL));
    id = text;
    Engine::PlayerPrefs::SetString(kInstallIdKey, id);
    // Saved at once so the next run finds the same id. A failed save is only logged, and the
    // caller still gets the id.
    if (!Engine::PlayerPrefs::Save()) Engine::Log::Error("AttributionSdk: the store did not save");
    return id;
}

void LocalAttributionSdk::SendEvent(const std::string& name, const TextParameters& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        params[key] = value;
    if (isDebug_) Engine::Log::Info("AttributionSdk: event " + name);
    outbox_->Append(outbox_->MakeLine("event", name, std::move(params), GetInstallationId()));
}

}  // namespace Corvane::Services
