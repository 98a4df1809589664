#pragma once
// The game's one random generator. Whole-number ranges exclude the upper bound, real ranges
// include both: Random::range(4, 7) is 4, 5 or 6; Random::range(0.f, 1.f) may be 1.
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace core {

class Random {
public:
    static void seed(std::uint64_t seed);
    static int range(int minInclusive, int maxExclusive);  // min when the range is empty
    static float range(float minInclusive, float maxInclusive);
    static float value();            // 0..1, both included
    static Vec3 insideUnitSphere();  // a point in the ball of radius 1, by rejection

private:
    static std::mt19937_64& engine();
};

}  // namespace core
