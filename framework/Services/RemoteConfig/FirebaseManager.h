// The bridge to the remote configuration service: initialises, fetches (through an adapter;
// none is wired yet, so offline the fetch fails), keeps the configuration text in three layers
// (this run's fetch, the local copy, the shipped text) and parses it into a record.
#pragma once

#include <functional>
#include <string>

#include "engine/Core/SingletonBehaviour.h"
#include "framework/Services/Analytics/EventParams.h"
#include "framework/Services/RemoteConfig/FirebaseConfig.h"

namespace Corvane::Services {

class FirebaseManager : public Engine::SingletonBehaviour<FirebaseManager> {
    UNJAM_COMPONENT(FirebaseManager)
public:
    static constexpr const char* CONFIG_FIREBASE_LOCAL = "CONFIG_FIREBASE_LOCAL";
    static constexpr const char* kShippedConfig = "configs/firebaseconfig";

    // The fetch: the adapter answers once with success and the fetched configuration's JSON
    // text (one member per remote key), on the main thread.
    using FetchDone = std::function<void(bool isSuccess, const std::string& json)>;
    using FetchAdapter = std::function<void(FetchDone done)>;
    FetchAdapter fetchAdapter;  // empty: no remote service, the fetch fails

    // The service's own dependency check answers this; anything but "available" keeps the
    // manager uninitialised.
    std::string dependencyStatus = "available";

    bool isInitialized = false;
    bool isRemoteConfigFetchComplete = false;
    // The fetch has answered, either way: a failed fetch cannot complete later in this run.
    bool isRemoteConfigFetchEnded = false;
    std::string defaultsConfig;  // the text ParseConfig reads
    static inline bool isFirebaseAnalyticInitSuccess = false;
    static inline std::function<void(bool)> onRemoteConfigFetchComplete;

    void Init();
    // Loads the local copy or the shipped text into defaultsConfig, then fetches.
    void EnableRemoteConfigModule();
    // defaultsConfig = the local copy when stored, else the shipped text, else empty.
    void LoadStoredConfig();
    bool IsInitialized() const { return isInitialized; }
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
    void OnFetched(bool isSuccess, const std::string& json);
    void ShowAllConfigs(const std::string& json);
};

template <>
FirebaseConfig FirebaseManager::ParseConfig<FirebaseConfig>() const;

}  // namespace Corvane::Services
