#include <gtest/gtest.h>

#include "game/train/TrainSpeedModel.h"

namespace {

TrainSpeedModel::Params ParamsFor(float gear = 1.0f) {
    TrainSpeedModel::Params p;
    p.massKg = 100000;
    p.enginePowerKw = 1000;
    p.maxBrakingForceKn = 500;
    p.gearRatio = gear;
    p.startPhaseLimit = 20;
    p.maxSpeed = 120;
    p.displaySpeedScale = -30;
    p.rollOutCoefficient = 1.5f;
    return p;
}

// Expected values worked by hand in 32-bit floats in the model's order (a = 9.99993e-4 at
// gear 1, roll-out 1.5e-5, brake 1e-3 per step).
TEST(TrainSpeedModelTest, OneStepTable) {
    struct Case {
        const char* what;
        float gear;
        float v;
        bool throttle, brake, locked;
        float expected;
    };
    const Case cases[] = {
        // 5 % of a, then roll-out: -0.05a + 1.5e-5
        {"standstill takes 5 % traction", 1, 0.0f, true, false, false, -3.49996699e-05f},
        // full traction at the limit: -2/3 - a(1 - 1/6) + 1.5e-5
        {"full traction at the start limit", 1, 20.0f / -30.0f, true, false, false, -0.667484999f},
        {"throttle at top speed adds nothing", 1, -4.0f, true, false, false, -3.99998498f},
        {"roll-out alone", 1, -2.0f, false, false, false, -1.99998498f},
        {"throttle only", 1, -2.0f, true, false, false, -2.00048494f},
        // traction first (-a/2), then brake (+1e-3), then roll-out
        {"throttle and brake together", 1, -2.0f, true, true, false, -1.99948490f},
        {"brake crossing zero stops at exactly 0", 1, -0.0005f, false, true, false, 0.0f},
        {"lock forces 0", 1, -2.0f, true, false, true, 0.0f},
        {"gear 0 counts as 1", 0, -2.0f, true, false, false, -2.00048494f},
        {"negative gear counts as 1", -1, -2.0f, true, false, false, -2.00048494f},
        // a = 100 / (50000 + 8/3)
        {"gear 2", 2, -2.0f, true, false, false, -2.00098491f},
    };
    for (const Case& c : cases) {
        float got = TrainSpeedModel::Step(ParamsFor(c.gear), c.v, c.throttle, c.brake, c.locked);
        EXPECT_FLOAT_EQ(got, c.expected) << c.what;
        EXPECT_LE(got, 0.0f) << c.what;
    }
}

TEST(TrainSpeedModelTest, HeldThrottleSettlesBelowTopSpeedAndPositiveScaleNeverStarts) {
    auto p = ParamsFor();
    float v = 0;
    for (int i = 0; i < 40000; ++i) v = TrainSpeedModel::Step(p, v, true, false, false);
    // The gain a(1 - v/vmax) meets the roll-out C/m just short of -4.
    float a = 100.0f / (100000.0f + 1.0f / 1.5f);
    float settle = -4.0f * (1.0f - (1.5f / 100000.0f) / a);
    EXPECT_NEAR(v, settle, 1e-3f);
    EXPECT_GT(v, -4.0f);

    p.displaySpeedScale = 30;
    EXPECT_FLOAT_EQ(TrainSpeedModel::Step(p, 0.0f, true, false, false), 0.0f);
}

TEST(TrainSpeedModelTest, DisplayRoundsHalvesToEven) {
    struct Case {
        float speed;
        int shown;
    };
    // Each speed times -30 is exactly the half in 32-bit floats.
    const Case cases[] = {{2.5f / -30.0f, 2}, {3.5f / -30.0f, 4}, {0.0f, 0}, {-4.0f, 120}, {1.0f / -30.0f, 1}};
    for (const Case& c : cases) EXPECT_EQ(TrainSpeedModel::DisplaySpeed(c.speed, -30.0f), c.shown) << c.speed;
}

}  // namespace
