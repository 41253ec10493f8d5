// A state-variable filter (low, band and high pass at once) for shaping noise and tones.
#pragma once

#include <vector>

class SvFilter {
public:
    enum class Mode { LowPass, BandPass, HighPass };

    SvFilter(Mode mode, float cutoffHz, float resonance = 0.7f);

    void SetCutoff(float cutoffHz);  // may change every sample (sweeps)
    float Process(float in);
    // Filters a loop as if it had been playing forever: a first pass settles the state on the
    // loop's end, so the filtered loop joins its own start without a step.
    void ProcessLoop(std::vector<float>& samples);

private:
    Mode mode_;
    float f_ = 0.0f;
    float damping_ = 1.0f;
    float low_ = 0.0f;
    float band_ = 0.0f;
};
