// A demo ad's clock, reward and close.
#include "framework/Services/Ads/Demo/DemoAdSession.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Core/Time.h"

namespace Corvane::Services {

namespace {

// Derives an ad's countdown, progress and closability from the real time since its construction,
// so nothing has to tick it. GrantReward and Close change its state and call the listener, the
// reward going out before the close.
constexpr float kSameFrame = 1e-3f;

}  // namespace

DemoAdSession::DemoAdSession(Kind kind, std::string adUnitId, float rewardAfterSeconds,
                             float closableAfterSeconds, Listener listener)
    : kind_(kind),
      adUnitId_(std::move(adUnitId)),
      rewardAfterSeconds_(std::max(0.0f, rewardAfterSeconds)),
      closableAfterSeconds_(std::max(0.0f, closableAfterSeconds)),
      listener_(std::move(listener)),
      shownAt_(Engine::Time::RealtimeSinceStartup()) {}

float DemoAdSession::Elapsed() const {
    return static_cast<float>(Engine::Time::RealtimeSinceStartup() - shownAt_);
}

int DemoAdSession::CountdownSeconds() const {
    const float until = IsRewarded() ? rewardAfterSeconds_ : closableAfterSeconds_;
    if (IsRewarded() && rewarded_) return 0;
    // Rounds up, so 3.2 seconds left reads 4 and 0 appears only when the wait is over.
    return static_cast<int>(std::ceil(std::max(0.0f, until - Elapsed())));
}

float DemoAdSession::Progress() const {
    if (IsRewarded() && rewarded_) return 1.0f;
    const float until = IsRewarded() ? rewardAfterSeconds_ : closableAfterSeconds_;
    // A wait of zero counts as complete, which also avoids dividing by it.
    return until <= 0.0f ? 1.0f : std::clamp(Elapsed() / until, 0.0f, 1.0f);
}

bool DemoAdSession::CanClose() const {
    return open_ && (IsRewarded() || Elapsed() >= closableAfterSeconds_);
}

void DemoAdSession::GrantReward() {
    if (!open_ || !IsRewarded() || rewarded_) return;
    // Set before the listener runs, so a nested call cannot grant twice.
    rewarded_ = true;
    if (listener_.onReward) listener_.onReward();
}

bool DemoAdSession::Close() {
    if (!CanClose()) return false;
    // Closed in the very frame the reward falls due: the player waited for it.
    if (Elapsed() + kSameFrame >= rewardAfterSeconds_) GrantReward();
    // Cleared after the grant, which needs an open ad, and before onClose, so a nested Close
    // returns false.
    open_ = false;
    if (listener_.onClose) listener_.onClose(*this);
    return true;
}

}  // namespace Corvane::Services
