/*
 * Exercises a vertical scroller through its limits, animated moves, drags and flicks. Each test
 * starts from the same small scene, already one frame old, then either sends touches through the
 * UI driver or calls the scroller directly. Results are read back from the content's local y,
 * where larger values show content nearer the bottom, and from the scroller's own velocity and
 * state flags.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "game/interface/CustomGridScroller.h"
#include "support/UiDriver.h"

using namespace engine;
using CustomScrollView::CustomGridScroller;
using test::UiDriver;

namespace {

// A 400-unit viewport at the screen centre over 1000 units of content whose markers sit at
// its top and bottom: the content's y may go from -300 (top shown) to 300 (bottom shown).
struct ScrollerTest : ::testing::Test {
    test::Harness h;
    // Must stay below the harness, because members are initialised in declaration order and the
    // driver is built from it.
    UiDriver ui{h};
    Canvas* canvas = UiDriver::MakeCanvas();
    CustomGridScroller* sc = nullptr;
    RectTransform* content = nullptr;

    void SetUp() override {
        Image* viewport = UiDriver::MakeImage("viewport", canvas->transform(), {0, 0}, {400, 400});
        content = UiDriver::MakeRect("content", viewport->transform(), {0, 0}, {400, 1000});
        auto* top = UiDriver::MakeRect("top", content->transform(), {0, 500}, {10, 10});
        auto* bottom = UiDriver::MakeRect("bottom", content->transform(), {0, -500}, {10, 10});
        sc = viewport->gameObject()->AddComponent<CustomGridScroller>();
        sc->content = Ref<RectTransform>(content);
        sc->topMarker = Ref<RectTransform>(top);
        sc->bottomMarker = Ref<RectTransform>(bottom);
        h.Step();
    }
    float Y() const { return content->transform()->localPosition().y; }
    // Waits for both kinds of motion, the animation and the coasting after a release. The outcome
    // of the wait is dropped, so callers have to check where the content ended up.
    void Settle() {
        h.StepUntil([&] { return !sc->isAnimating() && std::fabs(sc->velocity()) <= 0.1f; });
    }
};

// The top marker at 500 meets the viewport's upper edge at 200 when y is -300. With the pivot at
// the top edge the viewport spans 0 to -400 instead, giving 0 - 500 = -500 and -400 + 500 = 100.
TEST_F(ScrollerTest, LimitsFollowTheMarkersAndTheViewportPivot) {
    EXPECT_FLOAT_EQ(sc->GetMinClamp(), -300);
    EXPECT_FLOAT_EQ(sc->GetMaxClamp(), 300);
    sc->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    EXPECT_FLOAT_EQ(sc->GetMinClamp(), -500);
    EXPECT_FLOAT_EQ(sc->GetMaxClamp(), 100);
}

TEST_F(ScrollerTest, AnimatedMoveToARelativePositionIsClampedToTheLimits) {
    struct Case {
        float position, y;
    };
    // Position 0.25 gives -300 + 0.25 · 600 = -150, while -1 and 2 would land on -900 and 900
    // without the clamp.
    for (const Case& k : {Case{-1, -300}, Case{2, 300}, Case{0.25f, -150}}) {
        sc->MoveDirectlyToPosition(k.position);
        h.Step();
        EXPECT_TRUE(sc->isAnimating());
        Settle();
        EXPECT_FALSE(sc->isAnimating());
        EXPECT_EQ(Y(), k.y);
    }
}

TEST_F(ScrollerTest, DragPastALimitStopsThereAndFollowsBackAtOnce) {
    ui.Down({640, 360});
    // The finger travels 800 units although the content has just 300 left to go, so 500 units of
    // the drag are surplus.
    for (int i = 1; i <= 8; ++i) ui.Move({640, 360.0f + 100 * i});
    h.StepFrames(10);
    EXPECT_FLOAT_EQ(Y(), 300);
    // Not wound up: the first 50 units back move the content off the limit.
    ui.Move({640, 1110});
    h.StepFrames(30);
    EXPECT_NEAR(Y(), 250, 0.5f);
    ui.Up({640, 1110});
}

TEST_F(ScrollerTest, FlickCoastsAndSlowsMidRangeAndStopsDeadAtALimit) {
    ui.Down({640, 360});
    ui.Move({640, 375});
    ui.Move({640, 390});
    float atRelease = Y();
    ui.Up({640, 390});
    EXPECT_GT(sc->velocity(), 0);
    Settle();
    EXPECT_GT(Y(), atRelease);
    EXPECT_LT(Y(), 300);

    // A 400-unit flick from mid-range overshoots the limit. The speed must drop to exactly 0
    // there, not decay.
    ui.Down({640, 360});
    ui.Move({640, 560});
    ui.Move({640, 760});
    ui.Up({640, 760});
    h.StepUntil([&] { return Y() == 300; }, 200);
    EXPECT_EQ(Y(), 300);
    EXPECT_EQ(sc->velocity(), 0);
}

TEST_F(ScrollerTest, RunsOnRealTimeWithTheGameStopped) {
    Time::SetTimeScale(0);
    sc->MoveDirectlyToPosition(1);
    Settle();
    EXPECT_EQ(Y(), 300);
    ui.Drag({640, 360}, {640, 160}, 4);
    Settle();
    EXPECT_LT(Y(), 300);
}

TEST_F(ScrollerTest, FrameWithNoTimeGivesNoSpeedEstimate) {
    ui.Down({640, 360});
    // The touch is fed in directly so that the frame handling it can have zero length: 40 units
    // over 0 seconds must not become an infinite speed.
    InputSystem::Current().TouchMove(0, {640, 400});
    h.Step(0);
    EXPECT_TRUE(sc->isDragging());
    EXPECT_EQ(sc->velocity(), 0);
    ui.Up({640, 400});
    h.StepFrames(20);
    EXPECT_TRUE(std::isfinite(Y()));
}

TEST_F(ScrollerTest, ABeginningDragCancelsTheAnimation) {
    sc->MoveDirectlyToPosition(1);
    h.Step();
    ui.Down({640, 360});
    ui.Move({640, 340});
    EXPECT_FALSE(sc->isAnimating());
    // Were the animation still alive it would carry the content on to 300, far beyond the one unit
    // of slack allowed below.
    float y = Y();
    ui.Up({640, 340});
    Settle();
    EXPECT_LT(Y(), y + 1);
}

}  // namespace
