// Each recipe layers tones and noise into a cartoon version of its real-world sound. Seeds are
// fixed per recipe, so a build always makes the same files.
#include "tools/soundsynth/SoundRecipes.h"

#include <cmath>
#include <numbers>

#include "tools/soundsynth/BgmComposer.h"
#include "tools/soundsynth/Noise.h"
#include "tools/soundsynth/SynthKit.h"

namespace {

using Wave = SynthKit::Wave;
using Mode = SvFilter::Mode;
using Tone = SynthKit::Tone;
using Hit = SynthKit::NoiseHit;

// Holds a table of named clips, each with a length, a loop flag and the function that fills it.
// Find looks a name up in All, and a recipe's function mixes its layers into the buffer it is
// given, often through the shared helpers LoopBed, Engine, Bell and Rotor. Times are seconds from
// the clip's start and are tied to the length in the table: a one-shot drops what falls past its
// end, while a loop wraps it to the start. Random choices come from a Noise with a fixed seed, so
// the order of draws decides the result.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A steady noise bed for loops: filtered around the loop so it has no seam, then shaped by a
// slow swell that repeats a whole number of times per loop.
void LoopBed(SampleBuffer& out, Mode mode, float cutoffHz, float amp, int swells,
             std::uint64_t seed) {
    // The noise is filtered in a buffer of its own, so sounds already mixed into out are left
    // alone and several beds can be stacked.
    std::vector<float> bed(out.Size());
    Noise noise(seed);
    for (float& s : bed)
        s = noise.Next();
    SvFilter(mode, cutoffHz).ProcessLoop(bed);
    double n = static_cast<double>(bed.size());
    for (std::size_t i = 0; i < bed.size(); ++i) {
        // Swings between 0.5 and 1. As swells is a whole number, the sine is back where it began
        // when the loop restarts; 2 swells in 8 s give a rise every 4 s.
        double swell = 0.75 + 0.25 * std::sin(kTwoPi * swells * static_cast<double>(i) / n);
        out.Add(static_cast<long long>(i), bed[i] * amp * static_cast<float>(swell));
    }
}

// An engine: a pulse at the firing rate through a low-pass, sweeping from one rate to another.
void Engine(SampleBuffer& out, double start, double length, float hz, float hzEnd, float amp,
            float lowPass) {
    SynthKit::AddTone(out, {.start = start,
                            .length = length,
                            .hz = hz,
                            .hzEnd = hzEnd,
                            .amp = amp,
                            .wave = Wave::Saw,
                            .attack = 0.05,
                            .release = 0.25,
                            .vibratoHz = 9.0f,
                            .vibratoDepth = 0.03f,
                            .lowPassHz = lowPass});
    // A second layer an octave up, at 40 % of the level. Doubling both ends keeps it an octave
    // above through the whole sweep: 95 to 45 Hz becomes 190 to 90 Hz.
    SynthKit::AddTone(out, {.start = start,
                            .length = length,
                            .hz = hz * 2.0f,
                            .hzEnd = hzEnd * 2.0f,
                            .amp = amp * 0.4f,
                            .wave = Wave::Square,
                            .attack = 0.05,
                            .release = 0.25,
                            .lowPassHz = lowPass * 0.8f});
}

// Stacks three partials at ratios that aren't all whole numbers, which makes the tone sound like
// struck metal. Decay is multiplied by the ratio, so the high partials fade first and leave the
// plain note ringing. The top partial must stay under half the sample rate, 22050 Hz: a bell at
// 3136 Hz puts it at 16934 Hz, but one above about 4080 Hz would fold back as a false pitch.
void Bell(SampleBuffer& out, double start, float hz, float amp, float decay, double length) {
    for (auto [ratio, level] : {std::pair{1.0f, 1.0f}, {2.76f, 0.35f}, {5.4f, 0.15f}}) {
        SynthKit::AddTone(out, {.start = start,
                                .length = length,
                                .hz = hz * ratio,
                                .amp = amp * level,
                                .attack = 0.002,
                                .release = 0.05,
                                .decay = decay * ratio});
    }
}

// Gives the composer the function shape the recipe table needs. The table takes the clip length
// from BgmComposer::Seconds(), so the two can't drift apart.
void Bgm(SampleBuffer& out) {
    BgmComposer::Compose(out);
}

void Win(SampleBuffer& out) {
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        SynthKit::AddTone(out, {.start = i * 0.12,
                                .length = i == 3 ? 1.2 : 0.2,
                                .hz = SynthKit::NoteHz(notes[i]),
                                .amp = 0.3f,
                                .wave = Wave::SoftSquare,
                                .attack = 0.005,
                                .release = i == 3 ? 0.5 : 0.05,
                                .decay = i == 3 ? 1.5f : 4.0f,
                                .vibratoHz = 6.0f,
                                .vibratoDepth = i == 3 ? 0.006f : 0.0f,
                                .lowPassHz = 4000.0f});
    }
    // Starts at 0.36 s, which is 3 times 0.12, together with the last note. A change to the note
    // spacing above has to be made here and in the bell below too.
    for (int note : {60, 64, 67}) {  // the chord under the last note
        SynthKit::AddTone(out, {.start = 0.36,
                                .length = 1.2,
                                .hz = SynthKit::NoteHz(note),
                                .amp = 0.12f,
                                .wave = Wave::Triangle,
                                .attack = 0.01,
                                .release = 0.5,
                                .decay = 1.2f});
    }
    Bell(out, 0.36, SynthKit::NoteHz(96), 0.08f, 3.0f, 1.0);
}

void GameOver(SampleBuffer& out) {
    // The falling "wah wah wah waaah".
    const int notes[] = {67, 66, 65, 64};
    // Each note is a semitone lower than the one before. They start 0.38 s apart and last 0.34 s,
    // which leaves a short breath between them; the last is longer, wavers and slides down one
    // more semitone.
    for (int i = 0; i < 4; ++i) {
        bool last = i == 3;
        SynthKit::AddTone(out, {.start = i * 0.38,
                                .length = last ? 1.0 : 0.34,
                                .hz = SynthKit::NoteHz(notes[i]),
                                .hzEnd = last ? SynthKit::NoteHz(notes[i] - 1) : 0.0f,
                                .amp = 0.35f,
                                .wave = Wave::Saw,
                                .attack = 0.03,
                                .release = last ? 0.4 : 0.08,
                                .vibratoHz = last ? 6.0f : 0.0f,
                                .vibratoDepth = last ? 0.02f : 0.0f,
                                .lowPassHz = 1200.0f});
    }
}

void Button(SampleBuffer& out) {
    SynthKit::AddTone(out, {.length = 0.08,
                            .hz = 1100.0f,
                            .hzEnd = 700.0f,
                            .amp = 0.5f,
                            .attack = 0.001,
                            .release = 0.02,
                            .decay = 30.0f});
    SynthKit::AddNoise(out, {.length = 0.015,
                             .amp = 0.2f,
                             .decay = 200.0f,
                             .mode = Mode::HighPass,
                             .cutoffHz = 4000.0f,
                             .seed = 7});
}

void AmbientCity(SampleBuffer& out) {
    // With 2 and 3 swells the two beds rise at different times, and their combined pattern repeats
    // only once per loop, which makes the 8 s repeat harder to hear.
    LoopBed(out, Mode::LowPass, 180.0f, 0.5f, 2, 11);  // the traffic rumble
    LoopBed(out, Mode::BandPass, 700.0f, 0.08f, 3, 12);
    Noise rnd(13);
    for (int car = 0; car < 6; ++car) {  // cars passing: a band of noise swelling and fading
        // The last car starts at 6.75 s or later and lasts 2.2 s, so it runs past the 8 s end. It
        // relies on the clip being a loop, where its tail continues at the start.
        double at = car * 1.35 + rnd.Range(0.0f, 0.4f);
        // Attack and release together fill the whole length, so the noise has no steady part. The
        // cutoff starts at 350 Hz or above and ends at 350 Hz or below, so a passing car grows
        // duller as it leaves.
        SynthKit::AddNoise(out, {.start = at,
                                 .length = 2.2,
                                 .amp = 0.25f,
                                 .attack = 1.1,
                                 .release = 1.1,
                                 .mode = Mode::BandPass,
                                 .cutoffHz = rnd.Range(350.0f, 600.0f),
                                 .cutoffEndHz = rnd.Range(250.0f, 350.0f),
                                 .resonance = 1.5f,
                                 .seed = static_cast<std::uint64_t>(20 + car)});
    }
    for (double at : {1.7, 5.9}) {  // distant horns, soft and dull
        for (float hz : {370.0f, 466.0f}) {
            SynthKit::AddTone(out, {.start = at,
                                    .length = 0.35,
                                    .hz = hz,
                                    .amp = 0.05f,
                                    .wave = Wave::Square,
                                    .attack = 0.02,
                                    .release = 0.08,
                                    .lowPassHz = 900.0f});
        }
    }
}

void AmbientFire(SampleBuffer& out) {
    LoopBed(out, Mode::LowPass, 400.0f, 0.45f, 3, 31);  // the roar
    Noise rnd(32);
    for (int i = 0; i < 140; ++i) {  // crackles: sharp, bright ticks of random strength
        // The four draws are taken in the order of the fields, so reordering them changes the
        // crackles. There are about 23 a second, and one close to the end wraps round to the
        // start.
        SynthKit::AddNoise(out, {.start = rnd.Range(0.0f, static_cast<float>(out.Seconds())),
                                 .length = rnd.Range(0.004f, 0.03f),
                                 .amp = rnd.Range(0.1f, 0.6f),
                                 .release = 0.003,
                                 .decay = 150.0f,
                                 .mode = Mode::BandPass,
                                 .cutoffHz = rnd.Range(1500.0f, 5000.0f),
                                 .seed = static_cast<std::uint64_t>(40 + i)});
    }
}

void CarImpact(SampleBuffer& out) {
    // A low thud falling from 110 to 40 Hz carries the weight. The noise below darkens as it
    // fades, and the ringing starts 5 ms later, so the hit is heard first.
    SynthKit::AddTone(out, {.length = 0.35,
                            .hz = 110.0f,
                            .hzEnd = 40.0f,
                            .amp = 0.6f,
                            .attack = 0.001,
                            .release = 0.05,
                            .decay = 9.0f});
    SynthKit::AddNoise(out, {.length = 0.3,
                             .amp = 0.6f,
                             .decay = 14.0f,
                             .cutoffHz = 3000.0f,
                             .cutoffEndHz = 500.0f,
                             .seed = 51});
    for (float hz : {1230.0f, 1870.0f, 2710.0f})  // the metal panel ringing
        SynthKit::AddTone(out, {.start = 0.005,
                                .length = 0.5,
                                .hz = hz,
                                .amp = 0.07f,
                                .attack = 0.001,
                                .decay = 9.0f});
}

void CarStartEngine(SampleBuffer& out) {
    // The starter cranks three times, then the engine catches and settles to idle.
    SynthKit::AddNoise(out, {.length = 0.55,
                             .amp = 0.5f,
                             .release = 0.05,
                             .cutoffHz = 600.0f,
                             .chopHz = 7.0f,
                             .seed = 61});
    // 63 Hz is nine cycles for each chop of the noise above, so the starter's whine stays in step
    // with its cranking. If the 7 Hz chop changes, change it here as well.
    SynthKit::AddTone(out, {.length = 0.55,
                            .hz = 7.0f * 9.0f,
                            .amp = 0.15f,
                            .wave = Wave::Saw,
                            .attack = 0.02,
                            .release = 0.05,
                            .lowPassHz = 400.0f});
    // Starts 0.05 s before the starter ends, so there is no gap, and falls to 45 Hz by 1.6 s.
    Engine(out, 0.5, 1.1, 95.0f, 45.0f, 0.4f, 700.0f);
}

// The raw voice goes into a buffer of its own, because only the filtered sound should reach out.
// The second tone starts at 0.5 s on the 560 Hz where the first one ends, so the pitch turns from
// rising to falling without a leap.
void PedestrianScream(SampleBuffer& out) {
    // A cartoon "whoa": a buzzy tone rising and falling through two moving vowel bands.
    SampleBuffer voice(out.Seconds(), false);
    SynthKit::AddTone(voice, {.length = 0.5,
                              .hz = 260.0f,
                              .hzEnd = 560.0f,
                              .amp = 0.8f,
                              .wave = Wave::Saw,
                              .attack = 0.04,
                              .release = 0.02,
                              .vibratoHz = 7.0f,
                              .vibratoDepth = 0.02f});
    SynthKit::AddTone(voice, {.start = 0.5,
                              .length = 0.45,
                              .hz = 560.0f,
                              .hzEnd = 300.0f,
                              .amp = 0.8f,
                              .wave = Wave::Saw,
                              .attack = 0.02,
                              .release = 0.2,
                              .vibratoHz = 7.0f,
                              .vibratoDepth = 0.03f});
    SvFilter low(Mode::BandPass, 500.0f, 3.0f);
    SvFilter high(Mode::BandPass, 900.0f, 3.0f);
    auto& s = voice.Samples();
    for (std::size_t i = 0; i < s.size(); ++i) {
        double k = static_cast<double>(i) / static_cast<double>(s.size());
        // Runs from 0 up to 1 at mid-clip and back to nearly 0, which moves the bands from 450 and
        // 800 Hz to 800 and 1300 Hz and back. The cutoffs are set before the sample is processed,
        // so each sample gets its own opening.
        double open = std::sin(std::numbers::pi * k);  // "o" opening to "a" and closing
        low.SetCutoff(static_cast<float>(450.0 + 350.0 * open));
        high.SetCutoff(static_cast<float>(800.0 + 500.0 * open));
        out.Add(static_cast<long long>(i), low.Process(s[i]) + 0.6f * high.Process(s[i]));
    }
}

// Engine pitch and noise cutoff climb over the same 1.2 s, which is heard as speeding up. The clip
// is 1.25 s long, so a longer sweep also needs a longer table entry.
void CarRun(SampleBuffer& out) {
    Engine(out, 0.0, 1.2, 55.0f, 120.0f, 0.45f, 900.0f);
    SynthKit::AddNoise(out, {.length = 1.2,
                             .amp = 0.12f,
                             .attack = 0.1,
                             .release = 0.3,
                             .mode = Mode::BandPass,
                             .cutoffHz = 900.0f,
                             .cutoffEndHz = 1600.0f,
                             .seed = 71});
}

// Mixes a low beat with a quieter, brighter one, chopped at the same rate so they fall together.
// Loops get no attack or release, because a fade at the ends would be heard as a dip on each pass.
// For a loop, chopHz times the clip length has to be a whole number. The second layer uses seed +
// 1, so it isn't the same noise again.
void Rotor(SampleBuffer& out, float chopHz, float amp, std::uint64_t seed) {
    // A loop's chop is near silent at the end of each pass, so it joins its start cleanly.
    double length = out.Seconds();
    SynthKit::AddNoise(out, {.length = length,
                             .amp = amp,
                             .attack = out.IsLoop() ? 0.0 : 0.2,
                             .release = out.IsLoop() ? 0.0 : 0.4,
                             .cutoffHz = 500.0f,
                             .chopHz = chopHz,
                             .seed = seed});
    SynthKit::AddNoise(out, {.length = length,
                             .amp = amp * 0.4f,
                             .attack = out.IsLoop() ? 0.0 : 0.2,
                             .release = out.IsLoop() ? 0.0 : 0.4,
                             .mode = Mode::BandPass,
                             .cutoffHz = 2200.0f,
                             .chopHz = chopHz,
                             .seed = seed + 1});
}

void Helicopter(SampleBuffer& out) {
    Rotor(out, 13.0f, 0.7f, 81);
    SynthKit::AddTone(out, {.length = out.Seconds(),
                            .hz = 1700.0f,
                            .hzEnd = 1900.0f,
                            .amp = 0.04f,
                            .attack = 0.3,
                            .release = 0.4});  // the turbine whine
}

void HelicopterReady(SampleBuffer& out) {
    // Idling rotor; 3 s holds a whole number of blade passes, so the chop loops cleanly.
    Rotor(out, 8.0f, 0.6f, 91);
    // 24 thumps are 8 a second for 3 s, matching the chop rate above. The last starts at 2.875 s
    // and ends at 2.965 s, before the loop comes round. A new rate or clip length needs a new
    // count.
    for (int i = 0; i < 24; ++i)  // a soft thump at each blade pass
        SynthKit::AddTone(out, {.start = i / 8.0,
                                .length = 0.09,
                                .hz = 70.0f,
                                .hzEnd = 50.0f,
                                .amp = 0.25f,
                                .attack = 0.003,
                                .release = 0.02,
                                .decay = 20.0f});
}

void DestroyRock(SampleBuffer& out) {
    SynthKit::AddTone(out, {.length = 0.4,
                            .hz = 80.0f,
                            .hzEnd = 35.0f,
                            .amp = 0.6f,
                            .attack = 0.002,
                            .release = 0.05,
                            .decay = 7.0f});
    SynthKit::AddNoise(out, {.length = 0.6,
                             .amp = 0.5f,
                             .decay = 6.0f,
                             .cutoffHz = 1800.0f,
                             .cutoffEndHz = 300.0f,
                             .seed = 101});
    Noise rnd(102);
    for (int i = 0; i < 18; ++i) {  // debris falling back
        // The pieces begin between 0.05 and 0.75 s and last at most 0.06 s, so the latest is over
        // by 0.81 s, within the 0.85 s clip.
        SynthKit::AddNoise(out, {.start = 0.05 + rnd.Range(0.0f, 0.7f),
                                 .length = rnd.Range(0.02f, 0.06f),
                                 .amp = rnd.Range(0.1f, 0.35f),
                                 .release = 0.01,
                                 .decay = 60.0f,
                                 .mode = Mode::BandPass,
                                 .cutoffHz = rnd.Range(800.0f, 3000.0f),
                                 .resonance = 1.5f,
                                 .seed = static_cast<std::uint64_t>(110 + i)});
    }
}

void TrafficLightWarning(SampleBuffer& out) {
    for (double at : {0.0, 0.22})
        SynthKit::AddTone(out, {.start = at,
                                .length = 0.16,
                                .hz = 880.0f,
                                .amp = 0.35f,
                                .wave = Wave::SoftSquare,
                                .attack = 0.004,
                                .release = 0.02,
                                .lowPassHz = 3500.0f});
}

void FireTruckRun(SampleBuffer& out) {
    // A wailing siren over a truck engine.
    long long count = static_cast<long long>(out.Size());
    // The phase is summed sample by sample, in cycles, because the pitch keeps changing:
    // multiplying the current pitch by the time would bend the siren away from the intended curve.
    double phase = 0.0;
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / SampleBuffer::kRate;
        // Starts at 600 Hz, peaks at 1200 Hz after 0.625 s and is back at 1.25 s, so the 2.5 s
        // clip holds two full wails.
        double hz = 900.0 - 300.0 * std::cos(kTwoPi * 0.8 * t);
        phase += hz / SampleBuffer::kRate;
        float env = SynthKit::Envelope(t, out.Seconds(), 0.1, 0.4, 0.0f);
        out.Add(i, 0.3f * env * SynthKit::Osc(Wave::Triangle, phase));
    }
    Engine(out, 0.0, out.Seconds(), 50.0f, 75.0f, 0.3f, 600.0f);
}

// Eight tones of 0.25 s fill the 2 s clip exactly. The count must stay even: the last tone is then
// the 740 Hz one and the loop goes on with 988 Hz, which keeps the alternation.
void DangerAlarm(SampleBuffer& out) {
    // Two tones alternating every quarter second; loops on the alarm channel.
    for (int i = 0; i < 8; ++i)
        SynthKit::AddTone(out, {.start = i * 0.25,
                                .length = 0.25,
                                .hz = i % 2 ? 740.0f : 988.0f,
                                .amp = 0.3f,
                                .wave = Wave::Square,
                                .attack = 0.005,
                                .release = 0.01,
                                .lowPassHz = 2500.0f});
}

// A deep boom sinks from 70 to 28 Hz under a blast of noise whose cutoff falls from 4000 to 150
// Hz. The noise lasts longer, so the end is a dull rumble.
void Explode(SampleBuffer& out) {
    SynthKit::AddTone(out, {.length = 1.4,
                            .hz = 70.0f,
                            .hzEnd = 28.0f,
                            .amp = 0.7f,
                            .attack = 0.003,
                            .release = 0.3,
                            .decay = 2.5f});
    SynthKit::AddNoise(out, {.length = 1.9,
                             .amp = 0.8f,
                             .attack = 0.002,
                             .release = 0.4,
                             .decay = 2.2f,
                             .cutoffHz = 4000.0f,
                             .cutoffEndHz = 150.0f,
                             .seed = 121});
}

void OpenChest(SampleBuffer& out) {
    // The lid creaks open, then a sparkle of rising bells.
    SynthKit::AddTone(out, {.length = 0.45,
                            .hz = 140.0f,
                            .hzEnd = 210.0f,
                            .amp = 0.3f,
                            .wave = Wave::Saw,
                            .attack = 0.03,
                            .release = 0.1,
                            .vibratoHz = 23.0f,
                            .vibratoDepth = 0.08f,
                            .lowPassHz = 1200.0f});
    const int notes[] = {84, 88, 91, 96, 100};
    // Each bell starts 0.08 s after the one before but is given 0.7 s, so they pile up into a
    // shimmer. The first starts at 0.45 s, just as the creak ends.
    for (int i = 0; i < 5; ++i)
        Bell(out, 0.45 + i * 0.08, SynthKit::NoteHz(notes[i]), 0.18f, 4.0f, 0.7);
}

// Fourteen short bells at random pitches, 0.07 s apart. The strong decay and the 0.12 s length
// keep each to a tick, and the last one ends at 1.03 s of 1.05 s.
void CountMoney(SampleBuffer& out) {
    Noise rnd(131);
    for (int i = 0; i < 14; ++i)
        Bell(out, i * 0.07, rnd.Range(2000.0f, 2600.0f), 0.25f, 25.0f, 0.12);
}

void CashDone(SampleBuffer& out) {
    // "Ka-ching": the drawer's clack, then the bell.
    SynthKit::AddNoise(out, {.length = 0.06,
                             .amp = 0.5f,
                             .decay = 60.0f,
                             .mode = Mode::BandPass,
                             .cutoffHz = 1500.0f,
                             .seed = 141});
    // The two bells start together at 0.08 s, after the 0.06 s clack has ended, and run to 0.78 s
    // of the 0.8 s clip.
    Bell(out, 0.08, 2637.0f, 0.35f, 4.0f, 0.7);
    Bell(out, 0.08, 3136.0f, 0.25f, 4.0f, 0.7);
}

void Ting(SampleBuffer& out) {
    Bell(out, 0.0, 1760.0f, 0.5f, 6.0f, 0.5);
}

// Two pitches about a major third apart sound together, like a car's paired horns.
void CarHorn(SampleBuffer& out) {
    for (float hz : {415.0f, 523.0f})
        SynthKit::AddTone(out, {.length = 0.6,
                                .hz = hz,
                                .amp = 0.35f,
                                .wave = Wave::Square,
                                .attack = 0.015,
                                .release = 0.06,
                                .lowPassHz = 1800.0f});
}

void TrafficSwitch(SampleBuffer& out) {
    SynthKit::AddNoise(out, {.length = 0.03,
                             .amp = 0.5f,
                             .decay = 120.0f,
                             .mode = Mode::BandPass,
                             .cutoffHz = 3000.0f,
                             .seed = 151});
    SynthKit::AddTone(out, {.start = 0.01,
                            .length = 0.09,
                            .hz = 1500.0f,
                            .amp = 0.25f,
                            .attack = 0.002,
                            .release = 0.02,
                            .decay = 30.0f});
}

// Both layers take their length from the clip, so the table alone sets how long it runs. At 11 Hz
// the noise gives 22 clanks in the 2 s clip.
void BulldozerRun(SampleBuffer& out) {
    Engine(out, 0.0, out.Seconds(), 34.0f, 42.0f, 0.45f, 450.0f);
    SynthKit::AddNoise(out, {.length = out.Seconds(),
                             .amp = 0.35f,
                             .attack = 0.1,
                             .release = 0.3,
                             .mode = Mode::BandPass,
                             .cutoffHz = 1200.0f,
                             .chopHz = 11.0f,
                             .seed = 161});  // the tracks clanking
}

void ContainerRun(SampleBuffer& out) {
    Engine(out, 0.0, 1.5, 42.0f, 70.0f, 0.45f, 650.0f);
    // Comes in 0.2 s before the engine ends at 1.5 s and lasts until 1.8 s, which is exactly the
    // clip length.
    SynthKit::AddNoise(out, {.start = 1.3,
                             .length = 0.5,
                             .amp = 0.25f,
                             .attack = 0.01,
                             .release = 0.2,
                             .mode = Mode::HighPass,
                             .cutoffHz = 3000.0f,
                             .seed = 171});  // the air brakes
}

}  // namespace

// The list is built once, on the first call, and lives until the program ends, so references and
// pointers into it stay valid. A new sound needs its function above and an entry here.
const std::vector<SoundRecipes::Recipe>& SoundRecipes::All() {
    static const std::vector<Recipe> recipes = {
        {"bgm", BgmComposer::Seconds(), true, Bgm},
        {"win", 1.7, false, Win},
        {"gameover", 2.3, false, GameOver},
        {"button", 0.1, false, Button},
        {"Ambient_city", 8.0, true, AmbientCity},
        {"Ambient_fire", 6.0, true, AmbientFire},
        {"sfx_car_impact", 0.55, false, CarImpact},
        {"sfx_car_start_engine", 1.65, false, CarStartEngine},
        {"sfx_pedestrian_scream", 1.0, false, PedestrianScream},
        {"sfx_car_run", 1.25, false, CarRun},
        {"sfx_helicopter", 2.0, false, Helicopter},
        {"sfx_destroy_rock", 0.85, false, DestroyRock},
        {"sfx_trafficlightwarning", 0.42, false, TrafficLightWarning},
        {"sfx_fire_truck_run", 2.5, false, FireTruckRun},
        {"sfx_danger_arlam", 2.0, true, DangerAlarm},
        {"sfx_helicopter_ready", 3.0, true, HelicopterReady},
        {"sfx_explode", 2.0, false, Explode},
        {"sfx_open_chest", 1.25, false, OpenChest},
        {"sfx_count_money", 1.05, false, CountMoney},
        {"sfx_cash_done", 0.8, false, CashDone},
        {"ting", 0.5, false, Ting},
        {"carhorn", 0.62, false, CarHorn},
        {"sfx_trafficswitch", 0.12, false, TrafficSwitch},
        {"sfx_bulldozer_run", 2.0, false, BulldozerRun},
        {"sfx_container-run", 1.8, false, ContainerRun},
    };
    return recipes;
}

// Compares names exactly, including case, so "Ambient_city" is found and "ambient_city" isn't.
// Returns null for an unknown name, otherwise a pointer into the shared list, which the caller
// must not delete.
const SoundRecipes::Recipe* SoundRecipes::Find(std::string_view name) {
    for (const Recipe& recipe : All()) {
        if (recipe.name == name) return &recipe;
    }
    return nullptr;
}
