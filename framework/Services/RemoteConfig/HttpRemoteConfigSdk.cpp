// The local remote configuration SDK over HTTP: one GET per fetch, the answer's status and
// parameters kept until activation.
#include "framework/Services/RemoteConfig/HttpRemoteConfigSdk.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Core/JsonLimits.h"
#include "engine/Core/JsonText.h"
#include "engine/Core/Log.h"
#include "engine/Net/WebRequest.h"
#include "framework/Services/Sdk/SdkScheduler.h"
#include "framework/Services/Settings/ServiceSettings.h"

namespace Corvane::Services {

// The object has to be owned by a shared_ptr: FetchNoCache uses weak_from_this, which would
// otherwise be empty, and its answers would be dropped.
template <>
std::shared_ptr<RemoteConfigSdk> MakeLocalSdk<RemoteConfigSdk>() {
    return std::make_shared<HttpRemoteConfigSdk>();
}

namespace {

// Ordered: the parameters keep the server's order.
using json = nlohmann::ordered_json;

// A missing member or one of another type reads as empty text instead of throwing; a missing
// status thus ends as an unknown status in ReadAnswer.
std::string TextMember(const json& answer, const char* name) {
    auto it = answer.find(name);
    return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void HttpRemoteConfigSdk::CheckAndFixDependencies(StatusDone done) {
    // Nothing to install on this platform.
    SdkScheduler::After(0.0f, [done = std::move(done)] { done("available"); });
}

void HttpRemoteConfigSdk::FetchNoCache(FetchDone done) {
    const std::string& url = ServiceSettings::Get().endpoints.remoteConfig;
    // A weak pointer, so a request under way does not keep the SDK alive. If the SDK is gone when
    // the answer comes, done is not called.
    std::weak_ptr<HttpRemoteConfigSdk> self = weak_from_this();
    auto answered = [self, done = std::move(done)](bool success, const std::string& text) {
        if (auto sdk = self.lock()) sdk->Answered(success, text, done);
    };
    // Takes the same route as a real answer, so the status and LastError are set as for a failed
    // request.
    if (url.empty()) {
        SdkScheduler::After(0.0f, [answered] { answered(false, "NotReachable"); });
        return;
    }
    Engine::WebRequest::Get(
        url, [answered](bool success, std::string text) { answered(success, text); },
        kFetchTimeoutSeconds);
}

void HttpRemoteConfigSdk::Answered(bool success, const std::string& text, const FetchDone& done) {
    FetchOutcome outcome = FetchOutcome::Failed;
    // This text alone tells a cancelled request from a failed one. Cancelling leaves info_ as it
    // was, while "NotReachable", for example, sets FailureOther.
    if (!success && text == "Aborted") {
        outcome = FetchOutcome::Cancelled;
        lastError_ = text;
    } else if (!success) {
        info_.status = LastFetchStatus::FailureOther;
        lastError_ = text;
    } else {
        // ReadAnswer writes the error only when it fails, so the previous one has to be cleared
        // first.
        lastError_.clear();
        outcome = ReadAnswer(text, info_, fetched_, lastError_);
    }
    if (!lastError_.empty()) Engine::Log::Warning("RemoteConfig: fetch: " + lastError_);
    // Called last because the receiver may ask for Info at once, as FirebaseManager does.
    done(outcome);
}

// Completed means the answer was understood, not that it brought parameters: a throttled answer is
// Completed with FailureThrottled in info. Any exception inside becomes Failed with FailureOther.
HttpRemoteConfigSdk::FetchOutcome HttpRemoteConfigSdk::ReadAnswer(const std::string& body,
                                                                  FetchInfo& info,
                                                                  Parameters& fetched,
                                                                  std::string& error) {
    try {
        std::string tooBig;
        if (!Engine::JsonLimits{}.Allows(body, tooBig))
            throw std::runtime_error("the answer is " + tooBig);
        const json answer = json::parse(body);
        if (!answer.is_object()) throw std::runtime_error("the answer is not a JSON object");
        const std::string status = TextMember(answer, "status");
        if (status == "success") {
            // value returns a new object, which the const reference keeps alive to the end of the
            // block. Without a parameters member it is an empty object, so such a success empties
            // the fetched set.
            const json& parameters = answer.value("parameters", json::object());
            if (!parameters.is_object()) throw std::runtime_error("parameters is not an object");
            Parameters read;
            for (const auto& [key, value] : parameters.items()) {
                // Each value is meant to be text; anything else stands for its own JSON text.
                read.emplace_back(
                    key, value.is_string() ? value.get<std::string>() : Engine::JsonText(value));
            }
            // Replaced only once the whole list is read, so an exception in the loop leaves the
            // earlier parameters in place. Throttled and pending answers do not touch them either.
            fetched = std::move(read);
            info.status = LastFetchStatus::Success;
            info.fetchTime = TextMember(answer, "fetchTime");
            return FetchOutcome::Completed;
        }
        if (status == "throttled") {
            info.status = LastFetchStatus::FailureThrottled;
            info.throttledEndTime = TextMember(answer, "throttleEndTime");
            return FetchOutcome::Completed;
        }
        if (status == "pending") {
            info.status = LastFetchStatus::Pending;
            return FetchOutcome::Completed;
        }
        throw std::runtime_error("unknown status \"" + status + "\"");
    } catch (const std::exception& e) {
        info.status = LastFetchStatus::FailureOther;
        error = std::string("unreadable answer: ") + e.what();
        return FetchOutcome::Failed;
    }
}

void HttpRemoteConfigSdk::Activate(Done done) {
    // A copy, so fetched_ stays for a repeated activation, and a later fetch does not change what
    // Keys and Value give until Activate is called again.
    active_ = RemoteParameters(fetched_);
    SdkScheduler::After(0.0f, std::move(done));
}

}  // namespace Corvane::Services
