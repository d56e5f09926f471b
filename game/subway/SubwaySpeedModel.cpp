/*
 * Picks one of four pedal cases, moves the ramp and speed for that case, then derives the wheel
 * sound from the clamped result. Everything that lasts between steps lives in the caller's State.
 */
#include "game/subway/SubwaySpeedModel.h"

#include "engine/core/Mathf.h"

using engine::Mathf;

namespace SubwayMode {

SubwaySpeedModel::Sounds SubwaySpeedModel::Step(const Params& p, State& s, bool engineHeld, bool brakeHeld,
                                                float dt) {
    Sounds out;
    float v = s.speed;
    const float r = Mathf::Clamp01(v / p.maxSpeed);
    if (engineHeld) {
        s.engineRamp = Mathf::MoveTowards(s.engineRamp, 1.0f, dt / p.engineRampUpTime);
        out.engineOn = true;
        out.enginePitch = 0.1f + 1.9f * r;
        // Pull fades to nothing at top speed: at 50 of 100 with power 6 and a full ramp, the gain
        // is 3 per second.
        v += dt * p.enginePower * (1.0f - r) * s.engineRamp;
    } else if (!brakeHeld && v > 0) {
        s.engineRamp = Mathf::MoveTowards(s.engineRamp, 0.0f, 2.0f * dt);
        // MoveTowards stops at 0, so coasting cannot roll the train backwards.
        v = Mathf::MoveTowards(v, 0.0f, dt * p.rollingResistance);
    } else if (brakeHeld) {
        s.engineRamp = Mathf::MoveTowards(s.engineRamp, 0.0f, 3.0f * dt);
        out.engineOn = true;
        out.enginePitch = 0.1f + 1.9f * r;
        v = Mathf::MoveTowards(v, 0.0f, dt * p.brakePower);
    } else {
        s.engineRamp = Mathf::MoveTowards(s.engineRamp, 0.0f, 2.0f * dt);
    }
    v = Mathf::Clamp(v, 0.0f, p.maxSpeed);
    s.speed = v;
    out.wheelsOn = v > 0.1f;
    out.wheelsPitch = 0.5f + 0.8f * Mathf::Clamp01(v / p.maxSpeed);
    return out;
}

}  // namespace SubwayMode
