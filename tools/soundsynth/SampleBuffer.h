// One generated clip being mixed: mono samples at 44.1 kHz. A loop's buffer wraps, so a sound
// that runs past the end continues at the start and the loop joins without a seam.
#pragma once

#include <cstddef>
#include <vector>

class SampleBuffer {
public:
    static constexpr int kRate = 44100;

    SampleBuffer(double seconds, bool loop);

    std::size_t Size() const { return samples_.size(); }
    double Seconds() const { return static_cast<double>(samples_.size()) / kRate; }
    bool IsLoop() const { return loop_; }
    static long long IndexOf(double seconds) { return static_cast<long long>(seconds * kRate); }

    // Mixes v in at index: wrapped for loops, dropped outside a one-shot.
    void Add(long long index, float v);
    std::vector<float>& Samples() { return samples_; }
    const std::vector<float>& Samples() const { return samples_; }

    // Scales the whole clip so its loudest sample is peak.
    void Normalize(float peak);
    // Short fades at a one-shot's ends, so it never starts or stops with a click.
    void SoftenEdges(double seconds = 0.004);

private:
    std::vector<float> samples_;
    bool loop_;
};
