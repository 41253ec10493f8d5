// Hermite evaluation and key bookkeeping of value curves.
#include "engine/Tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"

namespace Engine {

namespace {
// Stores a value curve as keys sorted by time and reads it back by cubic interpolation. The
// factory functions only choose tangents and pass their keys to the constructor, which sets up the
// order that Evaluate and AddKey rely on for binary search and Length for its end keys.
bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // NaN keys must go before the sort, because NaN compares false with everything and would break
    // the ordering.
    auto bad = std::erase_if(keys_, [](const Keyframe& k) { return std::isnan(k.time); });
    if (bad > 0) Log::Error("AnimationCurve: dropped keys whose time is not a number");
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Rise over run: keys (0, 0) and (2, 10) give 5. Equal times get a flat slope instead of a
    // division by zero.
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after time; the segment runs from the key before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, EarlierThan);
    // The two early returns above keep next off both ends, and a.time <= time < b.time makes dt
    // positive even among keys sharing a time.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float dt = b.time - a.time;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // stepped
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
    // Linear(0, 0, 2, 10) at 0.5 has s = 0.25 and sums 1.40625 + 1.5625 - 0.46875 = 2.5.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) {
        Log::Error("AnimationCurve::AddKey: time is not a number");
        return -1;
    }
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (at != keys_.end() && at->time == key.time) return -1;
    // Taken before the insert, which invalidates at.
    auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Length() const {
    return keys_.size() < 2 ? 0.0f : keys_.back().time - keys_.front().time;
}

}  // namespace Engine
