// The background music: a cheerful 16-bar loop of chords, bass, melody and drums.
#pragma once

#include "tools/soundsynth/SampleBuffer.h"

class BgmComposer {
public:
    static constexpr double kBpm = 120.0;
    static constexpr int kBars = 16;  // 32 s at four beats a bar
    static double Seconds() { return kBars * 4 * 60.0 / kBpm; }

    // Fills a looping buffer of Seconds(); notes that ring past the end wrap to the start.
    static void Compose(SampleBuffer& out);
};
