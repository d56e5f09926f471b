#pragma once

namespace SubwayMode {

// The subway train's pedal model over plain values: one fixed step of the engine ramp, the
// speed in world units per second and what the two sounds should do. Allocates nothing.
struct SubwaySpeedModel {
    struct Params {
        float maxSpeed = 100;
        float enginePower = 6;
        float brakePower = 12;
        float rollingResistance = 1.5f;
        float engineRampUpTime = 2.5f;
    };
    struct State {
        float speed = 0;
        float engineRamp = 0;
    };
    struct Sounds {
        bool engineOn = false;
        float enginePitch = 0;  // only meaningful while engineOn
        bool wheelsOn = false;
        float wheelsPitch = 0.5f;
    };

    // Needs maxSpeed > 0. The engine pedal wins over the brake when both are held.
    static Sounds Step(const Params& p, State& s, bool engineHeld, bool brakeHeld, float dt);
};

}  // namespace SubwayMode
