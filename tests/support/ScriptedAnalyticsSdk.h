// Test helper: an analytics SDK that records every event with its typed parameters and every
// user property, and can be told to throw.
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
    bool throwOnCall = false;

    void LogEvent(const std::string& name, const Parameters& parameters) override {
        if (throwOnCall) throw std::runtime_error("scripted analytics failure");
        events.push_back({name, parameters});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        if (throwOnCall) throw std::runtime_error("scripted analytics failure");
        userProperties.emplace_back(name, value);
    }
};

}  // namespace Corvane::Services
