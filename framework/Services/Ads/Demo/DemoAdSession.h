// One demo ad on screen: its kind, its clock, the reward it grants and its close; the game's
// view reads it to draw the countdown and calls Close from its close button.
#pragma once

#include <functional>
#include <string>

namespace Corvane::Services {

class DemoAdSession {
public:
    enum class Kind { Interstitial, Rewarded, AppOpen };

    struct Listener {
        std::function<void()> onReward;                     // rewarded ads only, at most once
        std::function<void(const DemoAdSession&)> onClose;  // once, when the player closes it
    };

    DemoAdSession(Kind kind, std::string adUnitId, float rewardAfterSeconds,
                  float closableAfterSeconds, Listener listener);

    Kind GetKind() const { return kind_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    bool IsRewarded() const { return kind_ == Kind::Rewarded; }
    bool IsOpen() const { return open_; }
    bool RewardGranted() const { return rewarded_; }

    // Real seconds since the ad appeared.
    float Elapsed() const;
    // Whole seconds left before the reward (rewarded) or the close button (the others); 0 after.
    int CountdownSeconds() const;
    // 0..1 of the way to the reward (rewarded) or to the close button (the others).
    float Progress() const;
    // Rewarded ads can be closed at once (the reward is forfeited); others after their delay.
    bool CanClose() const;

    // Grants the reward of an open rewarded ad, once (the network calls it when it is due).
    void GrantReward();
    // The close button: false while the ad cannot be closed yet or is closed already.
    bool Close();

private:
    Kind kind_;
    std::string adUnitId_;
    float rewardAfterSeconds_;
    float closableAfterSeconds_;
    Listener listener_;
    double shownAt_;
    bool open_ = true;
    bool rewarded_ = false;
};

}  // namespace Corvane::Services
