// Initialising the remote configuration bridge, its fetch and save steps, and parsing.
#include "framework/Services/RemoteConfig/FirebaseManager.h"

#include "engine/App/TextAssets.h"
#include "engine/Core/Log.h"
#include "engine/Storage/PlayerPrefs.h"
#include "framework/Services/Analytics/AnalyticService.h"
#include "framework/Services/RemoteConfig/FirebaseConfigReader.h"
#include "framework/Services/Sdk/AnalyticsSdk.h"

namespace Corvane::Services {

using Engine::Log;

void FirebaseManager::Init() {
    if (isInitialized) return;
    if (dependencyStatus != "available") {
        Log::Error("Could not resolve all Firebase dependencies: " + dependencyStatus);
        return;
    }
    isInitialized = true;
    isFirebaseAnalyticInitSuccess = true;
    EnableRemoteConfigModule();
}

void FirebaseManager::EnableRemoteConfigModule() {
    Log::Info("Load EnableRemoteConfigModule");
    LoadStoredConfig();
    if (!fetchAdapter) {
        OnFetched(false, {});
        return;
    }
    fetchAdapter([this](bool isSuccess, const std::string& json) { OnFetched(isSuccess, json); });
}

void FirebaseManager::LoadStoredConfig() {
    if (Engine::PlayerPrefs::HasKey(CONFIG_FIREBASE_LOCAL)) {
        defaultsConfig = Engine::PlayerPrefs::GetString(CONFIG_FIREBASE_LOCAL);
    } else if (auto shipped = Engine::TextAssets::Load(kShippedConfig)) {
        defaultsConfig = *shipped;
    } else {
        defaultsConfig.clear();
    }
}

void FirebaseManager::OnFetched(bool isSuccess, const std::string& json) {
    isRemoteConfigFetchEnded = true;
    if (!isSuccess) {
        Log::Error("[RemoteConfig] Fetch encountered an error.");
        if (onRemoteConfigFetchComplete) onRemoteConfigFetchComplete(false);
        return;
    }
    Log::Info("[RemoteConfig] Fetch completed successfully!");
    ShowAllConfigs(json);
    isRemoteConfigFetchComplete = true;
    if (onRemoteConfigFetchComplete) onRemoteConfigFetchComplete(true);
}

void FirebaseManager::ShowAllConfigs(const std::string& json) {
    Log::Info("ShowAllConfigs::: " + json);
    // An empty fetch keeps, and stores again, the text the run started from.
    if (!json.empty()) defaultsConfig = json;
    Engine::PlayerPrefs::SetString(CONFIG_FIREBASE_LOCAL, defaultsConfig);
    if (!Engine::PlayerPrefs::Save()) Log::Error("GetRemoteConfigJson: the store did not save");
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
        if (std::holds_alternative<std::monostate>(value)) {
            Log::Warning("LogEvent:: Parameter " + key + " is null");
        } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
            typed.emplace_back(sdkKey, *integer);
        } else if (const auto* floating = std::get_if<double>(&value)) {
            typed.emplace_back(sdkKey, *floating);
        } else {
            typed.emplace_back(sdkKey, std::get<std::string>(value));
        }
    }
    try {
        SdkSlot<AnalyticsSdk>::Get().LogEvent(sdkName, typed);
    } catch (const std::exception& e) {
        Log::Error("FirebaseManager.LogEvent " + sdkName + ": " + e.what());
    }
}

template <>
FirebaseConfig FirebaseManager::ParseConfig<FirebaseConfig>() const {
    FirebaseConfig config;
    if (defaultsConfig.empty()) return config;
    std::string error;
    if (!FirebaseConfigReader::Read(defaultsConfig, config, error)) {
        Log::Error("ParseConfig: error: " + error);
    }
    return config;
}

}  // namespace Corvane::Services
