#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/traffic/CarCrashBehaviour.h"
#include "game/multiplayer/RoomLinks.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct FakeRoomTrain : Component, RoomLinks::IRoomTrainCollision {
    float speed = 0;
    float slowdown = 0;
    int calls = 0;
    float GetCurrentSpeed() const override { return speed; }
    void ApplyCollisionSlowdown(float multiplier) override {
        slowdown = multiplier;
        ++calls;
    }
};

// A vehicle standing in its trigger volume at a crossing at z -20, and railway cars that the
// test drives into it by moving them.
struct Crossing {
    test::Harness h;
    AudioClip clip{"crash", 3.0f};
    CarCrashBehaviour* vehicle = nullptr;
    Rigidbody* body = nullptr;
    AudioSource* sound = nullptr;
    GameObject* fire = nullptr;

    explicit Crossing(bool withFreeDriveTrain, float trainSpeed, FakeRoomTrain** room = nullptr) {
        h.rt().BeginConstruction();
        if (withFreeDriveTrain)
            GameObject::Create("Train")->AddComponent<DefaultTrainController>()->speed = trainSpeed;
        if (room) {
            *room = GameObject::Create("RoomTrain")->AddComponent<FakeRoomTrain>();
            (*room)->speed = trainSpeed;
        }
        auto* car = GameObject::Create("Vehicle");
        car->transform()->SetPosition({0, 0, -20});
        body = car->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(2);
        auto* box = car->AddComponent<BoxCollider>();
        box->SetSize({4, 2, 4});
        box->SetIsTrigger(true);
        // A solid part well above the track gives the body its inertia without touching the cars.
        auto* roof = GameObject::Create("Roof", car->transform());
        roof->transform()->SetLocalPosition({0, 30, 0});
        roof->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        sound = car->AddComponent<AudioSource>();
        sound->playOnAwake = false;
        sound->SetClip(&clip);
        fire = GameObject::Create("Fire", car->transform());
        fire->SetActive(false);
        vehicle = car->AddComponent<CarCrashBehaviour>();
        vehicle->forceX = 100;
        vehicle->torqueY = 10;
        vehicle->speedSlowK = 0.5f;
        vehicle->crashSound = sound;
        vehicle->fireEffects = fire;
        h.rt().EndConstruction();
        h.Step();
    }

    // A railway car (or, without the marker, any other body) passing through the crossing.
    GameObject* Pass(bool railwayCar = true) {
        auto* go = GameObject::Create(railwayCar ? "Car" : "Walker");
        go->transform()->SetPosition({0, 0, 40});
        go->AddComponent<BoxCollider>()->SetSize({3, 3, 10});
        if (railwayCar) go->AddComponent<CarMoveManager>();
        h.Step();
        go->transform()->SetPosition({0, 0, -20});
        h.Step();
        return go;
    }

    DefaultTrainController* Train() const { return FindObjectOfType<DefaultTrainController>(); }
};

// The impact is the train's speed towards the vehicle; a standing or reversing train gives none.
TEST(CrossingTest, ImpactSetsPitchAndPushAndTheTrainAlwaysSlows) {
    struct Case {
        float trainSpeed;
        float pitch;
    };
    const Case cases[] = {{-3.0f, 1.0f},   {-2.0f, 1.0f}, {-1.5f, 0.875f}, {-1.01f, 0.7525f}, {-1.0f, 0.5f},
                          {-0.5f, 0.5f},   {0.0f, 0.5f},  {0.4f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trainSpeed);
        Crossing x(true, c.trainSpeed);
        x.Pass();
        EXPECT_TRUE(x.sound->isPlaying());
        EXPECT_FLOAT_EQ(x.sound->pitch(), c.pitch);
        EXPECT_FLOAT_EQ(x.Train()->speed, c.trainSpeed * 0.5f);
        x.h.Step();  // the force acts for one physics step
        const float impact = c.trainSpeed < 0 ? -c.trainSpeed : 0.0f;
        EXPECT_NEAR(x.body->velocity().x, impact * 100 / 2 * 0.02f, 1e-4f);
        EXPECT_FLOAT_EQ(x.body->velocity().y, 0.0f);
        if (impact > 0) {
            EXPECT_GT(x.body->angularVelocity().y, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(x.body->angularVelocity().y, 0.0f);
        }
    }
}

TEST(CrossingTest, CrashesOnceForRailwayCarsOnlyAndBurnsAfterTwoSeconds) {
    Crossing x(true, -2.0f);
    x.body->SetIsKinematic(true);  // stays in place for the later passes
    x.Pass(false);
    EXPECT_FALSE(x.sound->isPlaying());
    EXPECT_FLOAT_EQ(x.Train()->speed, -2.0f);

    x.Pass();
    EXPECT_FLOAT_EQ(x.Train()->speed, -1.0f);
    x.h.StepSeconds(1.9f);
    EXPECT_FALSE(x.fire->activeSelf());
    x.h.StepSeconds(0.2f);
    EXPECT_TRUE(x.fire->activeSelf());

    // A second car through the same wreck changes nothing.
    x.sound->Stop();
    x.Pass();
    EXPECT_FLOAT_EQ(x.Train()->speed, -1.0f);
    EXPECT_FALSE(x.sound->isPlaying());

    // Enabled anew (a fresh chunk), the vehicle can be hit again.
    x.vehicle->SetEnabled(false);
    x.vehicle->SetEnabled(true);
    x.Pass();
    EXPECT_FLOAT_EQ(x.Train()->speed, -0.5f);
}

TEST(CrossingTest, InTheRoomTheSharedTrainIsSlowedAndTheCrashStillShows) {
    FakeRoomTrain* room = nullptr;
    Crossing x(false, -1.5f, &room);
    x.Pass();
    EXPECT_EQ(room->calls, 1);
    EXPECT_FLOAT_EQ(room->slowdown, 0.5f);
    EXPECT_FLOAT_EQ(x.sound->pitch(), 0.875f);
    x.h.Step();
    EXPECT_GT(x.body->velocity().x, 0.0f);
}

TEST(CrossingTest, WithNoTrainAndNoSoundOrFireItIsAQuietWreck) {
    Crossing x(false, 0.0f);
    x.vehicle->crashSound = nullptr;
    x.vehicle->fireEffects = nullptr;
    x.Pass();
    x.h.StepSeconds(3);
    EXPECT_FALSE(x.sound->isPlaying());
    EXPECT_FLOAT_EQ(x.body->velocity().x, 0.0f);
    EXPECT_EQ(x.h.ErrorCount(), 0u);
}

}  // namespace
