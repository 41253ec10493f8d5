// The instruments every recipe is made of: swept tones with envelopes and filtered noise hits.
#pragma once

#include <cstdint>

#include "tools/soundsynth/SampleBuffer.h"
#include "tools/soundsynth/SvFilter.h"

class SynthKit {
public:
    enum class Wave { Sine, Triangle, Square, SoftSquare, Saw };

    // An oscillator's value at a phase counted in cycles.
    static float Osc(Wave wave, double phase);
    // Linear attack, exponential decay (per second; 0 holds), linear release at the end.
    static float Envelope(double t, double length, double attack, double release, float decay);
    static float NoteHz(int midiNote);

    struct Tone {
        double start = 0.0;   // seconds
        double length = 0.2;  // seconds
        float hz = 440.0f;
        float hzEnd = 0.0f;  // exponential sweep towards it; 0: no sweep
        float amp = 0.5f;
        Wave wave = Wave::Sine;
        double attack = 0.005;
        double release = 0.03;
        float decay = 0.0f;
        float vibratoHz = 0.0f;
        float vibratoDepth = 0.0f;  // fraction of the frequency
        float lowPassHz = 0.0f;     // 0: unfiltered
    };
    static void AddTone(SampleBuffer& out, const Tone& tone);

    struct NoiseHit {
        double start = 0.0;
        double length = 0.1;
        float amp = 0.5f;
        double attack = 0.001;
        double release = 0.02;
        float decay = 0.0f;
        SvFilter::Mode mode = SvFilter::Mode::LowPass;
        float cutoffHz = 2000.0f;
        float cutoffEndHz = 0.0f;  // exponential sweep towards it; 0: fixed
        float resonance = 0.7f;
        float chopHz = 0.0f;  // amplitude chopped at this rate (rotors, clatter); 0: steady
        std::uint64_t seed = 1;
    };
    static void AddNoise(SampleBuffer& out, const NoiseHit& hit);
};
