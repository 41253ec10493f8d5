// The standard easing formulas and the name table that data files use.
#include "engine/Tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Math/Mathf.h"

namespace Engine {

namespace {

// Shapes linear progress with easing formulas and translates between Ease values and their names.
// Evaluate limits its input to 0..1 and picks a formula; most curves are built from one "in"
// function, which is mirrored for the out form and joined to its mirror by InOut. The name table
// is indexed by the enum's numeric value, so FromName and Name depend on both having the same
// order.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// One sine cycle per 3 units of 10t, so a swing repeats every 0.3 of the progress.
constexpr float kElastic = 2.0f * Mathf::PI / 3.0f;
// The in-out form feeds 20t, so its swing repeats every 0.225 of the progress.
constexpr float kElasticInOut = 2.0f * Mathf::PI / 4.5f;

// Must stay in enum order: a position here is cast straight to an Ease and back.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",
    "InElastic", "OutElastic", "InOutElastic"};
// Catches a missing or extra name, but not two names swapped. It counts on InOutElastic staying
// the last enumerator.
static_assert(kNames.size() == static_cast<size_t>(Ease::InOutElastic) + 1);

// Four parabolas that meet at height 1. Since n equals d squared, the first one reaches exactly 1
// at t = 1/d.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Centres the parabola on its low point of 0.75. At either edge t is 0.5/d away, which
        // adds 0.25 and brings the height back to 1.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out eases are the in ease on the first half and its mirror on the second.
float InOut(float t, float (*in)(float)) {
    // Needs in(0) = 0 and in(1) = 1 so that the halves meet at 0.5. With InQuad, t = 0.75 gives 1
    // - 0.25 * 0.5 = 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InExpo(float t) {
    // The power alone would give about 0.001 at t = 0, so the start is pinned to 0.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float InCirc(float t) {
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float InBack(float t, float overshoot) {
    // Negative while t is below overshoot / (overshoot + 1), about 0.63 for kBack; t = 0.5 gives
    // about -0.088. That dip is the pull back before the move.
    return t * t * ((overshoot + 1.0f) * t - overshoot);
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// FromName passes both the wanted name and the table entries through here, so the table can keep
// its display spelling.
std::string Canonical(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '-' || c == '_' || c == ' ') continue;
        // tolower is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

float EaseFunction::Evaluate(Ease ease, float t) {
    t = std::isnan(t) ? 0.0f : Mathf::Clamp01(t);
    const float u = 1.0f - t;  // time left, for the out eases
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            // The out form runs the in ease on the time left and flips it: t = 0.25 gives 1 - 0.75
            // * 0.75 = 0.4375.
            return 1.0f - InQuad(u);
        case Ease::InOutQuad:
            return InOut(t, InQuad);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return 1.0f - InCubic(u);
        case Ease::InOutCubic:
            return InOut(t, InCubic);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return 1.0f - InQuart(u);
        case Ease::InOutQuart:
            return InOut(t, InQuart);
        case Ease::InQuint:
            return InQuint(t);
        case Ease::OutQuint:
            return 1.0f - InQuint(u);
        case Ease::InOutQuint:
            return InOut(t, InQuint);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return 1.0f - InExpo(u);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return 1.0f - InCirc(u);
        case Ease::InOutCirc:
            return InOut(t, InCirc);
        case Ease::InBack:
            return InBack(t, kBack);
        case Ease::OutBack:
            return 1.0f - InBack(u, kBack);
        case Ease::InOutBack:  // overshoots with its own, larger constant
            return InOut(t, [](float x) { return InBack(x, kBackInOut); });
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce);
        case Ease::InElastic:
            // The decay never reaches zero, so the formula alone would start near -0.0005; the
            // ends are returned exactly.
            if (t <= 0.0f || t >= 1.0f) return t;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic: {
            if (t <= 0.0f || t >= 1.0f) return t;
            // Shared by both halves. At t = 0.5 the sine is -1, and both branches give 0.5.
            float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
            return t < 0.5f ? -std::pow(2.0f, 20.0f * t - 10.0f) * s * 0.5f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * s * 0.5f + 1.0f;
        }
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

Ease EaseFunction::FromName(std::string_view name) {
    std::string wanted = Canonical(name);
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (Canonical(kNames[i]) == wanted) return static_cast<Ease>(i);
    }
    Log::Error("Unknown ease '" + std::string(name) + "', using " + std::string(Name(kDefault)));
    return kDefault;
}

std::string_view EaseFunction::Name(Ease ease) {
    auto i = static_cast<size_t>(ease);
    // A negative value casts to a huge index and also gets "Linear", matching the fallback in
    // Evaluate.
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

}  // namespace Engine
