// The local remote configuration SDK: fetches the parameters from the remoteConfig endpoint of
// the service settings; with no endpoint every fetch fails as "NotReachable" without a request.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Services/RemoteConfig/RemoteParameters.h"
#include "framework/Services/Sdk/RemoteConfigSdk.h"

namespace Corvane::Services {

class HttpRemoteConfigSdk : public RemoteConfigSdk,
                            public std::enable_shared_from_this<HttpRemoteConfigSdk> {
public:
    using Parameters = RemoteParameters::Entries;
    static constexpr float kFetchTimeoutSeconds = 10.0f;

    void CheckAndFixDependencies(StatusDone done) override;
    void FetchNoCache(FetchDone done) override;
    FetchInfo Info() const override { return info_; }
    void Activate(Done done) override;
    std::vector<std::string> Keys() const override { return active_.Keys(); }
    std::string Value(const std::string& key) const override { return active_.Value(key); }

    // Why the last fetch failed or was cancelled ("NotReachable", an HTTP status line, ...);
    // empty after a fetch the server answered.
    const std::string& LastError() const { return lastError_; }

    // Reads a server answer: the outcome, with info and the fetched parameters updated. An
    // unreadable body is a failed fetch with the reason in error.
    static FetchOutcome ReadAnswer(const std::string& body, FetchInfo& info, Parameters& fetched,
                                   std::string& error);

private:
    void Answered(bool success, const std::string& text, const FetchDone& done);

    FetchInfo info_;
    Parameters fetched_;
    RemoteParameters active_;
    std::string lastError_;
};

}  // namespace Corvane::Services
