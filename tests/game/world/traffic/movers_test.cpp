/*
 * Steps three movers frame by frame in a test harness and checks where they end up: one that wraps
 * at a border while alternating two wing objects, one that runs round a fixed band, and one that
 * bobs on a sine. Speed counts as an amount added per step, not per second, so the expected values
 * come from counting frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "game/world/traffic/FlyingBotController.h"
#include "game/world/traffic/SineWaveMoveAnimator.h"
#include "game/world/traffic/StraightMoveBotController.h"
#include "support/Harness.h"

using namespace engine;

namespace {

TEST(MoversTest, FlyerComesBackAtTheFarSideAndFlapsEverySecond) {
    test::Harness h;
    auto* go = GameObject::Create("Bird");
    go->transform()->SetPosition({7, 30, 95});
    auto* up = GameObject::Create("WingsUp", go->transform());
    auto* down = GameObject::Create("WingsDown", go->transform());
    auto* bird = go->AddComponent<FlyingBotController>();
    bird->frame1 = up;
    bird->frame2 = down;
    bird->speed = 2;
    bird->border = 100;

    h.Step();  // 97
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
    h.StepFrames(2);  // 99, then 101 at the border: back to -100
    EXPECT_FLOAT_EQ(go->transform()->position().z, -100.0f);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 7.0f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 30.0f);

    h.StepSeconds(1);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());
    h.StepSeconds(1);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
}

// Whichever way a mover faces, leaving the band at one end brings it back in at the other.
TEST(MoversTest, StraightMoverStaysInItsBandFacingEitherWay) {
    for (float yaw : {0.0f, 180.0f}) {
        SCOPED_TRACE(yaw);
        test::Harness h;
        auto* go = GameObject::Create("Boat");
        go->transform()->SetEulerAngles({0, yaw, 0});
        go->transform()->SetPosition({-40, 0, 0});
        auto* boat = go->AddComponent<StraightMoveBotController>();
        boat->speed = 25;
        float lo = 0, hi = 0;
        // At 25 a step, 1000 steps cover 25000 units, about four times the 6000-unit band, so each
        // heading wraps several times.
        for (int i = 0; i < 1000; ++i) {
            h.Step();
            const float z = go->transform()->position().z;
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
        // The band includes its lower end but not its upper one: -3000 is a legal position and
        // 3000 is not.
        EXPECT_GE(lo, -3000.0f);
        EXPECT_LT(hi, 3000.0f);
        EXPECT_GT(hi - lo, 5900.0f);  // it did cross the whole band
        EXPECT_NEAR(go->transform()->position().x, -40.0f, 0.01f);
    }
}

TEST(MoversTest, BobbingRestartsItsPhaseAfterFivePeriods) {
    test::Harness h;
    auto* go = GameObject::Create("Buoy");
    auto* buoy = go->AddComponent<SineWaveMoveAnimator>();
    buoy->speed = 3;  // timer 3, 6, ... 33: past 10 pi at the eleventh step
    buoy->dist = 0.5f;
    float y = 0;
    auto stepY = [&] {
        h.Step();
        const float now = go->transform()->position().y;
        const float dy = now - y;
        y = now;
        return dy;
    };
    const float first = stepY();
    EXPECT_NEAR(first, 0.5f * std::sin(3.0f), 1e-5f);
    // Ten more calls make eleven in all and take the timer to 33. The twelfth step must match the
    // first, which needs a reset to zero: carrying on to 36 would move y by 0.5 * sin(36), about
    // -0.5, instead of about 0.07.
    for (int i = 2; i <= 11; ++i) stepY();
    EXPECT_NEAR(stepY(), first, 1e-5f);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 0.0f);
}

}  // namespace
