// The attribution bridge. No attribution SDK is wired yet: Init keeps its settings, and the
// installation id is made once and kept in the key-value store.
#pragma once

#include <string>

#include "engine/Core/SingletonBehaviour.h"

namespace Corvane::Services {

class AppsFlyerService : public Engine::SingletonBehaviour<AppsFlyerService> {
    UNJAM_COMPONENT(AppsFlyerService)
public:
    static constexpr const char* kUserIdKey = "APPSFLYER_USER_ID";

    std::string devKey;
    std::string appID;
    bool isDebug = false;
    bool getConversionData = false;
    bool isInit = false;

    void Init(const std::string& key, const std::string& appId, bool debug, bool conversionData);
    // This installation's id: read from the store, or made and stored on first use.
    std::string GetAppsFlyerId();

private:
    std::string userId_;
};

}  // namespace Corvane::Services
