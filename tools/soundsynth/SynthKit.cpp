// Oscillators, envelopes and the two ways of adding a sound to a clip.
#include "tools/soundsynth/SynthKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundsynth/Noise.h"

namespace {

// Builds sounds sample by sample and adds them to a clip, so several tones and noise hits can
// overlap. AddTone runs an oscillator through an optional low pass, while AddNoise always filters
// its noise and can chop it into pulses. Both shape the result with the same envelope and measure
// time from the sound's own start.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Exponential glide from a to b over progress k in 0..1 (b == 0 holds a).
float Glide(float a, float b, double k) {
    // A ratio needs both ends above zero. From 400 to 100 Hz, k = 0.5 gives 400 * 0.25^0.5 = 200
    // Hz.
    if (b <= 0.0f || a <= 0.0f) return a;
    return static_cast<float>(a * std::pow(static_cast<double>(b) / a, k));
}

}  // namespace

float SynthKit::Osc(Wave wave, double phase) {
    // Floor also wraps negative phases upwards: -0.25 becomes 0.75.
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Wave::SoftSquare:
            // Dividing by tanh(3) brings the rounded peaks back to exactly 1.
            return static_cast<float>(std::tanh(3.0 * std::sin(kTwoPi * p)) / std::tanh(3.0));
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0);
    }
    return 0.0f;
}

float SynthKit::Envelope(double t, double length, double attack, double release, float decay) {
    if (t < 0.0 || t >= length) return 0.0f;
    double a = attack > 0.0 && t < attack ? t / attack : 1.0;
    // Decay counts from the end of the attack, so the attack still reaches full level.
    if (decay > 0.0f && t > attack) a *= std::exp(-decay * (t - attack));
    double left = length - t;
    // Release multiplies whatever level is left, so it may overlap attack or decay. With a release
    // of 0.03 s, 0.015 s before the end halves the level.
    if (release > 0.0 && left < release) a *= left / release;
    return static_cast<float>(a);
}

float SynthKit::NoteHz(int midiNote) {
    // Note 69 is 440 Hz and twelve notes double it, so 81 gives 880 Hz.
    return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

void SynthKit::AddTone(SampleBuffer& out, const Tone& tone) {
    long long first = SampleBuffer::IndexOf(tone.start);
    long long count = SampleBuffer::IndexOf(tone.length);
    // The 1000 Hz only gives the constructor a value; without a low pass the filter is never run.
    SvFilter filter(SvFilter::Mode::LowPass, tone.lowPassHz > 0.0f ? tone.lowPassHz : 1000.0f);
    double phase = 0.0;
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / SampleBuffer::kRate;
        double k = t / tone.length;
        double hz = Glide(tone.hz, tone.hzEnd, k);
        if (tone.vibratoDepth > 0.0f)
            hz *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        // Phase is summed step by step because hz changes; computing it as hz * t would bend the
        // pitch wrongly during sweeps and vibrato.
        phase += hz / SampleBuffer::kRate;
        float v = Osc(tone.wave, phase);
        if (tone.lowPassHz > 0.0f) v = filter.Process(v);
        out.Add(first + i,
                v * tone.amp * Envelope(t, tone.length, tone.attack, tone.release, tone.decay));
    }
}

void SynthKit::AddNoise(SampleBuffer& out, const NoiseHit& hit) {
    long long first = SampleBuffer::IndexOf(hit.start);
    long long count = SampleBuffer::IndexOf(hit.length);
    SvFilter filter(hit.mode, hit.cutoffHz, hit.resonance);
    Noise noise(hit.seed);
    bool sweeps = hit.cutoffEndHz > 0.0f;
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / SampleBuffer::kRate;
        if (sweeps) filter.SetCutoff(Glide(hit.cutoffHz, hit.cutoffEndHz, t / hit.length));
        // Filtering before the gain keeps the envelope and chop edges from being smeared by the
        // filter.
        float v = filter.Process(noise.Next());
        float gain = hit.amp * Envelope(t, hit.length, hit.attack, hit.release, hit.decay);
        if (hit.chopHz > 0.0f) {
            // p is the position within one pulse. At 10 Hz a pulse lasts 0.1 s, reaches about 0.79
            // after 4 ms and has faded to about 0.0025 by its end.
            double p = hit.chopHz * t;
            p -= std::floor(p);
            // A sharp blade-pass pulse, rising from 0 so a chopped loop has no step at its seam.
            gain *= static_cast<float>(std::min(1.0, p / 0.04) * std::exp(-6.0 * p));
        }
        out.Add(first + i, v * gain);
    }
}
