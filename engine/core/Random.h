#pragma once
#include <cstdint>
#include <random>

namespace zb {

// One shared random source for the whole game, seedable for repeatable runs (--seed).
class Random {
public:
    static void Seed(uint32_t seed);
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();

private:
    static std::mt19937& Engine();
};

} // namespace zb
