// Rotation tweens turn about one axis by the smallest angle, so overshooting eases stay smooth.
#include "engine/Tween/RotationTween.h"

#include <cmath>
#include <utility>

namespace Engine::detail {

// Animates a rotation through a getter and a setter. Startup or MakeFrom fixes the start, AimAt
// reduces the way to the end to an axis and an angle, and Render applies a fraction of that turn.
// Relative Euler tweens skip AimAt and scale their angles directly.
RotationTween::RotationTween(Getter getter, Setter setter, const Quaternion& end,
                             double durationSeconds)
    : TweenCore(durationSeconds, EaseFunction::kDefault),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      endParam_(end.Normalized()) {}

RotationTween::RotationTween(Getter getter, Setter setter, const Vector3& endEuler,
                             double durationSeconds)
    : TweenCore(durationSeconds, EaseFunction::kDefault),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      endParam_(Quaternion::Euler(endEuler)),
      eulerParam_(endEuler),
      fromEuler_(true) {}

// The given rotation becomes the start and the current one the end. start_ must be set before
// AimAt, which measures from it, and fixedEnds_ stops Startup from overwriting both.
bool RotationTween::MakeFrom(bool isRelative) {
    Quaternion current = getter_().Normalized();
    start_ = isRelative ? current * endParam_ : endParam_;
    AimAt(current);
    fixedEnds_ = true;
    setter_(start_);
    return true;
}

void RotationTween::Startup() {
    if (fixedEnds_) return;
    start_ = getter_().Normalized();
    if (relative && fromEuler_) {
        eulerPath_ = true;
        startEuler_ = start_.EulerAngles();
        return;
    }
    AimAt(relative ? start_ * endParam_ : endParam_);
}

void RotationTween::AimAt(const Quaternion& end) {
    Quaternion d = (end * start_.Inverse()).Normalized();
    // q and -q are the same rotation; negating turns 270 degrees into 90 about the opposite axis.
    if (d.w < 0.0f) d = {-d.x, -d.y, -d.z, -d.w};  // the short way round
    float s = std::sqrt(std::max(0.0f, 1.0f - d.w * d.w));
    angle_ = 2.0f * std::acos(Mathf::Clamp(d.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    // Almost no turn leaves no usable axis and would divide by nearly zero, so a fixed one stands
    // in.
    axis_ = s < 1e-6f ? Vector3::Right() : Vector3{d.x / s, d.y / s, d.z / s};
}

void RotationTween::Render(double loopTime, int loopIndex) {
    float k = Progress(loopTime);
    // Round index 2 at progress 0.25 gives k = 2.25, so a 90 degree turn stands at 202.5.
    if (loopType == LoopType::Incremental) k += static_cast<float>(loopIndex);
    if (eulerPath_) {
        setter_(Quaternion::Euler(startEuler_ + eulerParam_ * k));
    } else {
        setter_(Quaternion::AngleAxis(angle_ * k, axis_) * start_);
    }
}

}  // namespace Engine::detail
