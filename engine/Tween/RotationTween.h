// A rotation tween: the shortest turn from the start rotation to the end one, or, for relative
// Euler turns, the Euler angles added as given (so 360 degrees is a full spin).
#pragma once

#include <functional>

#include "engine/Math/Quaternion.h"
#include "engine/Tween/TweenCore.h"

namespace Engine::detail {

class RotationTween final : public TweenCore {
public:
    using Getter = std::function<Quaternion()>;
    using Setter = std::function<void(Quaternion)>;

    RotationTween(Getter getter, Setter setter, const Quaternion& end, double durationSeconds);
    RotationTween(Getter getter, Setter setter, const Vector3& endEuler, double durationSeconds);

    bool MakeFrom(bool isRelative) override;

protected:
    void Startup() override;
    void Render(double loopTime, int loopIndex) override;

private:
    void AimAt(const Quaternion& end);  // shortest turn from start_ to end

    Getter getter_;
    Setter setter_;
    Quaternion endParam_;
    Vector3 eulerParam_;
    bool fromEuler_ = false;
    bool eulerPath_ = false;  // relative Euler turn: interpolate the angles themselves
    bool fixedEnds_ = false;
    Quaternion start_;
    Vector3 startEuler_;
    Vector3 axis_ = Vector3::Right();
    float angle_ = 0.0f;  // degrees about axis_
};

}  // namespace Engine::detail
