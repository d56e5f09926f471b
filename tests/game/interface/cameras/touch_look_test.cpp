#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/interface/cameras/CameraMoveOnSwipeController.h"
#include "game/train/DefaultTrainController.h"
#include "support/UiDriver.h"

using namespace engine;
using test::UiDriver;

namespace {

// The right half of the 1280 x 720 screen is the touch zone, with a small child widget at its
// centre and a separate widget drawn over its top. The rig starts pitched -20 and turned 30.
// At 0.02 s a frame and sensitivity 1 a pixel of movement turns the rig by 0.2 degrees.
struct TouchLookTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    UiDriver ui{h};
    DefaultTrainController* controller = nullptr;
    CameraMoveOnSwipeController* rig = nullptr;
    Camera* cam = nullptr;
    const Vector2 zoneCentre{960, 360};
    const Vector2 cover{960, 610};
    const Vector2 offZone{300, 360};

    void SetUp() override {
        controller = GameObject::Create("TrainController")->AddComponent<DefaultTrainController>();
        controller->gameStarted = true;
        Canvas* canvas = UiDriver::MakeCanvas();
        Image* zone = UiDriver::MakeImage("TouchZone", canvas->transform(), {320, 0}, {640, 720});
        UiDriver::MakeImage("ZoneChild", zone->transform(), {0, 0}, {100, 100});
        UiDriver::MakeImage("Cover", canvas->transform(), {320, 250}, {200, 100});

        auto* go = GameObject::Create("Rig");
        go->transform()->SetLocalRotation(Quaternion::Euler(-20, 30, 0));
        rig = go->AddComponent<CameraMoveOnSwipeController>();
        rig->touchZone = Ref<RectTransform>(zone->rectTransform());
        rig->minXAngle = -80;
        rig->maxXAngle = 80;
        cam = GameObject::Create("Camera", go->transform())->AddComponent<Camera>();
    }
    float Pitch() const { return rig->currentRotationX(); }
    float Yaw() const { return rig->currentRotationY(); }
    InputSystem& input() { return InputSystem::Current(); }
};

TEST_F(TouchLookTest, StartTakesThePoseAndTheLookWaitsForTwentyFivePixels) {
    h.Step();
    EXPECT_NEAR(Pitch(), -20, 1e-3f) << "read back as 340 and normalised";
    EXPECT_NEAR(Yaw(), 30, 1e-3f);

    ui.Down(zoneCentre);
    ui.Move(zoneCentre + Vector2(10, 0));
    ui.Move(zoneCentre + Vector2(20, 0));
    EXPECT_NEAR(Yaw(), 30, 1e-4f) << "20 pixels turn nothing";
    EXPECT_FALSE(rig->look().isRotating());
    ui.Move(zoneCentre + Vector2(30, 0));
    EXPECT_NEAR(Yaw(), 32, 1e-4f) << "the whole 10-pixel movement of the crossing frame counts";
    ui.Move(zoneCentre + Vector2(30, -15));
    EXPECT_NEAR(Pitch(), -17, 1e-4f) << "moving down raises the pitch";
    Vector3 e = rig->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 343, 1e-3f);
    EXPECT_NEAR(e.y, 32, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);

    // Lifting ends the ownership; the next finger starts over from its own press point.
    ui.Up(zoneCentre + Vector2(30, -15));
    EXPECT_EQ(rig->look().cameraTouchId(), -1);
    ui.Down(zoneCentre, 3);
    ui.Move(zoneCentre + Vector2(-20, 0), 3);
    EXPECT_NEAR(Yaw(), 32, 1e-4f);
}

TEST_F(TouchLookTest, OnlyAPressOnTheZoneOrBelowItOwnsTheLook) {
    h.Step();
    struct Case {
        Vector2 press;
        bool turns;
    };
    const Case cases[] = {{zoneCentre, true}, {zoneCentre + Vector2(10, 10), true}, {offZone, false}, {cover, false}};
    for (const Case& k : cases) {
        float before = Yaw();
        // Every drag ends over the middle of the zone, 200 pixels from where it began.
        ui.Drag(k.press, k.press + Vector2(200, 0), 4);
        EXPECT_EQ(Yaw() != before, k.turns) << k.press.x << "," << k.press.y;
        EXPECT_TRUE(rig->look().zoneFingers().empty());
    }
    // A finger off the zone that slides onto it never takes the look.
    ui.Drag(offZone, zoneCentre, 6);
    EXPECT_EQ(rig->look().cameraTouchId(), -1);
}

TEST_F(TouchLookTest, PitchStaysBetweenTheLimitsAndInvertedLimitsSwapRoles) {
    struct Case {
        float minX, maxX;
        bool inverted;
        float up, down;  // pitch after a long drag upwards, then downwards
    };
    const Case cases[] = {
        {-30, 60, false, -30, 60},
        {60, -30, true, -30, 60},
    };
    for (const Case& k : cases) {
        rig->minXAngle = k.minX;
        rig->maxXAngle = k.maxX;
        rig->invertedRotation = k.inverted;
        h.Step();
        ui.Drag({960, 100}, {960, 700}, 12);
        EXPECT_FLOAT_EQ(Pitch(), k.up);
        ui.Drag({960, 700}, {960, 100}, 12);
        EXPECT_FLOAT_EQ(Pitch(), k.down);
    }
}

TEST_F(TouchLookTest, StoredSensitivityScalesTheTurn) {
    h.store().SetFloat("camSensitivity", 0.5f);
    h.Step();
    ui.Drag(zoneCentre, zoneCentre + Vector2(100, 0), 4);
    // 75 of the 100 pixels turn (the first 25-pixel step only owns the look): 75 x 0.5 x 0.2.
    EXPECT_NEAR(Yaw(), 30 + 7.5f, 1e-3f);
}

TEST_F(TouchLookTest, APinchSuspendsTheLookAndZoomsUntilItEnds) {
    h.Step();
    ui.Down(zoneCentre);
    ui.Move(zoneCentre + Vector2(40, 0));
    EXPECT_TRUE(rig->look().isRotating());
    float yaw = Yaw();

    ui.Down({1100, 360}, 1);
    EXPECT_EQ(rig->look().zoneFingers().size(), 2u);
    // The owner moves during the pinch: no turn, and the spread of 10 pixels narrows the view
    // by 0.02 x 10 x 15 x 0.04.
    ui.Move(zoneCentre + Vector2(30, 0));
    EXPECT_FLOAT_EQ(Yaw(), yaw);
    EXPECT_FALSE(rig->look().isRotating());
    EXPECT_NEAR(cam->fieldOfView, 60 - 0.12f, 1e-4f);
    // Both fingers spread in the same frame: the distance grows from 110 to 240.
    input().TouchMove(0, zoneCentre);
    input().TouchMove(1, {1200, 360});
    h.Step();
    EXPECT_NEAR(cam->fieldOfView, 60 - 0.12f - 1.56f, 1e-4f);
    EXPECT_FLOAT_EQ(Yaw(), yaw);

    // The second finger lifts: the owner, 0 pixels from its press point, must pass 25 again.
    ui.Up({1200, 360}, 1);
    ui.Move(zoneCentre + Vector2(20, 0));
    EXPECT_FLOAT_EQ(Yaw(), yaw);
    ui.Move(zoneCentre + Vector2(30, 0));
    EXPECT_NEAR(Yaw(), yaw + 2, 1e-4f);
}

TEST_F(TouchLookTest, AFingerLiftedWhileTheRigIsPutAwayDoesNotKeepTheLook) {
    h.Step();
    ui.Down(zoneCentre, 2);
    ui.Move(zoneCentre + Vector2(40, 0), 2);
    rig->gameObject()->SetActive(false);
    ui.Up(zoneCentre + Vector2(40, 0), 2);
    rig->gameObject()->SetActive(true);
    float yaw = Yaw();
    ui.Drag(zoneCentre, zoneCentre + Vector2(60, 0), 2);
    EXPECT_NEAR(Yaw(), yaw + 12, 1e-4f);
}

TEST_F(TouchLookTest, BeforeTheDriveStartsTouchesLeaveNoTrace) {
    controller->gameStarted = false;
    h.Step();
    ui.Down(zoneCentre);
    ui.Down({1100, 200}, 1);
    ui.Move(zoneCentre + Vector2(100, 0));
    EXPECT_NEAR(Yaw(), 30, 1e-4f);
    EXPECT_EQ(rig->look().cameraTouchId(), -1);
    EXPECT_TRUE(rig->look().zoneFingers().empty());
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60) << "no pinch without zone fingers";

    // The drive starts under a held finger: it went down too early to own the look.
    controller->gameStarted = true;
    ui.Move(zoneCentre + Vector2(200, 0));
    EXPECT_NEAR(Yaw(), 30, 1e-4f);
}

TEST_F(TouchLookTest, WheelAndKeysZoomWithinTheLimits) {
    h.Step();
    struct Case {
        float wheel;
        bool control, shift;
        float fovAfter;  // from 60
    };
    const Case cases[] = {
        {0.005f, false, false, 60},  {0.1f, false, false, 58.5f}, {-0.2f, false, false, 63},
        {0, true, false, 59.7f},     {0, false, true, 60.3f},     {0, true, true, 60},
        {5, false, false, 15},       {-5, false, false, 100},
    };
    for (const Case& k : cases) {
        cam->fieldOfView = 60;
        if (k.wheel != 0) input().Scroll(k.wheel);
        if (k.control) input().Key(KeyCode::LeftControl, true);
        if (k.shift) input().Key(KeyCode::LeftShift, true);
        h.Step();
        EXPECT_NEAR(cam->fieldOfView, k.fovAfter, 1e-4f) << k.wheel << " " << k.control << k.shift;
        input().Key(KeyCode::LeftControl, false);
        input().Key(KeyCode::LeftShift, false);
        h.Step();
    }
}

TEST_F(TouchLookTest, MoveButtonsTestTheBorderBeforeTheStep) {
    auto* train = GameObject::Create("Train");
    train->transform()->SetPosition({0, 0, 100});
    rig->transform()->SetParent(train->transform(), false);
    rig->moveSpeed = 3;
    rig->frontBorder = -4;
    rig->backBorder = 4;
    h.Step();
    for (int i = 0; i < 4; ++i) rig->MoveFront();
    EXPECT_FLOAT_EQ(rig->transform()->localPosition().z, -6) << "from -3 one step passes -4";
    EXPECT_FLOAT_EQ(rig->transform()->position().z, 94);
    for (int i = 0; i < 6; ++i) rig->MoveBack();
    EXPECT_FLOAT_EQ(rig->transform()->localPosition().z, 6);
}

}  // namespace
