// One traffic light's phases, frame by frame as the scene counts them: a first switch a moment
// after its initialisation, then one every period, carrying the overshoot; odd phases are red.
#pragma once

namespace Board {

class LightClock {
public:
    explicit LightClock(int start);  // its initialisation ended at board frame start

    void Update();             // one frame
    void UpdateTo(int frame);  // jumps whole periods at once, landing where stepping would
    int Frame() const { return frame_; }
    bool IsRed() const { return phase_ % 2 == 1; }

private:
    int start_;
    int frame_;
    float timer_;  // seconds to the next switch
    int phase_ = 0;
};

}  // namespace Board
