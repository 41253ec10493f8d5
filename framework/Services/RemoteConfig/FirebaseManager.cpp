// Initialising the remote configuration bridge, its fetch, activation and save steps, parsing,
// and the analytics SDK side of event logging.
#include "framework/Services/RemoteConfig/FirebaseManager.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/App/TextAssets.h"
#include "engine/Core/JsonLimits.h"
#include "engine/Core/JsonText.h"
#include "engine/Core/Log.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/RemoteConfig/FirebaseConfigReader.h"
#include "framework/Services/Sdk/AnalyticsSdk.h"

namespace Corvane::Services {

using Engine::Log;
using FetchOutcome = RemoteConfigSdk::FetchOutcome;
using LastFetchStatus = RemoteConfigSdk::LastFetchStatus;

namespace {

// The end of the JSON string that opens at text[open] (one past its closing quote), or npos.
std::size_t StringEnd(const std::string& text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string: in "a\"b" opened at 0, the quote at 3 is passed over and the result is 6.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return std::string::npos;
}

// A member name of letters and underscores ending in "key", in any case.
bool IsKeyName(std::string_view name) {
    // Without this, the start of the tail below would wrap around for a shorter name and substr
    // would throw.
    if (name.size() < 3) return false;
    for (char c : name) {
        // The cast matters: std::isalpha is undefined for a negative char, which a UTF-8 byte can
        // be.
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    std::string tail(name.substr(name.size() - 3));
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == "key";
}

// Gives text.size() when nothing but spaces is left, so callers check the bound before they read
// the character.
std::size_t SkipSpaces(const std::string& text, std::size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

// The configuration carries the ad and attribution SDK keys: they never reach the log. One
// pass over the text, so its length costs no more than reading it.
std::string WithoutKeys(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    // Characters outside strings are copied one by one and strings as a whole, so a brace or colon
    // inside a string is not taken for structure. {"sdkKey": "abc", "n": 1} comes out as
    // {"sdkKey": "***", "n": 1}.
    while (at < text.size()) {
        if (text[at] != '"') {
            out += text[at++];
            continue;
        }
        const std::size_t nameEnd = StringEnd(text, at);
        // at still stands on the opening quote here, so the append after the loop copies the rest
        // from there.
        if (nameEnd == std::string::npos) break;
        out.append(text, at, nameEnd - at);
        // The view leaves out both quotes; nameEnd is at least at + 2, so an empty string gives
        // length 0 rather than wrapping.
        const std::string_view name(text.data() + at + 1, nameEnd - at - 2);
        at = nameEnd;
        if (!IsKeyName(name)) continue;
        const std::size_t colon = SkipSpaces(text, at);
        // A string value can pass the name test too, but in JSON no colon follows it, so it stays
        // as it is.
        if (colon >= text.size() || text[colon] != ':') continue;
        const std::size_t value = SkipSpaces(text, colon + 1);
        if (value >= text.size() || text[value] != '"') continue;
        const std::size_t valueEnd = StringEnd(text, value);
        if (valueEnd == std::string::npos) break;
        // Copies the colon and the spaces around it, which keeps the layout of the logged text.
        out.append(text, at, value - at);
        out += "\"***\"";
        at = valueEnd;
    }
    if (at < text.size()) out.append(text, at);  // an unterminated text, as it was
    return out;
}

}  // namespace

// The lambda holds only a weak pointer to alive_, which dies with the manager, so a late SDK
// answer never reaches the captured raw this. The generic arguments let one wrapper serve the
// status, the outcome and the activation callback without arguments.
template <class F>
auto FirebaseManager::WhileAlive(F continuation) {
    return [alive = std::weak_ptr<int>(alive_), continuation](auto&&... args) {
        if (!alive.expired()) continuation(std::forward<decltype(args)>(args)...);
    };
}

void FirebaseManager::Init() {
    // A call during the check or after a success does nothing. A failed check leaves both flags
    // false, so Init can then ask again.
    if (isInitialized || isCheckingDependencies_) return;
    // Set before the SDK is asked: OnDependencies clears it, and an answer given within the call
    // would otherwise be overwritten.
    isCheckingDependencies_ = true;
    SdkSlot<RemoteConfigSdk>::Get().CheckAndFixDependencies(
        WhileAlive([this](const std::string& status) { OnDependencies(status); }));
}

void FirebaseManager::OnDependencies(const std::string& status) {
    isCheckingDependencies_ = false;
    if (status != "available") {
        Log::Error("Could not resolve all Firebase dependencies: " + status);
        isDependencyCheckFailed = true;
        return;
    }
    isInitialized = true;
    // Static, unlike isInitialized: it opens LogEvent for events with parameters and is not tied
    // to this instance.
    isFirebaseAnalyticInitSuccess = true;
    EnableRemoteConfigModule();
}

void FirebaseManager::EnableRemoteConfigModule() {
    Log::Info("Load EnableRemoteConfigModule");
    // Comes before the fetch so that ParseConfig has text to read while the fetch runs, and still
    // has it when the fetch fails.
    LoadStoredConfig();
    isRemoteConfigFetchEnded = false;
    // The SDK starts with no in-app defaults: the layers above stand in for them.
    SdkSlot<RemoteConfigSdk>::Get().FetchNoCache(
        WhileAlive([this](FetchOutcome outcome) { OnFetched(outcome); }));
}

void FirebaseManager::LoadStoredConfig() {
    if (Engine::PlayerPrefs::HasKey(CONFIG_FIREBASE_LOCAL)) {
        defaultsConfig = Engine::PlayerPrefs::GetString(CONFIG_FIREBASE_LOCAL);
    } else if (auto shipped = Engine::TextAssets::Load(kShippedConfig)) {
        defaultsConfig = *shipped;
    } else {
        // Clears text left from an earlier call when neither source has any.
        defaultsConfig.clear();
    }
}

void FirebaseManager::OnFetched(FetchOutcome outcome) {
    if (outcome == FetchOutcome::Cancelled) {
        Log::Warning("[RemoteConfig] Fetch canceled.");
        EndFetch(false, true);
        return;
    }
    if (outcome == FetchOutcome::Failed) {
        Log::Error("[RemoteConfig] Fetch encountered an error.");
        EndFetch(false, true);
        return;
    }
    Log::Info("[RemoteConfig] Fetch completed successfully!");
    RemoteConfigSdk& sdk = SdkSlot<RemoteConfigSdk>::Get();
    // A completed fetch only means that the SDK got an answer; the status tells whether there are
    // values to activate.
    const RemoteConfigSdk::FetchInfo info = sdk.Info();
    switch (info.status) {
        case LastFetchStatus::Success:
            Log::Info("[RemoteConfig] Remote data loaded and ready (last fetch time " +
                      info.fetchTime + ").");
            // Keys and Value read the active parameters, so the text can be built only after
            // activation. OnActivated ends the fetch, hence the return past EndFetch below.
            sdk.Activate(WhileAlive([this] { OnActivated(); }));
            return;
        case LastFetchStatus::Pending:
            Log::Error("[RemoteConfig] Latest Fetch call still pending.");
            break;
        case LastFetchStatus::FailureThrottled:
            Log::Error("[RemoteConfig] Fetch throttled until " + info.throttledEndTime);
            break;
        case LastFetchStatus::FailureOther:
            Log::Error("[RemoteConfig] Fetch failed for unknown reason");
            break;
        case LastFetchStatus::NoFetchYet:
            break;
    }
    // These statuses end the fetch without calling onRemoteConfigFetchComplete, so code waiting
    // for them has to watch isRemoteConfigFetchEnded.
    EndFetch(false, false);
}

// The new text is in place before the flag is set and the callback runs, so a listener that calls
// ParseConfig at once reads this run's values. A failed save is caught in ShowAllConfigs and does
// not stop completion.
void FirebaseManager::OnActivated() {
    ShowAllConfigs();
    isRemoteConfigFetchComplete = true;
    EndFetch(true, true);
}

void FirebaseManager::EndFetch(bool isSuccess, bool notify) {
    // Set ahead of the callback so that a listener asking IsRemoteConfigFetchEnded gets true. The
    // callback is tested first because calling an empty std::function throws.
    isRemoteConfigFetchEnded = true;
    if (notify && onRemoteConfigFetchComplete) onRemoteConfigFetchComplete(isSuccess);
}

void FirebaseManager::ShowAllConfigs() {
    try {
        const std::string json = GetRemoteConfigJson();
        Log::Info("ShowAllConfigs::: " + WithoutKeys(json));
        // An empty fetch keeps, and stores again, the text the run started from.
        if (!json.empty()) defaultsConfig = json;
        Engine::PlayerPrefs::SetString(CONFIG_FIREBASE_LOCAL, defaultsConfig);
        // The failure goes to the catch below and is logged; defaultsConfig already holds its
        // text, so this run carries on with it.
        if (!Engine::PlayerPrefs::Save()) throw std::runtime_error("the store did not save");
    } catch (const std::exception& e) {
        Log::Error(std::string("GetRemoteConfigJson: ") + e.what());
    }
}

std::string FirebaseManager::GetRemoteConfigJson() const {
    const RemoteConfigSdk& sdk = SdkSlot<RemoteConfigSdk>::Get();
    const std::vector<std::string> keys = sdk.Keys();
    // Empty text rather than "{}", which tells ShowAllConfigs to keep the text it has.
    if (keys.empty()) return {};
    // Built as one object, so any key and any value text give a copy the next start can read.
    nlohmann::ordered_json config = nlohmann::ordered_json::object();
    // Each value text is parsed and put in as JSON, not as a string: level with the text 5 becomes
    // the number 5, while the text hello is no JSON and loses only its own key.
    for (const std::string& key : keys) {
        const std::string text = sdk.Value(key);
        std::string reason;
        nlohmann::ordered_json value;
        // The limits come before the parser, so text they refuse is never parsed. A refusal must
        // fill reason, since the test below goes by reason alone.
        if (Engine::JsonLimits{}.Allows(text, reason)) {
            // The false turns exceptions off: bad text gives a discarded value, and the loop goes
            // on to the next key.
            value = nlohmann::ordered_json::parse(text, nullptr, false);
            if (value.is_discarded()) reason = "not JSON text";
        }
        if (!reason.empty()) {
            Log::Error("GetRemoteConfigJson: the value of \"" + key + "\" is " + reason +
                       "; left out");
            continue;
        }
        config[key] = std::move(value);
    }
    return Engine::JsonText(config);
}

void FirebaseManager::LogEvent(const std::string& name, const EventParams& parameters) {
    if (!parameters.empty() && !isFirebaseAnalyticInitSuccess) {
        Log::Error("FirebaseManager.LogEvent: analytics is not ready; dropped " + name);
        return;
    }
    const std::string sdkName = AnalyticService::NormaliseName(name);
    AnalyticsSdk::Parameters typed;
    for (const auto& [key, value] : parameters) {
        const std::string sdkKey = AnalyticService::NormaliseName(key);
        // A null parameter is dropped with a warning, but the event is still sent with the others.
        if (std::holds_alternative<std::monostate>(value)) {
            Log::Warning("LogEvent:: Parameter " + key + " is null");
        } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
            typed.emplace_back(sdkKey, *integer);
        } else if (const auto* floating = std::get_if<double>(&value)) {
            typed.emplace_back(sdkKey, *floating);
        } else {
            // Text is taken to be the one kind left. A new kind in EventParams needs its own
            // branch above, as std::get would throw here, outside the try.
            typed.emplace_back(sdkKey, std::get<std::string>(value));
        }
    }
    try {
        SdkSlot<AnalyticsSdk>::Get().LogEvent(sdkName, typed);
    } catch (const std::exception& e) {
        Log::Error("FirebaseManager.LogEvent " + sdkName + ": " + e.what());
    } catch (...) {
        // Catches what does not derive from std::exception, so a failing SDK cannot interrupt the
        // caller of LogEvent.
        Log::Error("FirebaseManager.LogEvent " + sdkName + ": the SDK failed");
    }
}

template <>
FirebaseConfig FirebaseManager::ParseConfig<FirebaseConfig>() const {
    FirebaseConfig config;
    // No text is a normal case and gives the record's defaults without an error in the log. Text
    // that cannot be read gives them too, as Read leaves config untouched when it fails.
    if (defaultsConfig.empty()) return config;
    std::string error;
    if (!FirebaseConfigReader::Read(defaultsConfig, config, error)) {
        Log::Error("ParseConfig: error: " + error);
    }
    return config;
}

}  // namespace Corvane::Services
