// The critically damped spring in its closed form, with the exponential approximated by a
// polynomial that is accurate over any frame-sized step.
#include "engine/Tween/SmoothFollow.h"

#include <cmath>

#include "engine/Core/Log.h"

namespace Engine {

namespace {

constexpr float kMinSmoothTime = 1e-4f;

// The step is skipped (false) when there is no time to move in; bad settings log an error.
bool Prepare(float& smoothTime, float& maxSpeed, float deltaTime) {
    if (std::isnan(smoothTime) || smoothTime < 0.0f) {
        Log::Error("SmoothDamp: smoothTime must be zero or more");
        smoothTime = kMinSmoothTime;
    }
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    if (std::isnan(maxSpeed) || maxSpeed < 0.0f) {
        Log::Error("SmoothDamp: maxSpeed must be zero or more");
        maxSpeed = kNoSpeedLimit;
    }
    if (std::isnan(deltaTime) || deltaTime < 0.0f) {
        Log::Error("SmoothDamp: deltaTime must be zero or more");
        return false;
    }
    return deltaTime > 0.0f;
}

// exp(-omega * dt) for the spring's decay.
float Decay(float omega, float deltaTime) {
    float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!Prepare(smoothTime, maxSpeed, deltaTime)) return current;
    float omega = 2.0f / smoothTime;
    float decay = Decay(omega, deltaTime);
    float maxChange = maxSpeed * smoothTime;
    float change = Mathf::Clamp(current - target, -maxChange, maxChange);
    float goal = current - change;  // the target, brought within reach of the speed cap
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // No overshoot: once past the real target, stop on it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float maxSpeed, float deltaTime) {
    if (!Prepare(smoothTime, maxSpeed, deltaTime)) return current;
    float omega = 2.0f / smoothTime;
    float decay = Decay(omega, deltaTime);
    float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - target;
    float length = change.Magnitude();
    if (length > maxChange) change = change * (maxChange / length);
    Vector3 goal = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = goal + (change + temp) * decay;
    if (Vector3::Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vector3::Zero();
    }
    return output;
}

}  // namespace Engine
