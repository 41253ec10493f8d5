// The progression I-V-vi-IV in C four times; the melody is drawn from the chord tones by a
// fixed seed, with the last bar of each phrase resolving, so the loop sounds composed.
#include "tools/soundsynth/BgmComposer.h"

#include <array>

#include "tools/soundsynth/Noise.h"
#include "tools/soundsynth/SynthKit.h"

namespace {

using Wave = SynthKit::Wave;

// Composes the music by mixing four parts into one buffer, bar by bar. Compose picks the chord
// from the bar number, so the progression repeats every four bars, and Chords, Bass, Melody and
// Drums work out their own start times from kBar and kBeat. At 120 beats a minute a beat is 0.5 s
// and a bar 2 s. Only Melody draws from the shared random source, so its notes depend on the bars
// being composed in order.
constexpr double kBeat = 60.0 / BgmComposer::kBpm;
constexpr double kBar = 4 * kBeat;

// Chord roots (MIDI) and their triads: C, G, Am, F.
constexpr std::array<int, 4> kRoots = {48, 55, 57, 53};
// The triads are voiced close together, partly as inversions, so no voice moves more than two
// semitones from one chord to the next, even from F back to C.
constexpr std::array<std::array<int, 3>, 4> kTriads = {{
    {60, 64, 67},
    {59, 62, 67},
    {60, 64, 69},
    {60, 65, 69},
}};

// Strikes the chord on beats 0 and 2, for one second each time. The last strike starts at 31.01 s
// and crosses the 32 s end, which is why the buffer has to loop.
void Chords(SampleBuffer& out, int bar, int chord) {
    for (int beat = 0; beat < 4; beat += 2) {
        for (int note : kTriads[static_cast<std::size_t>(chord)]) {
            SynthKit::AddTone(out, {.start = bar * kBar + beat * kBeat + 0.01,
                                    .length = 2 * kBeat,
                                    .hz = SynthKit::NoteHz(note),
                                    .amp = 0.06f,
                                    .wave = Wave::Triangle,
                                    .attack = 0.02,
                                    .release = 0.2,
                                    .decay = 1.2f});
        }
    }
}

void Bass(SampleBuffer& out, int bar, int chord) {
    constexpr std::array<int, 8> kPattern = {0, 0, 7, 0, 0, 0, 7, 12};  // semitones over the root
    // An octave below the chord root: C at 48 becomes 36, and the pattern then reaches up to 43
    // and 48.
    int root = kRoots[static_cast<std::size_t>(chord)] - 12;
    for (int step = 0; step < 8; ++step) {
        SynthKit::AddTone(out,
                          {.start = bar * kBar + step * kBeat / 2,
                           .length = kBeat / 2 * 0.9,
                           .hz = SynthKit::NoteHz(root + kPattern[static_cast<std::size_t>(step)]),
                           .amp = 0.22f,
                           .wave = Wave::Saw,
                           .attack = 0.004,
                           .release = 0.04,
                           .decay = 3.0f,
                           .lowPassHz = 500.0f});
    }
}

void Melody(SampleBuffer& out, int bar, int chord, Noise& pick) {
    bool phraseEnd = bar % 4 == 3;
    const auto& triad = kTriads[static_cast<std::size_t>(chord)];
    for (int step = 0; step < 8; ++step) {
        if (phraseEnd && step >= 4) break;  // the phrase's last bar holds one long note
        // The rest and the note draw from the same source, so changing the rest chance or adding a
        // draw alters the tune from there on. The phrase's last bar takes no rest draw, because
        // the test stops at phraseEnd.
        if (!phraseEnd && pick.NextUnit() < 0.25) continue;  // rests give it a skip
        int note = triad[static_cast<std::size_t>(pick.NextUnit() * 3.0) % 3] + 12;
        // Step 3 starts 0.75 s into the bar and the long note lasts 1.25 s, so it ends exactly
        // with the bar.
        double length = phraseEnd && step == 3 ? 2.5 * kBeat : kBeat / 2 * 0.85;
        SynthKit::AddTone(out, {.start = bar * kBar + step * kBeat / 2,
                                .length = length,
                                .hz = SynthKit::NoteHz(note),
                                .amp = 0.16f,
                                .wave = Wave::SoftSquare,
                                .attack = 0.01,
                                .release = 0.06,
                                .decay = 2.0f,
                                .vibratoHz = 5.5f,
                                .vibratoDepth = 0.004f,
                                .lowPassHz = 3000.0f});
    }
}

void Drums(SampleBuffer& out, int bar) {
    double at = bar * kBar;
    for (int beat = 0; beat < 4; ++beat) {
        double t = at + beat * kBeat;
        if (beat % 2 == 0) {  // kick
            SynthKit::AddTone(out, {.start = t,
                                    .length = 0.25,
                                    .hz = 120.0f,
                                    .hzEnd = 45.0f,
                                    .amp = 0.45f,
                                    .attack = 0.002,
                                    .release = 0.05,
                                    .decay = 10.0f});
        } else {  // snare
            // Each snare hit has its own seed, from 101 to 163, so repeated hits don't sound
            // identical; the hats below use 500 to 627.
            SynthKit::AddNoise(out, {.start = t,
                                     .length = 0.2,
                                     .amp = 0.3f,
                                     .decay = 18.0f,
                                     .mode = SvFilter::Mode::BandPass,
                                     .cutoffHz = 1800.0f,
                                     .resonance = 0.8f,
                                     .seed = static_cast<std::uint64_t>(100 + bar * 4 + beat)});
            SynthKit::AddTone(
                out, {.start = t, .length = 0.1, .hz = 190.0f, .amp = 0.12f, .decay = 25.0f});
        }
    }
    for (int eighth = 0; eighth < 8; ++eighth) {  // closed hat
        SynthKit::AddNoise(out, {.start = at + eighth * kBeat / 2 + 0.002,
                                 .length = 0.05,
                                 .amp = eighth % 2 ? 0.07f : 0.1f,
                                 .decay = 60.0f,
                                 .mode = SvFilter::Mode::HighPass,
                                 .cutoffHz = 7000.0f,
                                 .seed = static_cast<std::uint64_t>(500 + bar * 8 + eighth)});
    }
}

}  // namespace

void BgmComposer::Compose(SampleBuffer& out) {
    Noise pick(2026);
    for (int bar = 0; bar < kBars; ++bar) {
        int chord = bar % 4;
        Chords(out, bar, chord);
        Bass(out, bar, chord);
        Melody(out, bar, chord, pick);
        Drums(out, bar);
    }
}
