// A value curve: keys with time, value and tangents, evaluated as cubic Hermite segments.
#pragma once

#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key; infinite makes the segment a step
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys with a time that is not a number are dropped with an error.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Value at time, held flat before the first key and after the last. No keys give 0.
    float Evaluate(float time) const;

    // Inserts in time order and returns the key's index; -1 (and no change) when a key already
    // sits at that time or the time is not a number.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Count() const { return static_cast<int>(keys_.size()); }
    // Time from the first key to the last; 0 with fewer than two keys.
    float Length() const;

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace Engine
