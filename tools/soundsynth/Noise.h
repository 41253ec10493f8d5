// A small seeded white-noise source, so every generated sound is the same on every build.
#pragma once

#include <cstdint>

class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    // Uniform in -1..1.
    float Next() { return static_cast<float>(NextUnit() * 2.0 - 1.0); }
    // Uniform in 0..1.
    double NextUnit() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) * (1.0 / 9007199254740992.0);
    }
    float Range(float lo, float hi) { return lo + static_cast<float>(NextUnit()) * (hi - lo); }

private:
    std::uint64_t state_;
};
