// Game clock: scaled and unscaled frame time, time scale, game time, real time, frame count.
#pragma once

namespace Engine {

// One scene's clock, advanced once at the start of every frame.
struct FrameClock {
    double gameTime = 0.0;   // sum of scaled frame times
    double realTime = 0.0;   // real seconds since start-up, whatever the time scale
    float deltaTime = 0.0f;  // this frame's scaled time
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    long long frameCount = 0;  // frames begun so far

    void Advance(float unscaledSeconds);
};

// Static view of the current scene's clock, the way game code reads the time.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static float GameTime();
    static float RealtimeSinceStartup();
    static long long FrameCount();
};

}  // namespace Engine
