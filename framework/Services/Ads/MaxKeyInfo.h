// The mediation keys handed to the ad adapter: the player's id, the SDK key and the ad unit ids.
#pragma once

#include <string>

namespace Corvane::Services {

struct MaxKeyInfo {
    std::string UserId;
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
};

}  // namespace Corvane::Services
