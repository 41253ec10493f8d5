// Fixed-step driving of a scene.
#include "engine/platform/HeadlessPlatform.h"

#include "engine/Core/Log.h"

namespace Engine {

// Drives a scene by calling Step with one fixed step, for a count of frames or until a predicate
// holds. Touches are only queued on the scene's input system, so they need a later step to take
// effect. The scene is held by reference and must outlive this object.
HeadlessPlatform::HeadlessPlatform(Scene& scene, float fixedStep)
    : scene_(scene), input_(scene.GetSystem<InputSystem>()), fixedStep_(kDefaultStep) {
    SetFixedStep(fixedStep);
}

void HeadlessPlatform::SetFixedStep(float seconds) {
    // Negated so that NaN is refused as well.
    if (!(seconds > 0.0f)) {
        Log::Error("Headless platform: the time step must be positive; keeping " +
                   std::to_string(fixedStep_));
        return;
    }
    fixedStep_ = seconds;
}

void HeadlessPlatform::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        scene_.Step(fixedStep_);
}

// At a step of 1/60, 1 second gives 60.5, cut to 60 frames.
bool HeadlessPlatform::RunUntil(const std::function<bool()>& predicate, float maxSeconds) {
    // Count frames rather than summing floats, so the limit is exact.
    long long maxFrames = static_cast<long long>(maxSeconds / fixedStep_ + 0.5f);
    for (long long i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        scene_.Step(fixedStep_);
    }
    // Catches a condition that the last step made true.
    return predicate();
}

void HeadlessPlatform::Tap(Vector2 pixels, int fingerId) {
    input_.InjectTouchDown(fingerId, pixels);
    input_.InjectTouchUp(fingerId, pixels);
}

void HeadlessPlatform::Pause() {
    scene_.NotifyApplicationPause(true);
}
void HeadlessPlatform::Resume() {
    scene_.NotifyApplicationPause(false);
}
void HeadlessPlatform::Quit() {
    scene_.NotifyApplicationQuit();
}

}  // namespace Engine
