#pragma once
#include <cstdint>
#include <random>

namespace engine {

// One seeded uniform generator per runtime.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed = 1) : _engine(seed) {}
    void InitState(uint32_t seed) { _engine.seed(seed); }
    // lo included, hi excluded; hi <= lo gives lo.
    int Range(int lo, int hi);
    // Both ends included.
    float Range(float lo, float hi);
    float value() { return Range(0.0f, 1.0f); }
    std::mt19937& engine() { return _engine; }

private:
    std::mt19937 _engine;
};

// The current runtime's generator.
struct Random {
    static int Range(int lo, int hi);
    static float Range(float lo, float hi);
    static float value();
    static void InitState(uint32_t seed);
};

}  // namespace engine
