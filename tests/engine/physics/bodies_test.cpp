/*
 * Steps a simulated world by hand and checks the speeds, positions and ray hits that come out of
 * it. Most tests create objects, set forces, velocities or moves between steps, and read the
 * results after the next step. A body has two positions that can differ: the simulated one on the
 * Rigidbody and the shown one on its transform, which lags behind when interpolation is on.
 * Expected numbers rest on a fixed step of 0.02 seconds. The raycast test runs no step at all and
 * queries the colliders as they were just set up.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct BodyTest : ::testing::Test {
    // Declared before the scope, which is built from its runtime and must end before the harness
    // does.
    test::Harness h;
    Runtime::Scope scope{h.rt()};

    // The object is placed before its collider and body are added, so its starting position is not
    // a later move.
    Rigidbody* Body(Vector3 pos, float mass, bool gravity) {
        auto* go = GameObject::Create("Body");
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(gravity);
        return rb;
    }
};

TEST_F(BodyTest, ForceModesGiveTheExpectedSpeeds) {
    struct Case {
        ForceMode mode;
        Vector3 push;
        float expectedVx;  // after one fixed step, mass 2
    };
    // With mass 2, an impulse of 10 gives 10 / 2 = 5, and a velocity change of 3 gives 3 whatever
    // the mass. Force and acceleration act over one step: 10 / 2 * 0.02 = 0.1 and 10 * 0.02 = 0.2.
    const Case cases[] = {
        {ForceMode::Impulse, {10, 0, 0}, 5.0f},
        {ForceMode::VelocityChange, {3, 0, 0}, 3.0f},
        {ForceMode::Force, {10, 0, 0}, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, {10, 0, 0}, 10.0f * 0.02f},
    };
    float x = 0;
    for (const Case& c : cases) {
        auto* rb = Body({x, 0, 0}, 2.0f, false);
        // Bodies from earlier cases stay in the world and keep moving, so each new one starts 10
        // units further on to avoid touching them.
        x += 10;
        h.Step();
        rb->AddForce(c.push, c.mode);
        h.Step();
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
        // The body's travel reaches its transform.
        EXPECT_GT(rb->transform()->position().x, x - 10);
    }
}

TEST_F(BodyTest, GravityLocksAndKinematicMoves) {
    auto* falling = Body({0, 10, 0}, 1.0f, true);
    h.Step();
    // One step of gravity: 9.81 * 0.02 = 0.1962 downwards.
    EXPECT_NEAR(falling->velocity().y, -9.81f * 0.02f, 1e-4f);
    EXPECT_LT(falling->transform()->position().y, 10.0f);

    auto* locked = Body({20, 0, 0}, 1.0f, false);
    locked->SetFreezeRotation(true);
    locked->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    // The push shows that the lock stops only the spin: the body still gains its 2 units a second
    // along z.
    locked->AddForce({0, 0, 2}, ForceMode::VelocityChange);
    h.Step();
    EXPECT_FLOAT_EQ(locked->angularVelocity().y, 0.0f);
    EXPECT_NEAR(locked->velocity().z, 2.0f, 1e-5f);

    auto* free = Body({40, 0, 0}, 1.0f, false);
    // Without this, drag could take some of the spin away within the step and the 5 would not be
    // exact.
    free->SetAngularDrag(0);
    free->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    h.Step();
    EXPECT_NEAR(free->angularVelocity().y, 5.0f, 1e-3f);

    // Gravity is left on deliberately: the check that y stays 0 shows that a kinematic body
    // ignores it.
    auto* kin = Body({60, 0, 0}, 1.0f, true);
    kin->SetIsKinematic(true);
    kin->AddForce({100, 0, 0}, ForceMode::Impulse);  // kinematic bodies ignore forces
    kin->MovePosition({61, 0, 0});
    kin->MoveRotation(Quaternion::Euler(0, 90, 0));
    h.Step();
    EXPECT_NEAR(kin->transform()->position().x, 61.0f, 1e-5f);
    EXPECT_NEAR(kin->transform()->position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(kin->transform()->eulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(BodyTest, DynamicBodyRestsOnTheGround) {
    auto* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    // The box is 1 high, so centred at -0.5 its top lies at y = 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    auto* ball = GameObject::Create("Walker");
    ball->transform()->SetPosition({0, 2, 0});
    auto* cap = ball->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.5f);
    cap->SetHeight(2.0f);
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    h.StepSeconds(3);
    // A capsule 2 high standing on y = 0 has its centre at 1. It falls only one unit, which takes
    // about half a second, so three seconds leave time to settle.
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.06f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
}

// Two units per step against a wall a tenth of that: only continuous detection catches it.
TEST_F(BodyTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    // Two lanes 10 units apart with walls 4 high, so neither body can meet the other's wall.
    for (float y : {0.0f, 10.0f}) {
        auto* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({5, y, 0});
        wall->AddComponent<BoxCollider>()->SetSize({0.2f, 4, 4});
    }
    auto* discrete = Body({0, 0, 0}, 1.0f, false);
    auto* continuous = Body({0, 10, 0}, 1.0f, false);
    for (auto* rb : {discrete, continuous}) rb->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    continuous->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    h.Step();
    // 100 units a second is 2 per step, so the discrete body goes 0, 2, 4, 6. The wall spans 4.9
    // to 5.1 and the small box overlaps it at none of those stops.
    discrete->SetVelocity({100, 0, 0});
    continuous->SetVelocity({100, 0, 0});
    h.StepFrames(6);
    EXPECT_GT(discrete->transform()->position().x, 6.0f) << "tunnels through";
    EXPECT_LT(continuous->transform()->position().x, 5.0f) << "held by the wall";
}

TEST_F(BodyTest, InterpolatedBodyShowsPoseBetweenSteps) {
    auto* rb = Body({0, 0, 0}, 1.0f, false);
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    rb->SetVelocity({1, 0, 0});
    h.Step(0.02f);  // one step: physics at x = 0.02
    h.Step(0.01f);  // half way to the next step: the transform shows half of the last step
    EXPECT_NEAR(rb->transform()->position().x, 0.01f, 1e-4f);
    EXPECT_NEAR(rb->position().x, 0.02f, 1e-5f);
    h.Step(0.01f);  // next step runs: physics at 0.04, shown at 0.02
    // The step has used up all the time collected, so nothing is left to blend with and the
    // transform shows the pose before this step, one step behind the body.
    EXPECT_NEAR(rb->position().x, 0.04f, 1e-5f);
    EXPECT_NEAR(rb->transform()->position().x, 0.02f, 1e-4f);
}

// A move made after the frame's physics step, as a trigger callback or a freshly started
// object makes it: the next frame's interpolation must not put the body back.
TEST_F(BodyTest, ATeleportedInterpolatedBodyStaysWhereItWasPut) {
    auto* rb = Body({0, 0, 0}, 1.0f, false);
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    rb->SetVelocity({1, 0, 0});
    // Gives the body earlier poses, which a blend after the teleport could wrongly use.
    h.StepFrames(3);
    bool moved = false;
    h.rt().AddFrameHook(FramePhase::Network, [&] {
        // The hook runs every frame. Without the flag it would put the body back to 50 each time
        // and hide the motion checked below.
        if (!moved) rb->SetPosition({50, 0, 0});
        moved = true;
    });
    h.Step();
    EXPECT_NEAR(rb->transform()->position().x, 50, 1e-4f);
    h.StepFrames(10);  // runs on from there at its own velocity, with nothing blended from before
    EXPECT_NEAR(rb->position().x, 50 + 10 * 0.02f, 1e-3f);
    // The shown pose trails by one step: ten steps put the body at 50.2 and the transform at
    // 50.18.
    EXPECT_NEAR(rb->transform()->position().x, 50 + 9 * 0.02f, 1e-3f);
}

TEST(RaycastTest, RayFromInsideOwnCapsuleHitsTheGroundAndHonoursMasks) {
    test::Harness h;
    Runtime::Scope scope(h.rt());
    auto* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    auto* walker = GameObject::Create("Walker");
    walker->transform()->SetPosition({0, 1, 0});
    walker->AddComponent<CapsuleCollider>();
    walker->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* mist = GameObject::Create("Mist");
    // A trigger between the walker's centre and the ground, with its top at 0.25 + 0.05 = 0.3.
    mist->transform()->SetPosition({0, 0.25f, 0});
    auto* mistBox = mist->AddComponent<BoxCollider>();
    mistBox->SetSize({4, 0.1f, 4});
    mistBox->SetIsTrigger(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::down(), hit, 10.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject(), ground);
    // From y = 1 down to the ground's top at 0. The ray starts inside the walker's capsule, which
    // must not be reported at distance 0.
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::down(), hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject(), mist) << "triggers are hit by default";

    // The ray ends at y = 0.5, above the ground, and triggers are ignored, so only the walker's
    // own capsule is within reach.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::down(), hit, 0.5f, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore))
        << "the caster's own capsule is not hit";
    ground->SetLayer(8);
    // The mask has every bit except 8, the layer the ground was just moved to.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::down(), 10.0f, ~(1 << 8), QueryTriggerInteraction::Ignore));
    // An infinite ray is measured as precisely as a short one.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::down(), hit, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
    // A zero direction gives no ray to follow, so the answer is no hit.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::zero(), 10.0f));
    // A disabled collider takes no part.
    ground->GetComponent<BoxCollider>()->SetEnabled(false);
    // All layers are included because the ground is still on layer 8; only its disabled collider
    // can explain the miss.
    EXPECT_FALSE(
        Physics::Raycast({0, 1, 0}, Vector3::down(), 10.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

}  // namespace
