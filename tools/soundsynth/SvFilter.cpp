// Chamberlin state-variable filter; the cutoff is kept below the stable limit.
#include "tools/soundsynth/SvFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundsynth/SampleBuffer.h"

// Filters one sample at a time, carrying low_ and band_ from call to call. Each signal therefore
// needs its own filter, fed in playing order. Resonance below 0.5 counts as 0.5, which caps the
// damping at 2.
SvFilter::SvFilter(Mode mode, float cutoffHz, float resonance)
    : mode_(mode), damping_(1.0f / std::max(0.5f, resonance)) {
    SetCutoff(cutoffHz);
}

void SvFilter::SetCutoff(float cutoffHz) {
    // At the upper limit, a sixth of the sample rate, f_ is 2 * sin(pi / 6) = 1.
    float hz = std::clamp(cutoffHz, 10.0f, SampleBuffer::kRate / 6.0f);
    f_ = 2.0f * std::sin(std::numbers::pi_v<float> * hz / SampleBuffer::kRate);
}

float SvFilter::Process(float in) {
    // The order matters: low_ takes the previous band_, high the new low_, and band_ the new high.
    low_ += f_ * band_;
    float high = in - low_ - damping_ * band_;
    band_ += f_ * high;
    switch (mode_) {
        case Mode::LowPass:
            return low_;
        case Mode::BandPass:
            return band_;
        case Mode::HighPass:
            return high;
    }
    return low_;
}

void SvFilter::ProcessLoop(std::vector<float>& samples) {
    // Works on copies and drops the output, so the second pass still reads unfiltered input.
    for (float s : samples)
        Process(s);
    for (float& s : samples)
        s = Process(s);
}
