// Named easing curves: how a tween's progress from 0 to 1 is shaped over its duration.
#pragma once

#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

class EaseFunction {
public:
    // What every tween eases with unless told otherwise.
    static constexpr Ease kDefault = Ease::OutQuad;

    // Eased progress for t in 0..1 (clamped; NaN counts as 0). 0 maps to 0 and 1 to 1; back and
    // elastic eases overshoot in between.
    static float Evaluate(Ease ease, float t);

    // The ease called name in a data file: "OutQuad", "out-quad", "out_quad" (case and
    // separators ignored). Unknown names log an error and give the default ease.
    static Ease FromName(std::string_view name);
    static std::string_view Name(Ease ease);
};

}  // namespace Engine
