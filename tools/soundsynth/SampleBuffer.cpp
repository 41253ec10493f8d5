// Mixing, normalising and edge fades of a generated clip.
#include "tools/soundsynth/SampleBuffer.h"

#include <algorithm>
#include <cmath>

// Holds the samples a clip is mixed into and shapes the finished mix; at least one sample is kept,
// so the wrapping in Add never divides by zero.
SampleBuffer::SampleBuffer(double seconds, bool loop)
    : samples_(static_cast<std::size_t>(std::max(1.0, seconds * kRate)), 0.0f), loop_(loop) {}

void SampleBuffer::Add(long long index, float v) {
    auto size = static_cast<long long>(samples_.size());
    if (loop_) {
        index %= size;
        // The remainder keeps the sign of index: with 100 samples, -3 stays -3 and becomes 97
        // here.
        if (index < 0) index += size;
    } else if (index < 0 || index >= size) {
        return;
    }
    samples_[static_cast<std::size_t>(index)] += v;
}

void SampleBuffer::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples_)
        loudest = std::max(loudest, std::abs(s));
    // A silent clip stays as it is, which avoids dividing by zero.
    if (loudest <= 0.0f) return;
    float gain = peak / loudest;
    for (float& s : samples_)
        s *= gain;
}

void SampleBuffer::SoftenEdges(double seconds) {
    // Half the clip at most, so the two fades never overlap; 0.004 s gives 176 samples.
    auto n = std::min(samples_.size() / 2, static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        samples_[i] *= k;
        samples_[samples_.size() - 1 - i] *= k;
    }
}
