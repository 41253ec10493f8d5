// Test helper: an analytics SDK that records every event with its typed parameters and every
// user property, can be told to throw, and can note its calls in a journal shared with the
// attribution stand-in (to check which SDK heard an event first).
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/Services/Sdk/AnalyticsSdk.h"

namespace Corvane::Services {

class ScriptedAnalyticsSdk : public AnalyticsSdk {
public:
    struct Event {
        std::string name;
        Parameters parameters;
    };

    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::string throwMessage;                     // non-empty: every call throws this
    std::vector<std::string>* journal = nullptr;  // shared with other SDKs: "analytics:<name>"

    void LogEvent(const std::string& name, const Parameters& parameters) override {
        if (!throwMessage.empty()) throw std::runtime_error(throwMessage);
        events.push_back({name, parameters});
        if (journal) journal->push_back("analytics:" + name);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        if (!throwMessage.empty()) throw std::runtime_error(throwMessage);
        userProperties.emplace_back(name, value);
    }
};

}  // namespace Corvane::Services
