/*
 * Computes the next speed from the present one and keeps no state between steps: Of gathers the
 * figures, Step applies them in order, and DisplaySpeed gives the shown number. Forward speeds are
 * negative, so the limits work only with a negative scale.
 */
#include "game/train/TrainSpeedModel.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "game/data/SO/TrainData.h"
#include "game/data/SO/TrainsDB.h"

TrainSpeedModel::Params TrainSpeedModel::Params::Of(const SO::TrainData& r, const SO::TrainsDB& catalogue, float massKg) {
    Params p;
    p.massKg = massKg;
    p.enginePowerKw = r.EnginePowerKw;
    p.maxBrakingForceKn = r.MaxBrakingForceKn;
    p.gearRatio = r.GearRatio;
    p.startPhaseLimit = r.StartPhaseLimit;
    p.maxSpeed = r.MaxSpeed;
    p.displaySpeedScale = catalogue.DisplaySpeedScale;
    p.rollOutCoefficient = catalogue.RollOutCoefficient;
    return p;
}

float TrainSpeedModel::Step(const Params& p, float v, bool throttle, bool brake, bool locked) {
    const float m = p.massKg;
    const float k = p.displaySpeedScale;
    const float g = p.gearRatio > 0.0f ? p.gearRatio : 1.0f;

    float a = (p.enginePowerKw * 0.1f) / (m / g + 1.0f / (1.5f / (g * g)));

    // Below the start-phase limit only part of the traction reaches the rails.
    const float b = p.startPhaseLimit / k;
    if (a > 0.0f && v >= b) {
        float x = engine::Mathf::Clamp(v / b, 0.0f, 1.0f);
        float phase = engine::Mathf::Clamp01(static_cast<float>(std::pow(static_cast<double>(x), 1.5)));
        // With scale -30 and limit 30, b is -1; at v = -0.25 the phase is 0.125 and 0.16875 of a
        // remains.
        a = a * (0.05f + 0.95f * phase);
    }

    if (throttle) {
        const float vmax = static_cast<float>(p.maxSpeed) / k;
        // Traction fades towards the limit: with vmax -3 and v -1.5, half of a is applied.
        if (v > vmax) v = v - (a - a * (v / vmax));
    }
    if (brake && v < 0.0f) v = (p.maxBrakingForceKn / m) * 0.2f + v;
    if (v < 0.0f) v = v + (1.0f / m) * p.rollOutCoefficient;
    // Brake and roll-out may carry v past 0; this stops the train instead of reversing it.
    if (v > 0.0f || locked) v = 0.0f;
    return v;
}

int32_t TrainSpeedModel::DisplaySpeed(float speed, float displaySpeedScale) {
    float shown = speed * displaySpeedScale;
    return static_cast<int32_t>(std::nearbyint(shown));
}
