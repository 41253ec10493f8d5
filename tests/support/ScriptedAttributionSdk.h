// Test helper: an attribution SDK whose installation id, conversion answer (and its delay) and
// failures are chosen by the test; it records what it was told.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/Services/Sdk/AttributionSdk.h"
#include "framework/Services/Sdk/SdkScheduler.h"

namespace Corvane::Testing {

class ScriptedAttributionSdk : public Services::AttributionSdk {
public:
    struct Event {
        std::string name;
        TextParameters parameters;
    };

    // Chosen by the test.
    std::string installationId = "scripted-install-id";
    std::optional<std::string> conversionAnswer;  // sent to the receiver after Start
    float conversionDelaySeconds = 0.0f;
    std::string throwMessage;                     // non-empty: SendEvent throws this
    std::vector<std::string>* journal = nullptr;  // shared with other SDKs: "attribution:<name>"

    // Recorded.
    std::optional<bool> isDebug;
    std::string devKey;
    std::string appId;
    std::weak_ptr<Services::AttributionConversionReceiver> receiver;
    int starts = 0;
    std::vector<Event> events;

    void SetIsDebug(bool debug) override { isDebug = debug; }
    void Init(const std::string& key, const std::string& app,
              std::weak_ptr<Services::AttributionConversionReceiver> to) override {
        devKey = key;
        appId = app;
        receiver = std::move(to);
    }
    void Start() override {
        ++starts;
        if (!conversionAnswer) return;
        auto target = receiver;
        std::string answer = *conversionAnswer;
        Services::SdkScheduler::After(conversionDelaySeconds, [target, answer] {
            if (auto to = target.lock()) to->onConversionDataSuccess(answer);
        });
    }
    std::string GetInstallationId() override { return installationId; }
    void SendEvent(const std::string& name, const TextParameters& parameters) override {
        if (!throwMessage.empty()) throw std::runtime_error(throwMessage);
        events.push_back({name, parameters});
        if (journal) journal->push_back("attribution:" + name);
    }
};

}  // namespace Corvane::Testing
