/*
 * Presses, moves and lifts fingers on a touch zone and checks the values a CustomDynamicJoystick
 * reads from them, together with the place of its ring and knob and its visibility. Offsets are
 * given from the ring's rest place, and dividing them by the radius of 100 pixels gives the
 * expected input. Options such as the dead zone or snapping are set before the first press. Most
 * tests share one overlay canvas, while the others build their own scene for a single axis, a
 * canvas camera or a missing canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/interface/CustomDynamicJoystick.h"
#include "support/UiDriver.h"

using namespace engine;
using CustomJoystick::AxisOptions;
using CustomJoystick::CustomDynamicJoystick;
using test::UiDriver;

namespace {

// A full-screen touch zone carrying the joystick; the ring rests at screen (240, 160) with a
// radius of 100 pixels.
struct JoystickTest : ::testing::Test {
    test::Harness h;
    UiDriver ui{h};
    // The canvas is created while the fixture is being built, so the harness must be declared
    // above it.
    Canvas* canvas = UiDriver::MakeCanvas();
    CustomDynamicJoystick* js = nullptr;
    RectTransform* ring = nullptr;
    RectTransform* knob = nullptr;
    CanvasGroup* group = nullptr;
    // The screen's centre (640, 360) plus the ring's offset of (-400, -200).
    const Vector2 rest{240, 160};

    void SetUp() override {
        // A size of zero together with anchors in opposite corners makes the zone fill its parent
        // exactly.
        Image* zone = UiDriver::MakeImage("zone", canvas->transform(), {0, 0}, {0, 0});
        zone->rectTransform()->SetAnchors({0, 0}, {1, 1});
        group = zone->gameObject()->AddComponent<CanvasGroup>();
        ring = UiDriver::MakeImage("ring", zone->transform(), {-400, -200}, {200, 200})->rectTransform();
        // The knob is put off centre and anchored to a corner on purpose, to give the joystick
        // something to correct at its start.
        knob = UiDriver::MakeImage("knob", ring->transform(), {30, 30}, {80, 80})->rectTransform();
        knob->SetAnchors({0, 0}, {0, 0});
        js = zone->gameObject()->AddComponent<CustomDynamicJoystick>();
        js->background = Ref<RectTransform>(ring);
        js->handle = Ref<RectTransform>(knob);
        js->joystickCanvasGroup = Ref<CanvasGroup>(group);
    }
    Vector2 RingOnScreen() { return ui.ScreenPointOf(ring->gameObject()); }
    Vector2 Input() { return {js->Horizontal(), js->Vertical()}; }
};

// Compares each axis by itself, so a failure names the one that is off.
void ExpectNear(Vector2 a, Vector2 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(JoystickTest, StartHidesItAndCentresTheKnob) {
    h.Step();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(knob->anchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(knob->anchoredPosition(), Vector2(0, 0));
    ExpectNear(RingOnScreen(), rest);
}

TEST_F(JoystickTest, ActivationRadiusIsInclusive) {
    h.Step();
    // One pixel beyond the activation radius of 400: the press is ignored, and the ring neither
    // shows nor moves.
    ui.Down(rest + Vector2(0, 401));
    EXPECT_EQ(group->alpha, 0);
    ExpectNear(RingOnScreen(), rest);
    ui.Up(rest + Vector2(0, 401));

    ui.Down(rest + Vector2(400, 0));
    EXPECT_EQ(group->alpha, 1);
    // The ring jumps under the finger, so the press itself is no deflection. Lifting sends the
    // ring back to its rest place.
    ExpectNear(RingOnScreen(), rest + Vector2(400, 0));
    ExpectNear(Input(), {0, 0});
    ui.Up(rest + Vector2(400, 0));
    ExpectNear(RingOnScreen(), rest);
}

TEST_F(JoystickTest, DeadZoneRawRangeAndClampToTheRing) {
    js->deadZone = 0.2f;
    h.Step();
    ui.Down(rest);
    struct Case {
        Vector2 offset, input, knob;
    };
    const float r = std::sqrt(0.5f);
    // 15 pixels are 0.15, inside the dead zone of 0.2, and the knob stays put too. 50 pixels read
    // as plain 0.5, not stretched to (0.5 - 0.2) / 0.8 = 0.375. The push of (300, 300) is about
    // 424 pixels long and is cut to length 1, or 0.707 on each axis.
    const Case cases[] = {
        {{15, 0}, {0, 0}, {0, 0}},
        {{0, -50}, {0, -0.5f}, {0, -50}},
        {{300, 300}, {r, r}, {100 * r, 100 * r}},
    };
    for (const Case& k : cases) {
        // The finger is not lifted between cases, so each offset is measured from the first press.
        ui.Move(rest + k.offset);
        ExpectNear(Input(), k.input);
        ExpectNear(knob->anchoredPosition(), k.knob, 1e-3f);
    }
    ui.Up(rest + Vector2(300, 300));
    ExpectNear(Input(), {0, 0});
    EXPECT_EQ(knob->anchoredPosition(), Vector2(0, 0));
}

TEST_F(JoystickTest, SingleAxisOptionsZeroTheOtherAxisBeforeTheDeadZone) {
    for (AxisOptions opt : {AxisOptions::Horizontal, AxisOptions::Vertical}) {
        // Each option gets a harness and a joystick of its own, and the one from the fixture takes
        // no part.
        test::Harness hh;
        UiDriver d{hh};
        Canvas* c = UiDriver::MakeCanvas();
        Image* zone = UiDriver::MakeImage("zone", c->transform(), {0, 0}, {1280, 720});
        RectTransform* rg = UiDriver::MakeImage("ring", zone->transform(), {-400, -200}, {200, 200})->rectTransform();
        // No knob and no canvas group are assigned, so the input has to work without either.
        auto* j = zone->gameObject()->AddComponent<CustomDynamicJoystick>();
        j->background = Ref<RectTransform>(rg);
        j->axisOptions = opt;
        j->deadZone = 0.25f;
        hh.Step();
        d.Down(rest);
        d.Move(rest + Vector2(30, 80));
        if (opt == AxisOptions::Horizontal) {
            // Only x counts: 0.3 is past the dead zone although the whole push is 0.85.
            EXPECT_FLOAT_EQ(j->Horizontal(), 0.3f);
            EXPECT_EQ(j->Vertical(), 0);
        } else {
            EXPECT_EQ(j->Horizontal(), 0);
            EXPECT_FLOAT_EQ(j->Vertical(), 0.8f);
        }
        // The whole push is about 0.28 and would pass the dead zone of 0.25. With one axis removed
        // first, 0.2 is left and reads as zero.
        d.Move(rest + Vector2(20, -20));
        EXPECT_EQ(j->Horizontal(), 0);
        EXPECT_EQ(j->Vertical(), 0);
    }
}

TEST_F(JoystickTest, SnappingByTheThumbsAngle) {
    js->snapX = true;
    js->snapY = true;
    h.Step();
    struct Case {
        float degreesRightOfUp;
        Vector2 snapped;
    };
    // 150 degrees is 30 away from straight down and still counts for both axes, while 170 is only
    // 10 away and gives down alone.
    for (const Case& k :
         {Case{10, {0, 1}}, Case{80, {1, 0}}, Case{-100, {-1, 0}}, Case{150, {1, -1}}, Case{170, {0, -1}}}) {
        SCOPED_TRACE(k.degreesRightOfUp);
        float a = k.degreesRightOfUp * Mathf::Deg2Rad;
        ui.Down(rest);
        // Angles run clockwise from up, so x takes the sine and y the cosine. The push is only
        // half the radius, yet each snapped axis must read 1, 0 or -1.
        ui.Move(rest + Vector2(std::sin(a), std::cos(a)) * 50);
        ExpectNear(Input(), k.snapped);
        ui.Up(rest);
    }
    // One axis only: any push reads full.
    js->axisOptions = AxisOptions::Horizontal;
    ui.Down(rest);
    // Without snapping this push would read -0.3.
    ui.Move(rest + Vector2(-30, 5));
    EXPECT_EQ(js->Horizontal(), -1);
    EXPECT_EQ(js->Vertical(), 0);
}

TEST_F(JoystickTest, SecondFingerIsIgnoredWhileTheFirstHolds) {
    h.Step();
    ui.Down(rest, 0);
    ui.Move(rest + Vector2(50, 0), 0);
    ui.Down(rest + Vector2(0, 20), 1);
    // Were this finger followed, the input would be (0, -0.8).
    ui.Move(rest + Vector2(0, -80), 1);
    ExpectNear(Input(), {0.5f, 0});
    // Lifting the ignored finger must not release the joystick held by the first one.
    ui.Up(rest + Vector2(0, -80), 1);
    ExpectNear(Input(), {0.5f, 0});
    EXPECT_EQ(group->alpha, 1);
    ui.Up(rest + Vector2(50, 0), 0);
    ExpectNear(Input(), {0, 0});
}

TEST_F(JoystickTest, FadesOnGameTimeAfterTheHideDelay) {
    h.Step();
    ui.Down(rest);
    ui.Up(rest);  // one 0.02 s frame of the hide delay has passed
    // With the frame of the lift this makes 100 frames, or 2 s, and the joystick is still fully
    // visible. After 115 frames, 2.3 s, it is fading, and after 118 frames, 2.36 s, it is gone.
    h.StepFrames(99);
    EXPECT_EQ(group->alpha, 1);
    h.StepFrames(15);
    EXPECT_GT(group->alpha, 0);
    h.StepFrames(3);
    EXPECT_EQ(group->alpha, 0);

    // With the game's time stopped the joystick stays visible.
    ui.Down(rest);
    ui.Up(rest);
    Time::SetTimeScale(0);
    // 300 frames would be 6 s of running time, far more than the delay and the fade need together.
    h.StepFrames(300);
    EXPECT_EQ(group->alpha, 1);
    // Disabling hides it at once and lets go of the finger.
    ui.Down(rest);
    // The finger is still down here, so the input must be cleared without any lift.
    js->SetEnabled(false);
    EXPECT_EQ(group->alpha, 0);
    ExpectNear(Input(), {0, 0});
}

TEST_F(JoystickTest, OffCentrePivotIsMovedToTheCentreWithoutMovingThePivotPoint) {
    // With the pivot in a corner, the ring's position marks that corner and not its middle.
    ring->SetPivot({0, 0});
    Vector3 before = ring->transform()->position();
    h.Step();
    EXPECT_EQ(ring->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(ring->transform()->position(), before);
    // Read again after the first step, because the ring's area has shifted around its fixed pivot
    // point and the fixture's rest place need not hold.
    Vector2 restNow = RingOnScreen();
    ui.Down(restNow + Vector2(0, 400));
    EXPECT_EQ(group->alpha, 1);
    ui.Up(restNow);
    ExpectNear(RingOnScreen(), restNow);
}

TEST(JoystickCameraCanvasTest, WorksThroughTheCanvasCamera) {
    test::Harness h;
    UiDriver ui{h};
    auto* camGo = GameObject::Create("cam");
    camGo->transform()->SetPosition({5, 1, -20});
    // A camera that is moved and turned keeps world and screen coordinates apart, so a joystick
    // mixing them up would miss its place.
    camGo->transform()->SetEulerAngles({0, 20, 0});
    auto* cam = camGo->AddComponent<test::PinholeCamera>();
    Canvas* canvas = UiDriver::MakeCanvas();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(cam);
    canvas->planeDistance = 15;
    canvas->scaleFactor = 2;
    // At two pixels per unit the zone covers the whole 1280 x 720 screen.
    Image* zone = UiDriver::MakeImage("zone", canvas->transform(), {0, 0}, {640, 360});
    RectTransform* ring = UiDriver::MakeImage("ring", zone->transform(), {-100, -50}, {100, 100})->rectTransform();
    auto* js = zone->gameObject()->AddComponent<CustomDynamicJoystick>();
    js->background = Ref<RectTransform>(ring);
    h.Step();
    // Rest place: 100 and 50 canvas units left of and below the centre, two pixels per unit.
    Vector2 rest(640 - 200, 360 - 100);
    ExpectNear(ui.ScreenPointOf(ring->gameObject()), rest, 0.05f);
    ui.Down(rest + Vector2(30, 30));
    ExpectNear(ui.ScreenPointOf(ring->gameObject()), rest + Vector2(30, 30), 0.05f);
    // The ring's radius is 50 units = 100 pixels.
    ui.Move(rest + Vector2(30 + 50, 30));
    // 50 pixels are 25 canvas units, half of the radius of 50.
    EXPECT_NEAR(js->Horizontal(), 0.5f, 1e-3f);
    EXPECT_NEAR(js->Vertical(), 0, 1e-3f);
}

TEST_F(JoystickTest, OutsideACanvasItReportsOnceAndGivesNoInput) {
    auto* lone = GameObject::Create("lone");
    auto* ringRt = lone->AddComponent<RectTransform>();
    auto* j = lone->AddComponent<CustomDynamicJoystick>();
    j->background = Ref<RectTransform>(ringRt);
    // Several frames are run to show that the error is logged once and not on each of them.
    h.StepFrames(3);
    EXPECT_TRUE(h.LogContains(LogLevel::Error, "The Joystick is not placed inside a canvas"));
    EXPECT_EQ(h.ErrorCount(), 1u);
    PointerEventData e;
    e.position = {0, 0};
    // Without a canvas no tap can be aimed at the joystick, so the handler is called by hand. It
    // must return without giving input.
    j->OnPointerDown(e);
    EXPECT_EQ(j->Horizontal(), 0);
}

TEST_F(JoystickTest, ZeroSizedRingReadsZeroInsteadOfDividing) {
    // The radius becomes zero, and dividing the 40-pixel offset by it would give infinity instead
    // of a usable input.
    ring->SetSizeDelta({0, 0});
    h.Step();
    ui.Down(rest);
    ui.Move(rest + Vector2(40, 40));
    EXPECT_EQ(js->Horizontal(), 0);
    EXPECT_EQ(js->Vertical(), 0);
}

}  // namespace
