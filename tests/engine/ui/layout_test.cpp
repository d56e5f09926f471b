/*
 * Checks how rectangles are laid out from anchors, pivot, size and the canvas scale factor, and
 * how they convert to screen pixels and back. The tests build a canvas and widgets through the
 * driver, then compare rectangle sizes, world corners and screen points with figures worked out by
 * hand for a 1280 by 720 or 1920 by 1080 screen. A new size or scale factor takes effect when
 * layout runs, so the tests call UpdateLayout, step a frame or enable the canvas before they read
 * results.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/UiDriver.h"

using namespace engine;

namespace {

// The default tolerance suits overlay canvases, where corners come from plain scaling. Camera
// canvases pass a wider one, as their points go through a projection and pick up more rounding.
void ExpectNear(Vector2 a, Vector2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

struct LayoutTest : ::testing::Test {
    test::Harness h;
    test::UiDriver ui{h};
};

TEST_F(LayoutTest, OverlayCanvasMapsCanvasUnitsToPixelsByScaleFactor) {
    Canvas* canvas = test::UiDriver::MakeCanvas();
    canvas->scaleFactor = 2;
    // No frame is stepped in this test, so the new factor is laid out by hand. The canvas then
    // measures 1280 / 2 by 720 / 2 units.
    canvas->UpdateLayout();
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(640, 360));

    // Top-right corner widget, 10 canvas units in from both edges.
    auto* rt = test::UiDriver::MakeRect("corner", canvas->transform(), {0, 0}, {100, 50});
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetAnchoredPosition({-10, -10});
    // Corner 0 is the bottom left and corner 2 the top right, in pixels for an overlay canvas. The
    // margin of 10 units is 20 px, so the top right is {1260, 700}; the size of 100 by 50 units is
    // 200 by 100 px, so the bottom left is {1060, 600}.
    Vector3 c[4];
    rt->GetWorldCorners(c);
    ExpectNear({c[2].x, c[2].y}, {1260, 700});
    ExpectNear({c[0].x, c[0].y}, {1060, 600});
    ExpectNear(ui.ScreenPointOf(rt->gameObject()), {1160, 650});
}

TEST_F(LayoutTest, StretchedChildFollowsAScreenChangeAndKeepsItsAnchoredPosition) {
    Canvas* canvas = test::UiDriver::MakeCanvas();
    // With anchors stretched over the parent, the size is an offset from the parent's size: -20
    // gives 1280 - 20 = 1260 and 720 - 20 = 700, and after the change 1900 by 1060.
    auto* panel = test::UiDriver::MakeRect("panel", canvas->transform(), {0, 0}, {-20, -20});
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetAnchoredPosition({5, 0});
    auto* inner = test::UiDriver::MakeRect("inner", panel->transform(), {0, 30}, {40, 40});
    inner->SetAnchors({0.5f, 1}, {0.5f, 1});
    EXPECT_EQ(panel->rect().size(), Vector2(1260, 700));

    Screen::SetResolution(1920, 1080);
    // The canvas picks up the new resolution during a frame, so the sizes are read after this
    // step.
    h.Step();
    EXPECT_EQ(panel->rect().size(), Vector2(1900, 1060));
    EXPECT_EQ(panel->anchoredPosition(), Vector2(5, 0));
    EXPECT_EQ(inner->anchoredPosition(), Vector2(0, 30));
    // The inner widget hangs from the panel's top edge: panel top is 1080 - 10, plus 30.
    ExpectNear(ui.ScreenPointOf(inner->gameObject()), {965, 1100});
}

// The pivot is the point that the anchored position places. Moved from the centre to the bottom
// left, it stays at {640, 360} and the rectangle shifts up and right by half its size. The local
// rect is measured from the pivot, so its minimum becomes {0, 0}.
TEST_F(LayoutTest, PivotChangeKeepsTheAnchoredPositionSoTheRectangleMoves) {
    Canvas* canvas = test::UiDriver::MakeCanvas();
    auto* rt = test::UiDriver::MakeRect("r", canvas->transform(), {0, 0}, {100, 100});
    rt->SetPivot({0, 0});
    Vector3 c[4];
    rt->GetWorldCorners(c);
    ExpectNear({c[0].x, c[0].y}, {640, 360});
    EXPECT_EQ(rt->rect().min(), Vector2(0, 0));
}

// The canvas goes wherever its camera goes, so position and rotation must not change the screen
// point. In the second case the widget lands at 640 + 100 * 1.5 = 790 and 360 + 50 * 1.5 = 435.
TEST_F(LayoutTest, CameraCanvasConversionsRoundTripForAnyCameraPose) {
    struct Case {
        Vector3 position, euler;
        float scaleFactor;
    };
    for (const Case& k : {Case{{0, 0, 0}, {0, 0, 0}, 1}, Case{{3, 2, -7}, {10, 35, 0}, 1.5f}}) {
        test::Harness hh;
        test::UiDriver d{hh};
        auto* camGo = GameObject::Create("cam");
        camGo->transform()->SetPosition(k.position);
        camGo->transform()->SetEulerAngles(k.euler);
        auto* cam = camGo->AddComponent<test::PinholeCamera>();
        Canvas* canvas = test::UiDriver::MakeCanvas();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->SetWorldCamera(cam);
        canvas->planeDistance = 10;
        canvas->scaleFactor = k.scaleFactor;
        canvas->UpdateLayout();
        auto* rt = test::UiDriver::MakeRect("w", canvas->transform(), {100, 50}, {80, 40});

        // Screen pixels are canvas units times the scale factor, measured from the centre.
        Vector2 s = d.ScreenPointOf(rt->gameObject());
        ExpectNear(s, {640 + 100 * k.scaleFactor, 360 + 50 * k.scaleFactor}, 0.05f);
        Vector2 local;
        // The screen point is the widget's centre, which is also its pivot, so it must come back
        // as local {0, 0}.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, s, cam, local));
        ExpectNear(local, {0, 0}, 0.01f);
        // The widget is 80 units wide, so its edge lies 40 units from the centre. Points 39 and 41
        // units out fall on either side of it; at factor 1.5 that is 58.5 and 61.5 px around an
        // edge at 60.
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, s + Vector2(39 * k.scaleFactor, 0), cam));
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, s + Vector2(41 * k.scaleFactor, 0), cam));
    }
}

}  // namespace

namespace {

// The event system lays out the canvases it was told of as they enabled: one enabled later is
// included, a disabled one waits for its enable, and a destroyed one is dropped safely.
TEST(CanvasLayout, EveryEnabledCanvasFollowsTheScreenAndNoOtherIsTouched) {
    test::Harness h;
    test::UiDriver ui{h};
    Canvas* early = test::UiDriver::MakeCanvas();
    Canvas* paused = test::UiDriver::MakeCanvas();
    Canvas* gone = test::UiDriver::MakeCanvas();
    paused->SetEnabled(false);
    Destroy(gone->gameObject());
    // This frame completes the destruction before the screen changes, and it puts the next canvas
    // after a frame has already run.
    h.Step();
    Canvas* late = test::UiDriver::MakeCanvas();

    Screen::SetResolution(1920, 1080);
    h.Step();
    EXPECT_EQ(early->rectTransform()->rect().size(), Vector2(1920, 1080));
    EXPECT_EQ(late->rectTransform()->rect().size(), Vector2(1920, 1080));
    // The disabled canvas keeps the size from before the change.
    EXPECT_EQ(paused->rectTransform()->rect().size(), Vector2(1280, 720));
    paused->SetEnabled(true);
    // No frame is stepped after enabling, so the enable itself must lay the canvas out.
    EXPECT_EQ(paused->rectTransform()->rect().size(), Vector2(1920, 1080));
}

}  // namespace
