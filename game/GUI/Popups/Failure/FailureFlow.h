// What the two failure popups share: the remote thresholds, the interstitial that may come
// before a restart, the level events they send, and whether a popup is still up when an ad
// answers.
#pragma once

#include <functional>
#include <string>

namespace Corvane::GUI {
class GUIBase;
}
namespace Corvane::Services {
struct FirebaseConfig;
}

class FailureFlow {
public:
    // From this level on a restart may be preceded by an interstitial.
    static constexpr int kMinLevelRestartInterstitial = 10;

    // The remote configuration of the start-up, or the built-in defaults without one.
    static const Corvane::Services::FirebaseConfig& Remote();
    // Whether retrying a lost map costs a rewarded video at the player's level.
    static bool IsAdsForRechallenge();
    // At kMinLevelRestartInterstitial or above, with the ad cooldown passed: an interstitial
    // "restart_level" first, then restart whatever it reported; otherwise restart at once.
    static void RestartAfterInterstitial(std::function<void()> restart);
    // The player gives the map up for the level's first map: UseReplay (lost), the sub-level
    // back to 0 with every map to be built afresh, the level's coins dropped.
    static void ReplayLostLevel();
    // A rewarded video for placement; onSuccess only when it was watched through.
    static void RewardedVideo(const std::string& placement, std::function<void()> onSuccess);
    // Shown or on its way in: an ad answer that arrives after the popup left is dropped.
    static bool IsUp(const Corvane::GUI::GUIBase& view);

    // The level events, named after the player's level and map of the moment.
    static void LevelOutOfMove();  // "out_of_move_level_L_S"
    static void AddMoveByAds();    // "ads_for_add_move_level_L_S"
    static void ReviveByAds();     // "ads_revive_level_L_S"
};
