// Test helper: an analytics SDK that records the events (with their typed parameters) and the
// user properties it is handed, and can be told to throw.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/Services/Sdk/AnalyticsSdk.h"

namespace Corvane::Testing {

class RecordingAnalyticsSdk : public Services::AnalyticsSdk {
public:
    struct Event {
        std::string name;
        Parameters parameters;
    };

    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> properties;
    std::string throwMessage;                     // non-empty: every call throws this
    std::vector<std::string>* journal = nullptr;  // shared with other SDKs: "analytics:<name>"

    void LogEvent(const std::string& name, const Parameters& parameters) override {
        if (!throwMessage.empty()) throw std::runtime_error(throwMessage);
        events.push_back({name, parameters});
        if (journal) journal->push_back("analytics:" + name);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        if (!throwMessage.empty()) throw std::runtime_error(throwMessage);
        properties.emplace_back(name, value);
    }
};

}  // namespace Corvane::Testing
