// The light's switch timer, with the scene's float arithmetic so the phases fall on the same
// frames.
#include "game/Board/LightClock.h"

#include "game/Board/BoardTiming.h"

namespace Board {

LightClock::LightClock(int start) : frame_(start), timer_(Timing::kLightFirstSwitch) {}

void LightClock::Update() {
    ++frame_;
    timer_ -= Timing::kFrame;
    if (timer_ > 0.0f) return;
    timer_ += Timing::kLightPeriod;
    ++phase_;
}

void LightClock::UpdateTo(int frame) {
    while (frame_ < frame)
        Update();
}

}  // namespace Board
