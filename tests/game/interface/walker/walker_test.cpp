#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/interface/CustomDynamicJoystick.h"
#include "game/interface/walker/DefaultFpc.h"
#include "support/UiDriver.h"

using namespace engine;
using CustomJoystick::CustomDynamicJoystick;
using test::UiDriver;

namespace {

// The joystick fills the left half of the 1280 x 720 screen, the touch zone the right half.
// Along x the world holds the ground (x < 10), a platform volume (10..40), and a train volume
// (35..45) under the train controller, so x = 37 is on the platform and in the train at once.
struct WalkerTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    UiDriver ui{h};
    DefaultFpc* fpc = nullptr;
    Transform* body = nullptr;
    Transform* head = nullptr;
    GameObject* insideCanvas = nullptr;
    GameObject* trainRoot = nullptr;
    RectTransform* ring = nullptr;
    const Vector2 look{960, 360};

    void SetUp() override {
        Canvas* canvas = UiDriver::MakeCanvas();
        Image* stickZone = UiDriver::MakeImage("StickZone", canvas->transform(), {-320, 0}, {640, 720});
        ring = UiDriver::MakeImage("Ring", stickZone->transform(), {-100, -100}, {200, 200})->rectTransform();
        auto* stick = stickZone->gameObject()->AddComponent<CustomDynamicJoystick>();
        stick->background = Ref<RectTransform>(ring);
        Image* zone = UiDriver::MakeImage("TouchZone", canvas->transform(), {320, 0}, {640, 720});
        insideCanvas = GameObject::Create("InsideTrainCanvas");
        insideCanvas->SetActive(false);

        auto* platform = Volume("Platform", nullptr, {25, 10, 0}, {30, 40, 400});
        platform->SetTag("platform");
        trainRoot = GameObject::Create("TrainController");
        Volume("TRAIN_test", trainRoot->transform(), {40, 10, 0}, {10, 40, 400});

        auto* go = GameObject::Create("Walker");
        go->transform()->SetPosition({0, 3, 0});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        go->AddComponent<CapsuleCollider>();
        body = go->transform();
        head = GameObject::Create("Head", body)->transform();
        head->SetLocalPosition({0, 1.6f, 0});
        head->gameObject()->AddComponent<Camera>();
        fpc = go->AddComponent<DefaultFpc>();
        fpc->j = Ref<CustomDynamicJoystick>(stick);
        fpc->touchZone = Ref<RectTransform>(zone->rectTransform());
        fpc->insideTrainCanvas = Ref<GameObject>(insideCanvas);
        fpc->camera = Ref<Transform>(head);
        fpc->minXAngle = -60;
        fpc->maxXAngle = 60;
    }
    static GameObject* Volume(const std::string& name, Transform* parent, Vector3 at, Vector3 size) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return go;
    }
    // Puts the walker at world x (keeping its height and z) and lets physics report the contacts.
    void GoTo(float x) {
        Vector3 p = body->position();
        body->SetPosition({x, p.y, p.z});
        h.Step();
    }
    // Holds the stick fully deflected towards dir (screen pixels) and returns the walker's world
    // movement over the following second.
    Vector3 WalkOneSecond(Vector2 dir) {
        Vector2 rest = ui.ScreenPointOf(ring->gameObject());
        ui.Down(rest, 5);
        ui.Move(rest + dir, 5);
        Vector3 from = body->position();
        h.StepFrames(50);
        Vector3 moved = body->position() - from;
        ui.Up(rest + dir, 5);
        return moved;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(WalkerTest, WalksThirtySixUnitsASecondOutsideAndTwelveInTheTrain) {
    h.Step();
    ExpectNear(WalkOneSecond({0, 150}), {0, 0, 36});
    GoTo(44);
    ASSERT_TRUE(fpc->inTrain);
    ExpectNear(WalkOneSecond({0, -150}), {0, 0, -12});
}

TEST_F(WalkerTest, TheFirstLookTurnsTheBodyFromHeadingZeroAndPitchesOnlyTheCamera) {
    body->SetRotation(Quaternion::Euler(0, 90, 0));
    h.Step();
    // 100 pixels in four moves: the first 25 only take the look, the other 75 turn 15 degrees.
    ui.Drag(look, look + Vector2(100, 0), 4);
    EXPECT_NEAR(body->localEulerAngles().y, 15, 1e-3f);
    ui.Drag(look, look + Vector2(0, -100), 4);
    EXPECT_NEAR(fpc->currentRotationX(), 15, 1e-3f);
    ExpectNear(head->localEulerAngles(), {15, 0, 0});
    EXPECT_NEAR(body->localEulerAngles().x, 0, 1e-3f);
    // Forward follows the body's heading, not the camera's pitch.
    Vector3 moved = WalkOneSecond({0, 150});
    EXPECT_NEAR(moved.y, 0, 1e-3f);
    EXPECT_NEAR(moved.magnitude(), 36, 1e-2f);
    EXPECT_GT(moved.x, 0);
}

TEST_F(WalkerTest, SidewaysLimitsHoldTheWalkerAtTheBorderAndItsLevel) {
    h.Step();
    body->SetPosition({60, 5, 0});
    WalkOneSecond({150, 0});
    ExpectNear(body->position(), {70, 3, 0});
    body->SetPosition({-70, 3, 0});
    WalkOneSecond({-150, 0});
    EXPECT_NEAR(body->position().x, -81.5f, 1e-3f);
    Vector3 before = body->position();
    ExpectNear(WalkOneSecond({0, -150}), {0, 0, -36});
    EXPECT_NEAR(body->position().x, before.x, 1e-3f);
}

TEST_F(WalkerTest, HeightButtonsStepHalfAUnitWithoutLimits) {
    h.Step();
    for (int i = 0; i < 3; ++i) fpc->Up();
    EXPECT_FLOAT_EQ(body->position().y, 4.5f);
    for (int i = 0; i < 10; ++i) fpc->Down();
    EXPECT_FLOAT_EQ(body->position().y, -0.5f);
}

// Each step moves the walker to a place and checks what it then is.
struct Stop {
    float x;
    float y;
    bool inTrain, onPlatform;
};

void RunSequence(WalkerTest& t, const std::vector<Stop>& stops, const std::string& name) {
    for (size_t i = 0; i < stops.size(); ++i) {
        const Stop& s = stops[i];
        t.GoTo(s.x);
        SCOPED_TRACE(name + " stop " + std::to_string(i));
        EXPECT_NEAR(t.body->position().y, s.y, 1e-4f);
        EXPECT_EQ(t.fpc->inTrain, s.inTrain);
        EXPECT_EQ(t.fpc->onPlatform, s.onPlatform);
        EXPECT_EQ(t.insideCanvas->activeSelf(), s.inTrain);
        EXPECT_EQ(t.body->parent(), s.inTrain ? t.trainRoot->transform() : nullptr);
        EXPECT_FLOAT_EQ(t.fpc->speed, s.inTrain ? 12.0f : 36.0f);
    }
}

TEST_F(WalkerTest, TriggerSequencesOfGroundPlatformTrainAndExit) {
    h.Step();
    RunSequence(*this,
                {
                    {20, 7.5f, false, true},  // onto the platform: up at once
                    {0, 3, false, false},     // back to the ground
                    {44, 3, true, false},     // into the train from the ground: the height stays
                    {37, 3, true, true},      // a platform met inside the train changes only the flag
                    {20, 7.5f, false, true},  // out of the train onto the platform
                    {37, 7.5f, true, true},   // in again from the platform
                    {44, 7.5f, true, false},  // leaving the platform inside the train keeps the height
                    {0, 3, false, false},     // out of the train off the platform
                    {37, 7.5f, true, true},   // train and platform together
                    {0, 3, false, false},     // and out of both together
                },
                "ground");
}

TEST_F(WalkerTest, InsideTheTrainTheWalkerRidesAlong) {
    h.Step();
    GoTo(44);
    ASSERT_EQ(body->parent(), trainRoot->transform());
    trainRoot->transform()->SetPosition({0, 0, -50});
    h.Step();
    ExpectNear(body->position(), {44, 3, -50});
    EXPECT_TRUE(fpc->inTrain) << "moving with the train keeps the contact";
    GoTo(0);
    ExpectNear(body->position(), {0, 3, -50});
    EXPECT_EQ(body->parent(), nullptr);
}

TEST_F(WalkerTest, ASecondTrainVolumeDoesNotCutTheSpeedTwice) {
    Volume("TRAIN_second", trainRoot->transform(), {44, 10, 0}, {10, 40, 400});
    h.Step();
    GoTo(42);
    EXPECT_FLOAT_EQ(fpc->speed, 12);
    GoTo(47);  // leaves the first volume, still inside the second
    EXPECT_FALSE(fpc->inTrain);
    EXPECT_FLOAT_EQ(fpc->speed, 36);
}

}  // namespace
