#include "engine/core/Random.h"

namespace zb {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(std::random_device{}());
    return engine;
}

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    // Draw on a grid that contains both ends, so the upper bound can come up too.
    constexpr uint32_t steps = 1u << 24;
    std::uniform_int_distribution<uint32_t> pick(0, steps);
    float t = static_cast<float>(pick(Engine())) / static_cast<float>(steps);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() { return Range(0.0f, 1.0f); }

} // namespace zb
