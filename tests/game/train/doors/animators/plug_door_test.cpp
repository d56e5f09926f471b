/*
 * Checks the two-part motion of a PlugDoorSystem: the leaf moves out along x, then slides along z
 * while the stairs and hatch turn. A table of cases sets a starting mode at once, requests another
 * and compares positions and angles at chosen frames of 1/32 s. The door can be built with or
 * without stairs, which changes when the hatch moves. The last tests cover a mode value outside
 * the enum's three and a door that has no leaf.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DoorTestScene.h"
#include "game/train/doors/animators/PlugDoorSystem.h"

using namespace engine;
using doortest::ExpectAngle;
using DoorMode = CentralCarriageManager::DoorMode;
using DoorType = CentralCarriageManager::DoorType;

namespace {

struct PlugDoorTest : ::testing::Test {
    doortest::DoorScene scene;
    Transform* leaf = scene.Part("Leaf");
    Transform* stairs = scene.Part("Stairs");
    Transform* hatch = scene.Part("Hatch");
    // Left null because a test must first choose whether the door has stairs; MakeDoor returns the
    // door and the caller stores it.
    PlugDoorSystem* door = nullptr;

    // The leaf closes at (1, 0, 2); out 0.2 along x, a slide of 1 along z.
    PlugDoorSystem* MakeDoor(bool withStairs) {
        if (door) engine::Destroy(door);
        // The door is given distances but no closed position, so the leaf must stand at its closed
        // place before the new door starts.
        leaf->SetLocalPosition({1, 0, 2});
        auto* d = scene.carriage->AddComponent<PlugDoorSystem>();
        d->thisDoorType = DoorType::FrontRight;
        d->timeToExecuteSeconds = 1.0f;
        if (withStairs) d->stairs = Ref<Transform>(stairs);
        d->initialStairsLocalRotationZ = 0;
        d->finalStairsLocalRotationZ = 90;
        d->hatch = Ref<Transform>(hatch);
        d->initialHatchLocalRotationX = 0;
        d->finalHatchLocalRotationX = 60;
        d->door = Ref<Transform>(leaf);
        d->sideMoveDist = 0.2f;
        d->moveDist = 1.0f;
        d->ccm = Ref<CentralCarriageManager>(scene.ccm);
        scene.h.Step();
        return d;
    }
    // With no sequence time the pose is applied inside the call, so the 1 s can be restored
    // straight away.
    void Place(DoorMode mode) {
        door->timeToExecuteSeconds = 0;
        door->UpdateDoorSystem(door->thisDoorType, mode);
        door->timeToExecuteSeconds = 1.0f;
    }
};

// Leaf position along x and z, then the stairs and hatch angles, all at the end of `frame`.
struct Sample {
    int frame;
    float x, z, stairsZ, hatchX;
};
struct SequenceCase {
    const char* name;
    bool withStairs;
    DoorMode from, to;
    std::vector<Sample> samples;  // the last one is the end pose, on the frame the door goes idle
};

TEST_F(PlugDoorTest, SequencesMoveOutThenSlideWithTheStairsTurningOnTheSlide) {
    // Each half is 16 frames. On frame 8 the leaf is at x = 1 + 0.2 * 8 / 16 = 1.1; on frame 24 it
    // is at z = 2 + 8 / 16 = 2.5, with the stairs at 45 and the hatch at 30.
    const std::vector<SequenceCase> cases = {
        {"closed to open with stairs: out, then slide with stairs and hatch",
         true,
         DoorMode::Closed,
         DoorMode::OpenWithStairs,
         {{8, 1.1f, 2, 0, 0}, {16, 1.2f, 2, 0, 0}, {24, 1.2f, 2.5f, 45, 30}, {32, 1.2f, 3, 90, 60}}},
        {"without to with stairs: one stage of the whole time, the leaf stays",
         true,
         DoorMode::OpenWithoutStairs,
         DoorMode::OpenWithStairs,
         {{16, 1.2f, 3, 45, 30}, {32, 1.2f, 3, 90, 60}}},
        {"with stairs to closed: slide back folding, then in",
         true,
         DoorMode::OpenWithStairs,
         DoorMode::Closed,
         {{8, 1.2f, 2.5f, 45, 30}, {16, 1.2f, 2, 0, 0}, {24, 1.1f, 2, 0, 0}, {32, 1, 2, 0, 0}}},
        {"closed to open without stairs: the stairs hold their angle",
         true,
         DoorMode::Closed,
         DoorMode::OpenWithoutStairs,
         {{24, 1.2f, 2.5f, 0, 0}, {32, 1.2f, 3, 0, 0}}},
        {"hatch without stairs: still during the stages, set at the end",
         false,
         DoorMode::Closed,
         DoorMode::OpenWithStairs,
         {{24, 1.2f, 2.5f, 0, 0}, {32, 1.2f, 3, 0, 60}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new door is built only on the first pass and when the need for stairs changes. The
        // case without stairs inherits the stairs and hatch angles of the case before it, which
        // ends with both at 0, so the order of the table matters.
        if (!door || (door->stairs.get() != nullptr) != c.withStairs) {
            door = MakeDoor(c.withStairs);
        }
        Place(DoorMode::Closed);
        Place(c.from);
        door->UpdateDoorSystem(DoorType::FrontRight, c.to);
        size_t next = 0;
        // Each case needs at least one sample, since `back()` on an empty vector is undefined.
        const int doneFrame = c.samples.back().frame;
        for (int frame = 1; frame <= doneFrame; ++frame) {
            scene.h.Step();
            EXPECT_EQ(door->executing(), frame < doneFrame) << "frame " << frame;
            // `next` passes the end only after the sample on `doneFrame`, which is also the last
            // pass of the loop, so no size test is needed.
            if (c.samples[next].frame != frame) continue;
            const Sample& s = c.samples[next++];
            const std::string at = " at frame " + std::to_string(frame);
            EXPECT_NEAR(leaf->localPosition().x, s.x, 1e-4f) << at;
            EXPECT_NEAR(leaf->localPosition().z, s.z, 1e-4f) << at;
            // The leaf must leave y alone in both stages.
            EXPECT_NEAR(leaf->localPosition().y, 0, 1e-6f) << at;
            ExpectAngle(stairs->localEulerAngles().z, s.stairsZ, "stairs" + at);
            ExpectAngle(hatch->localEulerAngles().x, s.hatchX, "hatch" + at);
        }
        EXPECT_EQ(door->thisDoorMode(), c.to);
    }
}

TEST_F(PlugDoorTest, ModeOutsideTheThreeClosesTheDoor) {
    door = MakeDoor(true);
    Place(DoorMode::OpenWithStairs);
    // Starting from fully open makes the closing visible: the leaf has to come back from (1.2, 0,
    // 3) and the stairs from 90.
    Place(static_cast<DoorMode>(7));
    EXPECT_EQ(leaf->localPosition(), Vector3(1, 0, 2));
    ExpectAngle(stairs->localEulerAngles().z, 0, "stairs");
    // The door stores the value it was given, even though it takes the closed pose.
    EXPECT_EQ(static_cast<int>(door->thisDoorMode()), 7);
}

TEST_F(PlugDoorTest, DoorWithoutLeafOrCarriageStaysOutOfTheCarriageList) {
    // This door gets a group and a manager but no leaf, and the fixture's own door is never built
    // here.
    auto* broken = scene.carriage->AddComponent<PlugDoorSystem>();
    broken->thisDoorType = DoorType::FrontRight;
    broken->ccm = Ref<CentralCarriageManager>(scene.ccm);
    scene.h.Step();
    EXPECT_TRUE(scene.h.LogContains(LogLevel::Error, "PlugDoorSystem on 'Carriage' needs its door"));
    scene.data->frontRight = DoorMode::OpenWithStairs;
    scene.data->ForceUpdateCarriage();
    EXPECT_FALSE(broken->executing());
    // The mode is checked as well, because a request carried out at once would also leave
    // `executing` false.
    EXPECT_EQ(broken->thisDoorMode(), DoorMode::Closed);
}

}  // namespace
