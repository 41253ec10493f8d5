// What the ad services report about each request and its outcome, for the game's event log.
#pragma once

#include <string>

#include "framework/Utils/Signal.h"

namespace Corvane::Services {

struct AdReport {
    std::string kind;       // "interstitial", "rewarded", "appopen", "banner"
    std::string placement;  // as the screen asked, when there is one
    // "requested" (handed to the ad network), then "closed", "granted", "failed"; or at once
    // "skipped" (no ad due) or "granted" without an ad; app-open "shown"/"refused"; ...
    std::string outcome;
    std::string error;  // the reason of a failure or a refusal

    // Every report of every ad service, in order.
    static Signal<const AdReport&>& Sent();
    static void Send(std::string kind, std::string placement, std::string outcome,
                     std::string error = {});
};

}  // namespace Corvane::Services
