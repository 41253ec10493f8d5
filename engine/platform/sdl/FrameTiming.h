// The window loop's time rules: the frame time the scene sees, and how long the frame limiter
// waits when the display does not pace the frames.
#pragma once

namespace Engine {

class FrameTiming {
public:
    // Longest step the scene takes: after a stall (a dragged window, a debugger) the game moves
    // on by this much rather than jumping.
    static constexpr float kMaxFrameSeconds = 0.1f;

    // Real seconds between two frames as the scene's step: 0..kMaxFrameSeconds, 0 for
    // nonsense (negative, not a number).
    static float Clamp(double seconds);

    // Seconds still to wait after a frame that took workSeconds, so frames come no faster
    // than framesPerSecond; 0 when the frame already took that long. A rate below 1 falls back
    // to the default rate.
    static double LimiterWait(double workSeconds, int framesPerSecond);
};

}  // namespace Engine
