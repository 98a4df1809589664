/*
 * Draws all values from one shared generator that starts from a fixed seed, so a run making the
 * same calls in the same order gets the same values.
 */
#include "platform/core/Random.h"

namespace core {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 generator(0x5eed5eedULL);
    return generator;
}

void Random::seed(std::uint64_t seed) {
    engine().seed(seed);
}

int Random::range(int minInclusive, int maxExclusive) {
    // Handles empty and single-value ranges without drawing: range(4, 5) and range(4, 2) both
    // return 4 and leave the generator where it was.
    if (maxExclusive <= minInclusive + 1) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine());
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // 2^24 evenly spaced steps over the closed interval, so both ends can come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    const float t = static_cast<float>(dist(engine())) / static_cast<float>(kSteps);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() {
    return range(0.f, 1.f);
}

// Redraws points of the enclosing cube that miss the ball, which keeps the spread even; the number
// of draws per call therefore varies.
Vec3 Random::insideUnitSphere() {
    for (;;) {
        const Vec3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace core
