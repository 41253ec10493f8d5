// Critically damped following: a value that chases a moving target smoothly, never overshooting.
#pragma once

#include <limits>

#include "engine/Core/Time.h"
#include "engine/Math/Vector3.h"

namespace Engine {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// One step of the critically damped spring. velocity carries the spring's state between calls;
// smoothTime is roughly the time to reach the target; maxSpeed caps the speed of approach.
float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed = kNoSpeedLimit, float deltaTime = Time::DeltaTime());
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float maxSpeed = kNoSpeedLimit,
                   float deltaTime = Time::DeltaTime());

// A follower that keeps its own velocity, for components that place a model every frame.
class SmoothFollow {
public:
    explicit SmoothFollow(float smoothTime = 0.1f, float maxSpeed = kNoSpeedLimit)
        : smoothTime_(smoothTime), maxSpeed_(maxSpeed) {}

    Vector3 Step(const Vector3& current, const Vector3& target, float deltaTime) {
        return SmoothDamp(current, target, velocity_, smoothTime_, maxSpeed_, deltaTime);
    }
    // Forget the motion, e.g. after a teleport.
    void Reset() { velocity_ = Vector3::Zero(); }

    const Vector3& Velocity() const { return velocity_; }
    float SmoothTime() const { return smoothTime_; }
    void SetSmoothTime(float seconds) { smoothTime_ = seconds; }

private:
    float smoothTime_;
    float maxSpeed_;
    Vector3 velocity_;
};

}  // namespace Engine
