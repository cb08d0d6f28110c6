#pragma once
// The game's random numbers: one seeded generator per run (`--seed N`), so a
// headless run is reproducible. Range(int, int) excludes the maximum;
// Range(float, float) includes both ends.
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    static void seed(uint64_t seed);
    static uint64_t currentSeed();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1

private:
    static std::mt19937_64& engine();
};

}  // namespace platform
