// The light's switch timer, with the scene's float arithmetic so the phases fall on the same
// frames.
#include "game/Board/LightClock.h"

#include <algorithm>
#include <vector>

#include "game/Board/BoardTiming.h"

namespace Board {

namespace {

// The switches of a light, by frames since its start, with the timer just after each. Update's
// arithmetic depends only on the frames since the start, so one table serves every light, and
// stepping on from a switch lands on the same values as stepping all the way from the start.
struct Switch {
    int frame;
    float timer;
};
constexpr int kTableFrames = 1 << 20;  // about five hours of board time

const std::vector<Switch>& Switches() {
    static const std::vector<Switch> table = [] {
        std::vector<Switch> t;
        float timer = Timing::kLightFirstSwitch;
        for (int n = 1; n <= kTableFrames; ++n) {
            timer -= Timing::kFrame;
            if (timer > 0.0f) continue;
            timer += Timing::kLightPeriod;
            t.push_back({n, timer});
        }
        return t;
    }();
    return table;
}

}  // namespace

LightClock::LightClock(int start)
    : start_(start), frame_(start), timer_(Timing::kLightFirstSwitch) {}

void LightClock::Update() {
    ++frame_;
    timer_ -= Timing::kFrame;
    if (timer_ > 0.0f) return;
    timer_ += Timing::kLightPeriod;
    ++phase_;
}

void LightClock::UpdateTo(int frame) {
    const std::vector<Switch>& table = Switches();
    // The last switch at or before the frame, when it is ahead of the clock.
    auto after = std::upper_bound(table.begin(), table.end(), frame - start_,
                                  [](int n, const Switch& s) { return n < s.frame; });
    if (after != table.begin()) {
        const auto last = after - 1;
        if (start_ + last->frame > frame_) {
            frame_ = start_ + last->frame;
            timer_ = last->timer;
            phase_ = static_cast<int>(last - table.begin()) + 1;
        }
    }
    while (frame_ < frame)
        Update();
}

}  // namespace Board
