// Test helper: a remote configuration SDK whose answers, delays and held answers the test
// chooses. Answers still come through the scheduler, in a later frame.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/Services/RemoteConfig/RemoteParameters.h"
#include "framework/Services/Sdk/RemoteConfigSdk.h"
#include "framework/Services/Sdk/SdkScheduler.h"

namespace Corvane::Services {

class ScriptedRemoteConfigSdk : public RemoteConfigSdk,
                                public std::enable_shared_from_this<ScriptedRemoteConfigSdk> {
public:
    using Parameters = RemoteParameters::Entries;
    // When an answer comes: after seconds of real time, or only once Release() is called.
    struct Timing {
        float seconds = 0.0f;
        bool hold = false;
    };

    std::string dependencyStatus = "available";
    FetchOutcome fetchOutcome = FetchOutcome::Completed;
    // What Info() reports once a fetch has answered (before that: no fetch yet).
    FetchInfo lastFetch{LastFetchStatus::Success, "2026-12-23T15:00:00Z", ""};
    Parameters parameters;     // what a fetch brings; active after Activate
    bool throwOnRead = false;  // Keys and Value throw, as a broken SDK would
    Timing dependencyTiming, fetchTiming, activateTiming;

    int dependencyChecks = 0;
    int fetches = 0;
    int activations = 0;

    void CheckAndFixDependencies(StatusDone done) override {
        ++dependencyChecks;
        Answer(dependencyTiming,
               [done = std::move(done), status = dependencyStatus] { done(status); });
    }
    void FetchNoCache(FetchDone done) override {
        ++fetches;
        std::weak_ptr<ScriptedRemoteConfigSdk> self = weak_from_this();
        Answer(fetchTiming, [self, done = std::move(done), outcome = fetchOutcome] {
            if (auto sdk = self.lock()) {
                sdk->fetchAnswered_ = true;
                sdk->fetched_ = sdk->parameters;
            }
            done(outcome);
        });
    }
    FetchInfo Info() const override { return fetchAnswered_ ? lastFetch : FetchInfo{}; }
    void Activate(Done done) override {
        ++activations;
        active_ = RemoteParameters(fetched_);
        Answer(activateTiming, std::move(done));
    }
    std::vector<std::string> Keys() const override {
        if (throwOnRead) throw std::runtime_error("scripted read failure");
        return active_.Keys();
    }
    std::string Value(const std::string& key) const override {
        if (throwOnRead) throw std::runtime_error("scripted read failure");
        return active_.Value(key);
    }

    // Held answers, oldest first, come in the next frame.
    void Release() {
        std::vector<std::function<void()>> held = std::move(held_);
        held_.clear();
        for (auto& answer : held)
            SdkScheduler::After(0.0f, std::move(answer));
    }
    std::size_t Held() const { return held_.size(); }

private:
    void Answer(const Timing& timing, std::function<void()> answer) {
        if (timing.hold) {
            held_.push_back(std::move(answer));
        } else {
            SdkScheduler::After(timing.seconds, std::move(answer));
        }
    }

    bool fetchAnswered_ = false;
    Parameters fetched_;
    RemoteParameters active_;
    std::vector<std::function<void()>> held_;
};

}  // namespace Corvane::Services
