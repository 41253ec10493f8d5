// The remote configuration half of the remote configuration and analytics platform SDK: what the
// game needs of it. The local implementation fetches the parameters over HTTP.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Services/Sdk/SdkSlot.h"

namespace Corvane::Services {

class RemoteConfigSdk {
public:
    enum class FetchOutcome { Cancelled, Failed, Completed };
    enum class LastFetchStatus { Success, Pending, FailureThrottled, FailureOther, NoFetchYet };

    struct FetchInfo {
        LastFetchStatus status = LastFetchStatus::NoFetchYet;
        std::string fetchTime;         // of the last successful fetch, ISO UTC; empty before one
        std::string throttledEndTime;  // with FailureThrottled: when the server asks again, ISO UTC
    };

    // Every answer comes on the main thread in a later frame, never inside the call.
    using StatusDone = std::function<void(const std::string& status)>;
    using FetchDone = std::function<void(FetchOutcome outcome)>;
    using Done = std::function<void()>;

    virtual ~RemoteConfigSdk() = default;

    // Checks (and where it can, repairs) what the SDK needs on the device: "available" when ready,
    // another status text otherwise.
    virtual void CheckAndFixDependencies(StatusDone done) = 0;
    // Asks the server for the parameters, ignoring any cache (expiration zero). The fetched values
    // wait until Activate.
    virtual void FetchNoCache(FetchDone done) = 0;
    // The status of the last fetch and the time of the last successful one.
    virtual FetchInfo Info() const = 0;
    // Makes the fetched parameters the active ones.
    virtual void Activate(Done done) = 0;
    // The active parameters' keys in the server's order, and a key's value as text (empty for an
    // unknown key).
    virtual std::vector<std::string> Keys() const = 0;
    virtual std::string Value(const std::string& key) const = 0;
};

template <>
std::shared_ptr<RemoteConfigSdk> MakeLocalSdk<RemoteConfigSdk>();

}  // namespace Corvane::Services
