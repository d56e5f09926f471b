/*
 * Checks how raw finger, mouse, key and wheel events become the state that game code reads each
 * frame. Events go into the InputSystem at any time, and each harness step turns what is waiting
 * into one frame's view, read through the static Input calls. A finger shows one phase per frame,
 * so events that arrive together may be spread over several frames.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/Harness.h"

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace {

struct InputTest : ::testing::Test {
    test::Harness h;
    // Bound after the harness is built, because Current() has to refer to that harness's runtime;
    // keep this order of members.
    InputSystem& in = InputSystem::Current();
};

TEST_F(InputTest, FingerGoesThroughItsPhasesOneFrameEach) {
    // The whole tap is queued before the first frame. Taking only the latest event would lose the
    // Began and Moved phases that a quick tap must still show.
    in.TouchDown(3, {100, 200});
    in.TouchMove(3, {110, 205});
    in.TouchUp(3, {120, 210});
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 5));
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 210));
    // An ended finger stays visible for exactly one frame, then leaves the list.
    h.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(in.HasPending());
}

TEST_F(InputTest, MovesWithinAFrameMergeAndAHeldFingerIsStationary) {
    in.TouchDown(0, {0, 0});
    h.Step();
    in.TouchMove(0, {5, 0});
    in.TouchMove(0, {9, 4});
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta covers the whole frame, from (0, 0) to (9, 4), not just the last move of (4, 4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(9, 4));
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
}

TEST_F(InputTest, TwoFingersAreIndependent) {
    in.TouchDown(0, {10, 10});
    h.Step();
    in.TouchDown(1, {500, 10});
    // One finger's release does not hold back another's press: both phases show in the same frame.
    in.TouchUp(0, {10, 10});
    h.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // With finger 0 gone, finger 1 moves to index 0, so the index is no substitute for fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, MouseFirstButtonIsOneFinger) {
    in.MouseMove({300, 400});
    in.MouseButton(0, true);
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, InputSystem::kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 400));
    // The move and the release arrive together. The move takes this frame, so the button still
    // reads as held, and the release shows only in the next one.
    in.MouseMove({320, 400});
    in.MouseButton(0, false);
    h.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetMouseButton(0));
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::mousePosition().x, 320);
}

TEST_F(InputTest, KeysAndWheelAreFrameEdges) {
    in.Key(KeyCode::LeftControl, true);
    in.Key(KeyCode::LeftShift, true);
    in.Scroll(0.1f);
    in.Scroll(0.2f);
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftControl));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    // Scrolls within a frame add up, 0.1 + 0.2, and the axis falls back to zero in the next frame.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
    in.Key(KeyCode::LeftControl, false);
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftControl));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftControl));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsReportedOnce) {
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // Two reads, one error: a name is reported the first time only.
    EXPECT_EQ(h.ErrorCount(), 1u);
}

}  // namespace
