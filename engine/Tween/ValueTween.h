// A tween of one value reached through a getter and a setter: positions, scales, colours,
// alphas, plain numbers. Integers are eased as floats and rounded when set.
#pragma once

#include <functional>
#include <utility>

#include "engine/Math/Color.h"
#include "engine/Math/Mathf.h"
#include "engine/Math/Vector3.h"
#include "engine/Tween/TweenCore.h"

namespace Engine::detail {

// How a tweened type is stored while eased: anything with +, - and * float.
template <class T>
struct TweenValueTraits {
    using Store = T;
    static Store ToStore(const T& v) { return v; }
    static T FromStore(const Store& s) { return s; }
};
template <>
struct TweenValueTraits<int> {
    using Store = float;
    static Store ToStore(int v) { return static_cast<float>(v); }
    static int FromStore(Store s) { return Mathf::RoundToInt(s); }
};

template <class T>
class ValueTween final : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;
    using Store = typename Traits::Store;
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, const T& end, double durationSeconds)
        : TweenCore(durationSeconds, EaseFunction::kDefault),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          endParam_(Traits::ToStore(end)) {}

    bool MakeFrom(bool isRelative) override {
        Store current = Traits::ToStore(getter_());
        start_ = isRelative ? current + endParam_ : endParam_;
        change_ = current - start_;
        fixedEnds_ = true;
        setter_(Traits::FromStore(start_));
        return true;
    }

protected:
    void Startup() override {
        if (fixedEnds_) return;
        start_ = Traits::ToStore(getter_());
        change_ = relative ? endParam_ : endParam_ - start_;
    }
    void Render(double loopTime, int loopIndex) override {
        float k = Progress(loopTime);
        if (loopType == LoopType::Incremental) k += static_cast<float>(loopIndex);
        setter_(Traits::FromStore(start_ + change_ * k));
    }

private:
    Getter getter_;
    Setter setter_;
    Store endParam_;  // the end value, or the change when relative
    Store start_{};
    Store change_{};
    bool fixedEnds_ = false;  // From() set both ends
};

}  // namespace Engine::detail
