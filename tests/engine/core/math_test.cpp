#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "support/Harness.h"

using namespace engine;

namespace {

void ExpectVec(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Euler, AppliedZThenXThenY) {
    // Z first: (1,0,0) turned 90 about z is (0,1,0); then X by 90 sends it to (0,0,1);
    // then Y by 90 sends that to (1,0,0).
    ExpectVec(Quaternion::Euler(90, 90, 90) * Vector3(1, 0, 0), Vector3(1, 0, 0));
    ExpectVec(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3(1, 0, 0));
    ExpectVec(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3(0, -1, 0));
    ExpectVec(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3(0, 1, 0));
    // Composition equals rotating by each axis in turn.
    Quaternion q = Quaternion::Euler(30, 40, 50);
    Quaternion manual = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    EXPECT_TRUE(q == manual);
}

TEST(Euler, ReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{80, 200, 10}, {80, 200, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectVec(Quaternion::Euler(c.in).eulerAngles(), c.out, 2e-3f);
    }
    // At x = 90 the turn folds into y and z reads 0, and the rotation is unchanged.
    Quaternion g = Quaternion::Euler(90, 30, 20);
    Vector3 e = g.eulerAngles();
    EXPECT_NEAR(e.x, 90, 1e-2);
    EXPECT_NEAR(e.z, 0, 1e-3);
    EXPECT_TRUE(Quaternion::Euler(e) == g);
}

TEST(Vector3Angles, AngleSignedAngleAndPlaneProjection) {
    struct Case {
        Vector3 from, to;
        float angle, signedAboutUp;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 90, 90},     // +z towards +x: clockwise from above, positive
        {{0, 0, 1}, {-1, 0, 0}, 90, -90},
        {{0, 0, 1}, {0, 0, 5}, 0, 0},       // lengths do not matter
        {{0, 0, 1}, {0, 0, -1}, 180, 180},  // straight back has no side: positive
        {{1, 0, 1}, {0, 0, 1}, 45, -45},
        {{0, 0, 0}, {1, 0, 0}, 0, 0},       // a zero vector has no direction
        {{0, 0, 1}, {0, 1, 0}, 90, 90},     // a turn about another axis keeps its sign rule
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f) << c.from.x << "," << c.from.z;
        EXPECT_NEAR(std::fabs(Vector3::SignedAngle(c.from, c.to, Vector3::up())), c.angle, 1e-3f);
        if (c.from.y == 0 && c.to.y == 0) {
            EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up()), c.signedAboutUp, 1e-3f);
        }
    }
    ExpectVec(Vector3::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3});
    ExpectVec(Vector3::ProjectOnPlane({0, -1, 0}, Vector3(1, 1, 0).normalized()), {0.5f, -0.5f, 0});
    ExpectVec(Vector3::ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3});  // no plane: unchanged
}

TEST(Mathf, DeltaAngleAndRepeat) {
    struct Case {
        float a, b, d;
    } cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 181, -179}, {720, 30, 30}, {-170, 170, -20}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.d) << c.a << " -> " << c.b;
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
}

TEST(Mathf, RoundsHalvesToEven) {
    struct Case {
        float in;
        int out;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}, {2.4999f, 2}, {-3.5f, -4}};
    for (const auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Mathf, SmoothDampFollowsTheCriticallyDampedStep) {
    // Hand-computed first step: T=1, w=2, x=0.04, e=1/(1+0.04+0.000768+0.00001504).
    float v = 0;
    float out = Mathf::SmoothDamp(0, 10, v, 1.0f, Mathf::Infinity, 0.02f);
    double e = 1.0 / (1.0 + 0.04 + 0.48 * 0.0016 + 0.235 * 0.000064);
    double c = -10, t = (0 + 2 * c) * 0.02;
    EXPECT_NEAR(out, 10 + (c + t) * e, 1e-4);  // (current - c) + (c + t)·e with current - c = target
    EXPECT_NEAR(v, (0 - 2 * t) * e, 1e-4);
    // maxSpeed limits the change: c clamped to ±maxSpeed·T.
    float v2 = 0;
    float limited = Mathf::SmoothDamp(0, 100, v2, 1.0f, 5.0f, 0.02f);
    float v3 = 0;
    EXPECT_FLOAT_EQ(limited, Mathf::SmoothDamp(0, 5, v3, 1.0f, Mathf::Infinity, 0.02f));
    // Overshoot lands on the target with zero velocity.
    float v4 = 100;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(9.9f, 10, v4, 0.1f, Mathf::Infinity, 0.5f), 10);
    EXPECT_FLOAT_EQ(v4, 0);
    // Converges over many steps.
    float pos = 0, vel = 0;
    for (int i = 0; i < 500; ++i) pos = Mathf::SmoothDamp(pos, 10, vel, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(pos, 10, 1e-3);
}

TEST(Mathf, SmoothDampWithoutDtUsesRuntimeDeltaTime) {
    test::Harness h;
    h.Step(0.05f);
    float v1 = 0, v2 = 0;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(0, 1, v1, 0.2f), Mathf::SmoothDamp(0, 1, v2, 0.2f, Mathf::Infinity, 0.05f));
}

TEST(Mathf, MoveTowardsClampSmoothStep) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Random, RangesAndSeeding) {
    RandomGenerator a(7), b(7);
    bool sawLo = false;
    for (int i = 0; i < 2000; ++i) {
        int x = a.Range(3, 6);
        EXPECT_EQ(x, b.Range(3, 6));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 6);
        sawLo |= x == 3;
        float f = a.Range(1.0f, 2.0f);
        b.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLo);
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

}  // namespace
