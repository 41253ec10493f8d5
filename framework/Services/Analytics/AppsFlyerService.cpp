// The attribution bridge's settings and the installation id kept across runs.
#include "framework/Services/Analytics/AppsFlyerService.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/Storage/PlayerPrefs.h"

namespace Corvane::Services {

void AppsFlyerService::Init(const std::string& key, const std::string& appId, bool debug,
                            bool conversionData) {
    devKey = key;
    appID = appId;
    isDebug = debug;
    getConversionData = conversionData;
    isInit = true;
}

std::string AppsFlyerService::GetAppsFlyerId() {
    if (!userId_.empty()) return userId_;
    userId_ = Engine::PlayerPrefs::GetString(kUserIdKey);
    if (!userId_.empty()) return userId_;
    // An installation id is unique per device, not part of a replayable run: seed from the clock.
    std::mt19937_64 random(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    char text[32];
    std::snprintf(text, sizeof text, "%013llu-%06llu",
                  static_cast<unsigned long long>(random() % 10000000000000ULL),
                  static_cast<unsigned long long>(random() % 1000000ULL));
    userId_ = text;
    Engine::PlayerPrefs::SetString(kUserIdKey, userId_);
    return userId_;
}

}  // namespace Corvane::Services
