// The clock advances here; Time reads whichever scene is current.
#include "engine/Core/Time.h"

#include <algorithm>

#include "engine/Core/Scene.h"

namespace Engine {

void FrameClock::Advance(float unscaledSeconds) {
    unscaledSeconds = std::max(0.0f, unscaledSeconds);
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    gameTime += deltaTime;
    realTime += unscaledSeconds;
    ++frameCount;
}

namespace {
FrameClock g_idleClock;  // read when no scene is current, so callers never crash
FrameClock& Clock() {
    return Scene::Current() ? Scene::Current()->Clock() : g_idleClock;
}
}  // namespace

float Time::DeltaTime() {
    return Clock().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::TimeScale() {
    return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    Clock().timeScale = std::max(0.0f, scale);
}
float Time::GameTime() {
    return static_cast<float>(Clock().gameTime);
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(Clock().realTime);
}
long long Time::FrameCount() {
    return Clock().frameCount;
}

}  // namespace Engine
