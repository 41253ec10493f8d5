// The null front end: no window, injected input, and a fixed time step so every run of the same
// inputs gives the same frames. Tests, tools and the validator drive the game through it.
#pragma once

#include <functional>

#include "engine/Core/Scene.h"
#include "engine/Input/InputSystem.h"

namespace Engine {

class HeadlessPlatform {
public:
    static constexpr float kDefaultStep = 1.0f / 60.0f;

    explicit HeadlessPlatform(Scene& scene, float fixedStep = kDefaultStep);

    Scene& scene() const { return scene_; }
    float FixedStep() const { return fixedStep_; }
    void SetFixedStep(float seconds);  // non-positive values are refused

    void RunFrames(int count);
    // Steps until the predicate holds (checked before every frame) or maxSeconds of frame time
    // have run; returns whether it held. Frame time is unscaled, so a paused game still ends.
    bool RunUntil(const std::function<bool()>& predicate, float maxSeconds);

    // Input, delivered at the next frame's input stage.
    InputSystem& Input() const { return input_; }
    void TouchDown(int fingerId, Vector2 pixels) { input_.InjectTouchDown(fingerId, pixels); }
    void TouchMove(int fingerId, Vector2 pixels) { input_.InjectTouchMove(fingerId, pixels); }
    void TouchUp(int fingerId, Vector2 pixels) { input_.InjectTouchUp(fingerId, pixels); }
    // A press and release at one point: Began in the next frame, Ended in the one after.
    void Tap(Vector2 pixels, int fingerId = 0);

    // The app going to the background and back, and quitting.
    void Pause();
    void Resume();
    void Quit();

private:
    Scene& scene_;
    InputSystem& input_;
    float fixedStep_;
};

}  // namespace Engine
