// One paid full-screen ad impression, as the mediation adapter hands it to analytics.
#pragma once

#include <string>

namespace Corvane::Services {

struct ImpressionData {
    std::string CountryCode;       // from the mediation SDK's configuration
    std::string NetworkName;       // the ad network that served the ad
    std::string AdUnitIdentifier;  // the ad unit id
    std::string Placement;         // as the SDK reports it for the impression
    double Revenue = 0.0;          // USD, as reported by the SDK
    std::string AdFormat;          // "interstitial" or "video_reward"
    std::string AdPlatform = "Applovin";
};

}  // namespace Corvane::Services
