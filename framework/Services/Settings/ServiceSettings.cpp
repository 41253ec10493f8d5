// Reading the service settings: the shipped file, then the player's override over it.
#include "framework/Services/Settings/ServiceSettings.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/App/Application.h"
#include "engine/App/TextAssets.h"
#include "engine/Core/JsonLimits.h"
#include "engine/Core/JsonText.h"
#include "engine/Core/Log.h"

namespace Corvane::Services {

namespace {

using nlohmann::json;

// Objects merge member by member; anything else replaces.
void Merge(json& into, const json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        // Both sides must be objects to recurse: {"store":{"a":1,"b":2}} under {"store":{"b":3}}
        // becomes {"store":{"a":1,"b":3}}. A null in the override also replaces the member below
        // it, and Take then skips it, so the built-in default shows through.
        if (it->is_object() && into.contains(it.key()) && into[it.key()].is_object())
            Merge(into[it.key()], *it);
        else
            into[it.key()] = *it;
    }
}

// Empty text reads as an empty object, so a file that could not be loaded is not logged here as
// malformed. A nullopt means the text was refused and the reason already logged.
std::optional<json> ParseObject(std::string_view text, std::string_view what) {
    if (text.empty()) return json::object();
    // Merge and the readers below recurse: a file nested without end is refused first.
    if (std::string tooBig; !Engine::JsonLimits{}.Allows(text, tooBig)) {
        Engine::Log::Error("ServiceSettings: " + std::string(what) + " is " + tooBig +
                           "; its values are ignored");
        return std::nullopt;
    }
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next check handles together with arrays and plain values.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Engine::Log::Error("ServiceSettings: " + std::string(what) +
                           " is not a JSON object; its values are ignored");
        return std::nullopt;
    }
    return parsed;
}

// Copies one member when it has the field's type; otherwise logs and keeps the field.
template <class T>
void Take(const json& group, const char* groupName, const char* key, T& field) {
    auto it = group.find(key);
    // An absent or null member is no error: the field keeps its default and nothing is logged.
    if (it == group.end() || it->is_null()) return;
    try {
        if constexpr (std::is_same_v<T, std::string>) {
            // The throw goes to the catch below, so a wrong type and a failed conversion share one
            // log line. Types are not converted: levelOrderSheetId written as the number 0 is
            // refused, it must be the text "0".
            if (!it->is_string()) throw std::invalid_argument("not a text");
        } else {
            if (!it->is_number()) throw std::invalid_argument("not a number");
        }
        field = it->get<T>();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("ServiceSettings: ") + groupName + "." + key + " " +
                           e.what() + "; keeping " + Engine::JsonText(json(field)));
    }
}

// The result refers either into root or to the static empty object, so root must outlive it. An
// absent group yields the empty one, in which each Take finds nothing and keeps its default.
const json& Group(const json& root, const char* name) {
    static const json empty = json::object();
    auto it = root.find(name);
    if (it == root.end()) return empty;
    if (!it->is_object()) {
        Engine::Log::Error(std::string("ServiceSettings: ") + name + " is not an object");
        return empty;
    }
    return *it;
}

// Starts from the defaults in the struct and overwrites only what reads well. A new setting needs
// its own Take here, as members that no line asks for are ignored without a log.
ServiceSettings FromJson(const json& root) {
    ServiceSettings s;
    const json& e = Group(root, "endpoints");
    Take(e, "endpoints", "remoteConfig", s.endpoints.remoteConfig);
    Take(e, "endpoints", "analytics", s.endpoints.analytics);
    Take(e, "endpoints", "attribution", s.endpoints.attribution);
    Take(e, "endpoints", "geoIp", s.endpoints.geoIp);
    Take(e, "endpoints", "geoIpFunction", s.endpoints.geoIpFunction);
    Take(e, "endpoints", "worldTime", s.endpoints.worldTime);
    Take(e, "endpoints", "sheets", s.endpoints.sheets);
    const json& sh = Group(root, "sheets");
    Take(sh, "sheets", "spreadsheetId", s.sheets.spreadsheetId);
    Take(sh, "sheets", "levelOrderSheetId", s.sheets.levelOrderSheetId);
    Take(sh, "sheets", "tutorialSheetId", s.sheets.tutorialSheetId);
    const json& m = Group(root, "mediation");
    Take(m, "mediation", "sdkKey", s.mediation.sdkKey);
    Take(m, "mediation", "rewardId", s.mediation.rewardId);
    Take(m, "mediation", "interstitialId", s.mediation.interstitialId);
    const json& g = Group(root, "mobileAds");
    Take(g, "mobileAds", "appId", s.mobileAds.appId);
    Take(g, "mobileAds", "openId", s.mobileAds.openId);
    Take(g, "mobileAds", "bannerId", s.mobileAds.bannerId);
    Take(g, "mobileAds", "fallbackOpenId", s.mobileAds.fallbackOpenId);
    Take(Group(root, "attribution"), "attribution", "devKey", s.attribution.devKey);
    const json& st = Group(root, "store");
    Take(st, "store", "androidUrl", s.store.androidUrl);
    Take(st, "store", "iosUrl", s.store.iosUrl);
    const json& d = Group(root, "demoAds");
    Take(d, "demoAds", "loadDelaySeconds", s.demoAds.loadDelaySeconds);
    Take(d, "demoAds", "fillRate", s.demoAds.fillRate);
    Take(d, "demoAds", "revenuePerImpression", s.demoAds.revenuePerImpression);
    Take(d, "demoAds", "rewardAfterSeconds", s.demoAds.rewardAfterSeconds);
    Take(d, "demoAds", "closableAfterSeconds", s.demoAds.closableAfterSeconds);
    Take(d, "demoAds", "seed", s.demoAds.seed);
    Take(Group(root, "developer"), "developer", "accessCode", s.developer.accessCode);
    Take(Group(root, "storage"), "storage", "cipherPassword", s.storage.cipherPassword);
    Take(Group(root, "device"), "device", "language", s.device.language);
    // Checked after the merge, so it covers either file. Both sides fall back to full fill, not to
    // the nearest bound: 1.5 and -0.2 both become 1.
    if (s.demoAds.fillRate < 0.0f || s.demoAds.fillRate > 1.0f) {
        Engine::Log::Error("ServiceSettings: demoAds.fillRate must lie in 0..1; using 1");
        s.demoAds.fillRate = 1.0f;
    }
    return s;
}

std::string ReadUserFile() {
    std::ifstream in(Engine::Application::PersistentDataPath() /
                     std::string(ServiceSettings::kUserFileName));
    // A file that cannot be opened gives empty text, which ParseObject takes as no overrides.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The settings of the run and the lock that guards them. An empty optional means they have to be
// read on the next Get.
struct Current {
    std::mutex mutex;
    std::optional<ServiceSettings> settings;
};

// A function-local static is built on first call, so the settings can be asked for even while
// other statics are being initialised.
Current& State() {
    static Current state;
    return state;
}

}  // namespace

ServiceSettings ServiceSettings::Read(std::string_view shippedJson, std::string_view userJson) {
    json root = json::object();
    // A refused shipped text leaves root an empty object, so the user's values still apply and the
    // built-in defaults fill the rest. The order matters: the later merge wins.
    if (auto shipped = ParseObject(shippedJson, "the shipped settings")) root = *shipped;
    if (auto user = ParseObject(userJson, "the user's settings.json")) Merge(root, *user);
    return FromJson(root);
}

const ServiceSettings& ServiceSettings::Get() {
    Current& state = State();
    // Held while the files are read, so threads arriving together wait and the reading happens
    // once. The mutex is not recursive: nothing called under it may come back to Get, Reload or
    // Set.
    std::lock_guard lock(state.mutex);
    if (!state.settings) {
        std::string shipped = Engine::TextAssets::Load(kShippedAsset).value_or("");
        if (shipped.empty())
            Engine::Log::Warning("ServiceSettings: no shipped settings; using the built-in ones");
        state.settings = Read(shipped, ReadUserFile());
    }
    // The reference outlives the lock. Reload destroys the object it refers to and Set overwrites
    // it, so fetch it again after either.
    return *state.settings;
}

// Only forgets the settings; the files are read by the next Get.
void ServiceSettings::Reload() {
    Current& state = State();
    std::lock_guard lock(state.mutex);
    state.settings.reset();
}

// Fills the optional, so Get returns these values without reading any file.
void ServiceSettings::Set(ServiceSettings settings) {
    Current& state = State();
    std::lock_guard lock(state.mutex);
    state.settings = std::move(settings);
}

}  // namespace Corvane::Services
