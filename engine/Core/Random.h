// The game's one random source, seeded from the session seed so any run can be replayed.
#pragma once

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static void InitState(std::uint32_t seed) { Generator() = std::mt19937(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(Generator());
    }
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
        return d(Generator());
    }
    static float Value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937& Generator() {
        static std::mt19937 generator(12345u);  // fixed until a seed is given
        return generator;
    }
};

}  // namespace Engine
