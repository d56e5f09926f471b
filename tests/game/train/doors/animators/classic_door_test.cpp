/*
 * Checks how a ClassicDoorSystem turns its leaf about y and its hatch about x when it changes
 * mode. A test sets a starting mode at once, requests another, then steps frames of 1/32 s and
 * compares angles at chosen frames. Further tests cover the angle arithmetic in DoorAngles and a
 * door that was given no carriage manager. Angles are compared as shortest turns, so 360 and 0
 * count as equal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DoorTestScene.h"
#include "game/train/doors/animators/ClassicDoorSystem.h"

using namespace engine;
using doortest::ExpectAngle;
using DoorMode = CentralCarriageManager::DoorMode;
using DoorType = CentralCarriageManager::DoorType;

namespace {

struct ClassicDoorTest : ::testing::Test {
    doortest::DoorScene scene;
    Transform* leaf = scene.Part("Leaf");
    Transform* hatch = scene.Part("Hatch");
    // Declared after `scene`, `leaf` and `hatch` because MakeDoor reads all three while the
    // fixture is being constructed.
    ClassicDoorSystem* door = MakeDoor();

    ClassicDoorSystem* MakeDoor() {
        auto* d = scene.carriage->AddComponent<ClassicDoorSystem>();
        d->thisDoorType = DoorType::BackRight;
        d->timeToExecuteSeconds = 1.0f;
        d->mainDoor = Ref<Transform>(leaf);
        d->initialDoorLocalRotationY = 0;
        d->finalDoorLocalRotationY = 90;
        d->hatch = Ref<Transform>(hatch);
        d->initialHatchLocalRotationX = 0;
        d->finalHatchLocalRotationX = 60;
        d->ccm = Ref<CentralCarriageManager>(scene.ccm);
        return d;
    }
    // One frame passes before a test sends its first request, so the door has been through a step
    // with its fields set.
    void SetUp() override { scene.h.Step(); }
    // Puts the door into a mode at once, then restores the sequence time.
    void Place(DoorMode mode) {
        door->timeToExecuteSeconds = 0;
        door->UpdateDoorSystem(door->thisDoorType, mode);
        door->timeToExecuteSeconds = 1.0f;
    }
};

// Angles expected at the end of the given frame, counted from 1 after the request.
struct Sample {
    int frame;
    float leafY, hatchX;
};
// `from` is applied at once and `to` is played. Samples must be in rising frame order and no later
// than `doneFrame`, or they are never compared.
struct SequenceCase {
    const char* name;
    DoorMode from, to;
    std::vector<Sample> samples;
    int doneFrame;
    float endLeafY, endHatchX;
};

// Whole time 1 s: 32 frames; each half-time stage is 16 frames.
TEST_F(ClassicDoorTest, SequencesMoveLeafAndHatchInTheirOrder) {
    // Angles grow evenly within a stage. Opening with stairs has the leaf at 90 * 8 / 16 = 45 on
    // frame 8; frame 24 is 8 frames into the second stage, so the hatch is at 60 * 8 / 16 = 30.
    const std::vector<SequenceCase> cases = {
        {"closed to open without stairs: leaf over half the time, hatch stays",
         DoorMode::Closed,
         DoorMode::OpenWithoutStairs,
         {{8, 45, 0}},
         16,
         90,
         0},
        {"closed to open with stairs: leaf first, hatch second",
         DoorMode::Closed,
         DoorMode::OpenWithStairs,
         {{8, 45, 0}, {16, 90, 0}, {24, 90, 30}},
         32,
         90,
         60},
        {"with stairs to without: the hatch alone over the whole time",
         DoorMode::OpenWithStairs,
         DoorMode::OpenWithoutStairs,
         {{16, 90, 30}},
         32,
         90,
         0},
        {"with stairs to closed: hatch first, leaf second",
         DoorMode::OpenWithStairs,
         DoorMode::Closed,
         {{8, 90, 30}, {24, 45, 0}},
         32,
         0,
         0},
        {"without stairs to closed: the hatch is in place, so only the leaf's half",
         DoorMode::OpenWithoutStairs,
         DoorMode::Closed,
         {{8, 45, 0}},
         16,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Going through Closed first gives each case the same starting pose, whatever mode the
        // previous one ended in.
        Place(DoorMode::Closed);
        Place(c.from);
        door->UpdateDoorSystem(DoorType::BackRight, c.to);
        size_t next = 0;
        for (int frame = 1; frame <= c.doneFrame; ++frame) {
            scene.h.Step();
            // `next` moves on only when its frame comes up, and the size test guards the frames
            // after the last sample.
            if (next < c.samples.size() && c.samples[next].frame == frame) {
                ExpectAngle(leaf->localEulerAngles().y, c.samples[next].leafY,
                            "leaf at frame " + std::to_string(frame));
                ExpectAngle(hatch->localEulerAngles().x, c.samples[next].hatchX,
                            "hatch at frame " + std::to_string(frame));
                ++next;
            }
            // The door must go idle exactly on `doneFrame`, so a stage that is one frame too long
            // or too short fails here.
            EXPECT_EQ(door->executing(), frame < c.doneFrame) << "frame " << frame;
        }
        ExpectAngle(leaf->localEulerAngles().y, c.endLeafY, "leaf at the end");
        ExpectAngle(hatch->localEulerAngles().x, c.endHatchX, "hatch at the end");
        EXPECT_EQ(door->thisDoorMode(), c.to);
    }
}

TEST_F(ClassicDoorTest, AnglesGoTheShorterWayAndCompareWithinHalfADegree) {
    // Closed at 350, open at 10: the leaf turns +20 through 0, not -340.
    door->initialDoorLocalRotationY = 350;
    door->finalDoorLocalRotationY = 10;
    // The leaf is placed by hand to agree with the new closed angle. Half of the stage then gives
    // 350 + 20 * 8 / 16 = 360, which compares equal to 0.
    leaf->SetLocalEulerAngles({0, 350, 0});
    door->UpdateDoorSystem(DoorType::BackRight, DoorMode::OpenWithoutStairs);
    scene.h.StepFrames(8);
    ExpectAngle(leaf->localEulerAngles().y, 0, "half-way");
    scene.h.StepFrames(8);
    ExpectAngle(leaf->localEulerAngles().y, 10, "open");

    // 359.8 already counts as the open angle 0.2: nothing moves and the pose is set at once.
    Place(DoorMode::Closed);
    door->finalDoorLocalRotationY = 0.2f;
    leaf->SetLocalEulerAngles({0, 359.8f, 0});
    // The sequence time is back at 1 s, so staying idle comes from the 0.4 degree gap being within
    // tolerance and not from an instant move.
    door->UpdateDoorSystem(DoorType::BackRight, DoorMode::OpenWithoutStairs);
    EXPECT_FALSE(door->executing());
    ExpectAngle(leaf->localEulerAngles().y, 0.2f, "snapped to the open angle");
}

TEST(DoorAnglesTest, DeltaIsTheShortestSignedTurn) {
    struct Case {
        float a, b, delta;
    };
    // Results lie above -180 and up to 180 inclusive: a half turn stays +180, while 181 becomes
    // -179. Whole turns drop out, so 540 gives 180 and 720 gives 0.
    const std::vector<Case> cases = {
        {350, 10, 20}, {10, 350, -20}, {359.8f, 0.2f, 0.4f}, {0, 180, 180}, {0, 181, -179},
        {0, 540, 180}, {90, -270, 0},  {-30, 30, 60},        {720, 0, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(DoorAngles::Delta(c.a, c.b), c.delta, 1e-3f) << c.a << " -> " << c.b;
    // The result is not wrapped: 350 + 20 * 0.5 is 360, not 0.
    EXPECT_NEAR(DoorAngles::Interpolate(350, 10, 0.5f), 360, 1e-3f);
}

TEST_F(ClassicDoorTest, SwingDoorWithoutCarriageManagerHearsNoPush) {
    auto* lone = scene.carriage->AddComponent<ClassicDoorSystem>();
    // The same group as the fixture's door, so the two differ in having a manager and the save
    // below is meant for both.
    lone->thisDoorType = DoorType::BackRight;
    lone->mainDoor = Ref<Transform>(scene.Part("LoneLeaf"));
    lone->finalDoorLocalRotationY = 90;
    scene.h.Step();
    scene.data->backRight = DoorMode::OpenWithoutStairs;
    scene.data->ForceUpdateCarriage();
    EXPECT_FALSE(lone->executing());
    // The angle is checked too, since a door that jumped straight to its pose would also report
    // that it is not executing.
    ExpectAngle(lone->mainDoor->localEulerAngles().y, 0, "lone leaf");
    // The fixture's door does move, which proves that the save was sent.
    EXPECT_TRUE(door->executing());
}

}  // namespace
