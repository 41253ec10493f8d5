// The bridge to the remote configuration and analytics SDK: initialises it, fetches and
// activates the remote values, keeps the configuration text in three layers (this run's fetch,
// the local copy, the shipped text) and parses it into a record; logs analytics events.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Core/SingletonBehaviour.h"
#include "framework/Services/Analytics/EventParams.h"
#include "framework/Services/RemoteConfig/FirebaseConfig.h"
#include "framework/Services/Sdk/RemoteConfigSdk.h"

namespace Corvane::Services {

class FirebaseManager : public Engine::SingletonBehaviour<FirebaseManager> {
    UNJAM_COMPONENT(FirebaseManager)
public:
    static constexpr const char* CONFIG_FIREBASE_LOCAL = "CONFIG_FIREBASE_LOCAL";
    static constexpr const char* kShippedConfig = "configs/firebaseconfig";

    bool isInitialized = false;
    bool isDependencyCheckFailed = false;  // the SDK answered something but "available"
    bool isRemoteConfigFetchComplete = false;
    // This run's fetch has answered and can no longer complete (or has completed).
    bool isRemoteConfigFetchEnded = false;
    std::string defaultsConfig;  // the text ParseConfig reads
    static inline bool isFirebaseAnalyticInitSuccess = false;
    static inline std::function<void(bool)> onRemoteConfigFetchComplete;

    // Asks the SDK to check its dependencies; when it answers "available" the manager is
    // initialised and the fetch begins, otherwise it stays uninitialised (logged).
    void Init();
    // Loads the local copy or the shipped text into defaultsConfig, then fetches; a completed
    // fetch with a successful status is activated and saved (ShowAllConfigs).
    void EnableRemoteConfigModule();
    // defaultsConfig = the local copy when stored, else the shipped text, else empty.
    void LoadStoredConfig();
    // Builds the text of the active parameters, makes it defaultsConfig when not empty, and
    // stores defaultsConfig as the local copy.
    void ShowAllConfigs();
    // {"key":value,...} of the SDK's active parameters in its order, values inserted as they
    // are (each should be JSON text); empty without parameters.
    std::string GetRemoteConfigJson() const;

    bool IsInitialized() const { return isInitialized; }
    bool IsDependencyCheckFailed() const { return isDependencyCheckFailed; }
    bool IsRemoteConfigFetchComplete() const { return isRemoteConfigFetchComplete; }
    bool IsRemoteConfigFetchEnded() const { return isRemoteConfigFetchEnded; }
    const std::string& DefaultsRemoteConfig() const { return defaultsConfig; }
    const std::string& GetDefaultConfig() const { return defaultsConfig; }

    // The analytics half: hands the event to the analytics SDK with typed parameters (none
    // skipped with a warning). With parameters it needs the SDK ready; SDK errors are logged.
    void LogEvent(const std::string& name, const EventParams& parameters = {});

    // A new T when there is no text; else the text read into a new T (built-in defaults, with
    // "ParseConfig: error: ..." logged, when it does not read).
    template <class T>
    T ParseConfig() const;

private:
    void OnDependencies(const std::string& status);
    void OnFetched(RemoteConfigSdk::FetchOutcome outcome);
    void OnActivated();
    void EndFetch(bool isSuccess, bool notify);
    // Wraps a continuation so that it is dropped once this manager is gone.
    template <class F>
    auto WhileAlive(F continuation);

    bool isCheckingDependencies_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

template <>
FirebaseConfig FirebaseManager::ParseConfig<FirebaseConfig>() const;

}  // namespace Corvane::Services
