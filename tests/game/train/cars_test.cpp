#include <gtest/gtest.h>

#include <vector>

#include "TrainFixture.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/train/BogieUniversalController.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/EndTrigger.h"
#include "game/train/TrainHitboxAndMassMonitor.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct Car {
    CarMoveManager* car;
    BogieUniversalController* bogie;
    GameObject* wheel;
};

Car MakeCar(Transform* model, float z, float mass, bool withBox = true) {
    auto* go = GameObject::Create("Car", model);
    go->transform()->SetLocalPosition({0, 1, z});
    auto* car = go->AddComponent<CarMoveManager>();
    car->massKg = mass;
    car->carriageLength = 20;
    if (withBox) go->AddComponent<BoxCollider>()->SetSize({3, 4, 20});
    auto* bogieGo = GameObject::Create("Bogie", go->transform());
    bogieGo->transform()->SetLocalPosition({0, -0.5f, 7});
    auto* front = GameObject::Create("FrontWheel", bogieGo->transform());
    auto* back = GameObject::Create("BackWheel", bogieGo->transform());
    auto* bogie = bogieGo->AddComponent<BogieUniversalController>();
    bogie->frontWheel = front;
    bogie->backWheel = back;
    return {car, bogie, front};
}

struct CarsTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    traintest::Catalogue cat;
    DefaultTrainController* c = nullptr;
    GameObject* model = nullptr;
    TrainHitboxAndMassMonitor* monitor = nullptr;
    std::vector<Car> cars;

    // A controller carrying a model of three cars; templates are built the same way.
    void SetUp() override {
        Runtime& rt = h.rt();
        rt.BeginConstruction();
        auto* root = GameObject::Create("Controller");
        c = root->AddComponent<DefaultTrainController>();
        c->trainData = &cat.db;
        model = GameObject::Create("Model", root->transform());
        model->AddComponent<BoxCollider>();
        monitor = model->AddComponent<TrainHitboxAndMassMonitor>();
        cars = {MakeCar(model->transform(), 0, 80000), MakeCar(model->transform(), 20, 40000),
                MakeCar(model->transform(), 40, 30000)};
        rt.EndConstruction();
    }
};

TEST_F(CarsTest, MonitorSumsMassFitsHitboxAndFollowsCompositionChanges) {
    h.Step();
    c->gameStarted = true;
    c->EnginePointerDown();
    h.Step();
    EXPECT_LT(c->speed, 0.0f) << "the first mass report lets the model run";
    auto* box = model->GetComponent<BoxCollider>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_NEAR(box->size().z, 60.0f, 1e-4f);
    EXPECT_NEAR(box->center().z, 20.0f, 1e-4f);
    EXPECT_NEAR(box->center().y, 1.0f, 1e-4f);
    EXPECT_NEAR(box->size().x, 3.0f, 1e-4f);

    // The same count with another car in place of the second: a recalculation all the same.
    // The new car has no box, so the trigger keeps its shape.
    Destroy(cars[1].car->gameObject());
    Car replacement = MakeCar(model->transform(), 20, 10000, false);
    replacement.car->transform()->SetSiblingIndex(1);
    c->EnginePointerUp();
    c->speed = 0;
    h.StepSeconds(0.6f);
    c->speed = -1.0f;
    h.Step();
    // Roll-out of one step shows the new mass: 1.5 / 120000.
    EXPECT_FLOAT_EQ(c->speed, -1.0f + (1.0f / 120000.0f) * 1.5f);
    EXPECT_NEAR(box->size().z, 60.0f, 1e-4f);
}

TEST_F(CarsTest, SwayStaysSmallAndKeepsItsPhaseAcrossASetBack) {
    c->gameStarted = true;
    c->UpdateTrainMass(150000);
    h.Step();
    c->speed = -0.5f;
    float maxDx = 0;
    for (int i = 0; i < 200; ++i) {
        h.Step();
        Vector3 p = cars[0].car->transform()->position();
        maxDx = std::max(maxDx, std::fabs(p.x));
        EXPECT_LE(std::fabs(p.y - 1.0f), 0.05f + 1e-6f);
    }
    EXPECT_GT(maxDx, 0.0f);
    EXPECT_LE(maxDx, 0.05f + 1e-6f);

    // Stand still, jump 7876 back: the sway phase is where it was.
    c->speed = 0;
    c->LockTrainSpeed();
    h.Step();
    Vector3 before = cars[0].car->transform()->position();
    c->transform()->SetPosition(c->transform()->position() + Vector3(0, 0, 7876));
    h.Step();
    Vector3 after = cars[0].car->transform()->position();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_NEAR(after.z - before.z, 7876.0f, 1e-2f);
}

TEST_F(CarsTest, WheelsTurnWithSignedSpeedAndBogiesStayOnTheRails) {
    h.Step();
    Vector3 pinned = cars[0].bogie->transform()->position();
    c->speed = -1.0f;  // not started: the model leaves the speed alone
    h.Step();
    // -1 x 20 degrees per second x 0.02 s about the wheel's own x axis.
    EXPECT_TRUE(cars[0].wheel->transform()->localRotation() == Quaternion::Euler(-0.4f, 0, 0));

    c->SetNewMovementDirection(true);
    h.StepFrames(2);
    EXPECT_TRUE(cars[0].wheel->transform()->localRotation() == Quaternion::Euler(0.4f, 0, 0));

    // The car sways, the bogie stays put in x and y.
    c->gameStarted = true;
    c->speed = -0.5f;
    h.StepFrames(50);
    Vector3 now = cars[0].bogie->transform()->position();
    EXPECT_FLOAT_EQ(now.x, pinned.x);
    EXPECT_FLOAT_EQ(now.y, pinned.y);

    // A detached car's wheels stand still.
    c->LockTrainSpeed();
    c->speed = -1.0f;
    cars[2].car->transform()->SetParent(nullptr);
    Quaternion held = cars[2].wheel->transform()->localRotation();
    h.StepFrames(3);
    EXPECT_TRUE(cars[2].wheel->transform()->localRotation() == held);
}

TEST_F(CarsTest, EndTriggerLocksOnlyForRailwayCars) {
    auto* stop = GameObject::Create("BufferStop");
    stop->transform()->SetPosition({0, 1, -30});
    auto* stopBox = stop->AddComponent<BoxCollider>();
    stopBox->SetSize({6, 6, 2});
    stopBox->SetIsTrigger(true);
    stop->AddComponent<EndTrigger>();

    // A walker passing through the volume does not stop the train.
    auto* walker = GameObject::Create("Walker");
    walker->transform()->SetPosition({0, 1, -10});
    walker->AddComponent<BoxCollider>()->SetSize({0.5f, 2, 0.5f});
    h.Step();
    walker->transform()->SetPosition({0, 1, -30});
    h.StepFrames(2);
    EXPECT_FALSE(c->speedLocked);

    c->gameStarted = true;
    c->EnginePointerDown();
    h.Step();
    c->speed = -0.5f;
    ASSERT_TRUE(h.StepUntil([&] { return c->speedLocked; }, 200));
    h.Step();
    EXPECT_EQ(c->speed, 0.0f);
    float z = c->transform()->position().z;
    h.StepFrames(10);
    EXPECT_EQ(c->transform()->position().z, z);
    // The front car reached the stop: its front face (z - 10) passed the stop's face at -29.
    EXPECT_LT(cars[0].car->transform()->position().z - 10.0f, -29.0f);
}

}  // namespace

namespace {

// A bogie with no speed source and a fixed-composition monitor both leave once their work is done.
TEST(CarsCleanupTest, IdleBogiesAndFixedMonitorsRemoveThemselves) {
    test::Harness h;
    Runtime::Scope scope(h.rt());
    traintest::Catalogue cat;
    Car loose = MakeCar(nullptr, 0, 30000);

    auto* root = GameObject::Create("Controller");
    auto* c = root->AddComponent<DefaultTrainController>();
    c->trainData = &cat.db;
    c->gameStarted = true;
    auto* model = GameObject::Create("Model", root->transform());
    model->AddComponent<BoxCollider>();
    auto* monitor = model->AddComponent<TrainHitboxAndMassMonitor>();
    monitor->isFixedComposition = true;
    MakeCar(model->transform(), 0, 50000);
    h.Step();
    EXPECT_EQ(loose.car->GetComponentInChildren<BogieUniversalController>(), nullptr);
    EXPECT_EQ(model->GetComponent<TrainHitboxAndMassMonitor>(), nullptr);
    c->speed = -1.0f;
    h.Step();
    EXPECT_FLOAT_EQ(c->speed, -1.0f + (1.0f / 50000.0f) * 1.5f) << "the one check reported the mass";
}

}  // namespace
