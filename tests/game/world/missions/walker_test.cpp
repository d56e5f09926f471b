/*
 * Drives a first-person walker with simulated fingers: one on the stick sets the body's velocity,
 * one elsewhere turns the body and pitches the camera. A tagged trigger volume then lowers the
 * camera and slows the walk for as long as the body is inside. Walker and seater sit on the same
 * object and meet through the camera's height and the walking speed, so the seat test checks both
 * at each stop.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/interface/CustomDynamicJoystick.h"
#include "game/world/missions/FPC.h"
#include "game/world/missions/FPCTriggerSeater.h"
#include "support/UiDriver.h"

using namespace engine;
using CustomJoystick::CustomDynamicJoystick;
using test::UiDriver;

namespace {

// A 100-pixel joystick near the bottom left corner, so fingers within 200 pixels of its centre
// belong to it; a walker on a free body without gravity, its camera a child at head height.
struct FpcTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    UiDriver ui{h};
    GameObject* stickObject = nullptr;
    FPC* fpc = nullptr;
    FPCTriggerSeater* seater = nullptr;
    Rigidbody* body = nullptr;
    Transform* head = nullptr;

    void SetUp() override {
        Canvas* canvas = UiDriver::MakeCanvas();
        Image* stickImage = UiDriver::MakeImage("Stick", canvas->transform(), {-500, -250}, {100, 100});
        stickObject = stickImage->gameObject();
        RectTransform* ring = UiDriver::MakeImage("Ring", stickObject->transform(), {0, 0}, {100, 100})->rectTransform();
        auto* stick = stickObject->AddComponent<CustomDynamicJoystick>();
        stick->background = Ref<RectTransform>(ring);

        auto* go = GameObject::Create("Walker");
        body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        go->AddComponent<CapsuleCollider>();
        // As a child of the walker, the head takes the body's turn from its parent and holds just
        // the pitch in its own rotation.
        head = GameObject::Create("Head", go->transform())->transform();
        head->SetLocalPosition({0, 1.6f, 0});
        fpc = go->AddComponent<FPC>();
        fpc->j = Ref<CustomDynamicJoystick>(stick);
        fpc->camera = Ref<GameObject>(head->gameObject());
        fpc->speed = 4;
        fpc->speedrot = 0.2f;
        seater = go->AddComponent<FPCTriggerSeater>();
        seater->tag = "seat";
        h.Step();
    }
    Vector2 StickCentre() const { return ui.ScreenPointOf(stickObject); }
};

TEST_F(FpcTest, TheStickWalksInTheBodysAxesAndKeepsTheFallingSpeed) {
    fpc->roty = 90;  // facing +x
    body->SetVelocity({0, -3, 0});
    Vector2 c = StickCentre();
    ui.Down(c, 1);
    // Half the stick's 100-pixel width counts as full deflection, so the speed is 4. With roty at
    // 90 forward is +x, and y keeps its -3.
    ui.Move(c + Vector2(0, 50), 1);  // full forward
    Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, 4, 1e-3f);
    EXPECT_NEAR(v.y, -3, 1e-3f);
    EXPECT_NEAR(v.z, 0, 1e-3f);
    EXPECT_FLOAT_EQ(fpc->roty, 90) << "a finger on the stick does not look around";
    EXPECT_FLOAT_EQ(fpc->rotx, 0);
    ui.Up(c + Vector2(0, 50), 1);
}

TEST_F(FpcTest, FingersOffTheStickTurnTheBodyAndPitchTheCameraWithoutLimit) {
    const Vector2 look{960, 360};
    ui.Drag(look, look + Vector2(100, 0), 4);
    // 100 pixels at 0.2 degrees each give 20. The later drag of 500 pixels down gives a pitch of
    // 100, past straight down, so nothing clamps it.
    EXPECT_NEAR(fpc->roty, 20, 1e-3f);
    EXPECT_NEAR(fpc->transform()->eulerAngles().y, 20, 1e-3f);
    ui.Drag(look, look + Vector2(0, -500), 5);
    EXPECT_NEAR(fpc->rotx, 100, 1e-3f);
    EXPECT_NEAR(fpc->transform()->eulerAngles().x, 0, 1e-3f);
    EXPECT_NEAR(fpc->transform()->eulerAngles().z, 0, 1e-3f);
    // Euler angles would not do here, since (100, 0, 0) can also read back as (80, 180, 180). A
    // quaternion and its negative are the same rotation, so the dot product is squared.
    Quaternion expected = Quaternion::Euler(100, 0, 0);
    EXPECT_NEAR(Quaternion::Dot(head->localRotation(), expected) * Quaternion::Dot(head->localRotation(), expected),
                1, 1e-4f);
}

TEST_F(FpcTest, AFingerExactlyTwoStickWidthsAwayStillBelongsToTheStick) {
    Vector2 c = StickCentre();
    // The limit is 2 x 100 = 200 pixels, and the finger's place after the move decides. Ending at
    // 200 it belongs to the stick and roty stays 0; ending at 201 it looks around, and -5 pixels
    // at 0.2 give -1.
    ui.Drag(c + Vector2(205, 0), c + Vector2(200, 0), 1);
    EXPECT_FLOAT_EQ(fpc->roty, 0);
    ui.Drag(c + Vector2(206, 0), c + Vector2(201, 0), 1);
    EXPECT_NEAR(fpc->roty, -1, 1e-3f);
}

GameObject* Volume(const std::string& name, Vector3 at, const std::string& tag) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->SetTag(tag);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetIsTrigger(true);
    return go;
}

TEST_F(FpcTest, ASeatLowersTheCameraAndHalvesTheWalkUntilTheWalkerLeavesIt) {
    Volume("Seat", {10, 0, 0}, "seat");
    Volume("Bench", {-10, 0, 0}, "bench");
    h.Step();
    struct Stop {
        float x;
        bool seated;
        float headY, speed;
    };
    // The seat spans x 8 to 12 and the bench -12 to -8, so 0 lies outside both. Sitting takes 1
    // off the head height of 1.6 and halves the speed of 4; the second visit must give the same
    // values, so the changes do not add up.
    const Stop stops[] = {
        {-10, false, 1.6f, 4},  // another tag changes nothing
        {10, true, 0.6f, 2},
        {0, false, 1.6f, 4},
        {10, true, 0.6f, 2},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE("at x " + std::to_string(s.x));
        body->transform()->SetPosition({s.x, 0, 0});
        // Without this, leftover velocity could carry the body off the spot just set.
        body->SetVelocity({0, 0, 0});
        h.Step();
        EXPECT_EQ(seater->seated, s.seated);
        EXPECT_NEAR(head->localPosition().y, s.headY, 1e-4f);
        EXPECT_FLOAT_EQ(fpc->speed, s.speed);
        EXPECT_FLOAT_EQ(fpc->Speed(), s.speed);
    }
}

}  // namespace
