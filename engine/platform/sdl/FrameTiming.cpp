// Frame-time clamp and frame limiter arithmetic.
#include "engine/platform/sdl/FrameTiming.h"

#include <cmath>

#include "engine/App/Application.h"

namespace Engine {

// Bounds the scene's time step and works out the rest of a frame's period, as plain arithmetic
// that keeps no state.
float FrameTiming::Clamp(double seconds) {
    if (!(seconds > 0.0)) return 0.0f;  // also catches NaN
    if (seconds > kMaxFrameSeconds) return kMaxFrameSeconds;
    return static_cast<float>(seconds);
}

double FrameTiming::LimiterWait(double workSeconds, int framesPerSecond) {
    if (framesPerSecond < 1) framesPerSecond = Application::kDefaultTargetFrameRate;
    const double period = 1.0 / framesPerSecond;
    // At 50 frames a second, 0.005 s of work leaves 0.015 s; negative work counts as zero.
    if (!std::isfinite(workSeconds) || workSeconds >= period) return 0.0;
    return period - (workSeconds > 0.0 ? workSeconds : 0.0);
}

}  // namespace Engine
