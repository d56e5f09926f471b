/*
 * Draws uniform integers and floats from a seeded generator; the static functions forward to the
 * generator of Runtime::Current(), which throws when no runtime is current.
 */
#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace engine {

int RandomGenerator::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // The distribution includes its upper bound, hence hi - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(_engine);
}

float RandomGenerator::Range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) return lo;
    // Drawn on [0, 1] inclusive, so both ends can come up.
    uint32_t raw = _engine();
    float t = static_cast<float>(static_cast<double>(raw) / 4294967295.0);
    return lo + (hi - lo) * t;
}

int Random::Range(int lo, int hi) { return Runtime::Current().random().Range(lo, hi); }
float Random::Range(float lo, float hi) { return Runtime::Current().random().Range(lo, hi); }
float Random::value() { return Runtime::Current().random().value(); }
void Random::InitState(uint32_t seed) { Runtime::Current().random().InitState(seed); }

}  // namespace engine
