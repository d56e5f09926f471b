#pragma once
#include <cstdint>

namespace SO {
class TrainData;
class TrainsDB;
}  // namespace SO

// The train's speed step over plain values, shared by the free-drive train and the room train.
// Speeds are world units per fixed step, negative forward; all arithmetic is 32-bit float in
// a fixed order so that every machine steps the same train identically.
struct TrainSpeedModel {
    // The performance figures the step reads from the active train record and the catalogue.
    struct Params {
        float massKg = 0;
        float enginePowerKw = 0;
        float maxBrakingForceKn = 0;
        float gearRatio = 1;
        float startPhaseLimit = 0;
        int32_t maxSpeed = 0;
        float displaySpeedScale = 0;
        float rollOutCoefficient = 0;

        // The figures of the active record r with the catalogue's scale and roll-out.
        static Params Of(const SO::TrainData& r, const SO::TrainsDB& catalogue, float massKg);
    };

    // One fixed step: traction with its start-phase reduction, throttle, brake, roll-out, and
    // the stop at zero or under a lock. Needs massKg > 0. Allocates nothing.
    static float Step(const Params& p, float speed, bool throttle, bool brake, bool locked);

    // speed x scale, rounded to nearest with halves to even.
    static int32_t DisplaySpeed(float speed, float displaySpeedScale);
};
