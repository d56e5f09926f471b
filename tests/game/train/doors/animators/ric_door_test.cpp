#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DoorTestScene.h"
#include "game/train/doors/animators/RicDoorSystem.h"

using namespace engine;
using doortest::ExpectAngle;
using DoorMode = CentralCarriageManager::DoorMode;
using DoorType = CentralCarriageManager::DoorType;

namespace {

// Whole time 1.5 s: each stage's third is 0.5 s, 16 frames; a stage writes its first frame's
// worth at once, so its half-way pose shows 7 frames after it began.
struct RicDoorTest : ::testing::Test {
    doortest::DoorScene scene;
    Transform* leaf = scene.Part("Leaf");
    Transform* board = scene.Part("Board");
    Transform* stairs = scene.Part("Stairs");
    Transform* hatch = scene.Part("Hatch");
    RicDoorSystem* door = MakeDoor();

    RicDoorSystem* MakeDoor() {
        leaf->SetLocalPosition({1, 0, 2});
        board->SetLocalPosition({0.5f, -1, 0});
        auto* d = scene.carriage->AddComponent<RicDoorSystem>();
        d->thisDoorType = DoorType::BackLeft;
        d->timeToExecuteSeconds = 1.5f;
        d->door = Ref<Transform>(leaf);
        d->sideMoveDist = 0.25f;
        d->moveDist = 1.0f;
        d->slideStair = Ref<Transform>(board);
        d->stairSideMoveDist = 0.5f;
        d->rotateStairs = Ref<Transform>(stairs);
        d->initialStairsLocalRotationZ = 0;
        d->finalStairsLocalRotationZ = 90;
        d->hatch = Ref<Transform>(hatch);
        d->initialHatchLocalRotationX = 0;
        d->finalHatchLocalRotationX = 60;
        d->ccm = Ref<CentralCarriageManager>(scene.ccm);
        return d;
    }
    void SetUp() override { scene.h.Step(); }
    void Place(DoorMode mode) {
        door->timeToExecuteSeconds = 0;
        door->UpdateDoorSystem(door->thisDoorType, mode);
        door->timeToExecuteSeconds = 1.5f;
    }
    // Runs the requested sequence and checks the pose on the given frames; the last sample is
    // the frame the door goes idle.
    struct Sample {
        int frame;
        float x, z, boardX, stairsZ, hatchX;
    };
    void Run(DoorMode to, const std::vector<Sample>& samples) {
        door->UpdateDoorSystem(DoorType::BackLeft, to);
        size_t next = 0;
        const int doneFrame = samples.back().frame;
        for (int frame = 1; frame <= doneFrame; ++frame) {
            scene.h.Step();
            EXPECT_EQ(door->running(), frame < doneFrame) << "frame " << frame;
            if (samples[next].frame != frame) continue;
            const Sample& s = samples[next++];
            const std::string at = " at frame " + std::to_string(frame);
            EXPECT_NEAR(leaf->localPosition().x, s.x, 1e-4f) << "leaf x" << at;
            EXPECT_NEAR(leaf->localPosition().z, s.z, 1e-4f) << "leaf z" << at;
            EXPECT_NEAR(board->localPosition().x, s.boardX, 1e-4f) << "board" << at;
            EXPECT_NEAR(board->localPosition().y, -1, 1e-6f) << "board y" << at;
            ExpectAngle(stairs->localEulerAngles().z, s.stairsZ, "stairs" + at);
            ExpectAngle(hatch->localEulerAngles().x, s.hatchX, "hatch" + at);
        }
        EXPECT_EQ(door->currentMode(), to);
    }
};

TEST_F(RicDoorTest, ClosedToOpenWithStairsRunsThreeThirds) {
    Run(DoorMode::OpenWithStairs, {{7, 1.125f, 2, 0.5f, 0, 0},
                                   {16, 1.25f, 2.0625f, 0.5f, 0, 0},
                                   {23, 1.25f, 2.5f, 0.5f, 0, 0},
                                   {39, 1.25f, 3, 0.75f, 45, 30},
                                   {48, 1.25f, 3, 1.0f, 90, 60}});
}

TEST_F(RicDoorTest, OpenWithStairsToWithoutFoldsForAThirdAndTheDoorStagesTakeNoTime) {
    Place(DoorMode::OpenWithStairs);
    Run(DoorMode::OpenWithoutStairs, {{7, 1.25f, 3, 0.75f, 45, 30}, {16, 1.25f, 3, 0.5f, 0, 0}});
}

TEST_F(RicDoorTest, OpenWithStairsToClosedFoldsThenSlidesBackThenMovesIn) {
    Place(DoorMode::OpenWithStairs);
    Run(DoorMode::Closed, {{7, 1.25f, 3, 0.75f, 45, 30},
                           {23, 1.25f, 2.5f, 0.5f, 0, 0},
                           {39, 1.125f, 2, 0.5f, 0, 0},
                           {48, 1, 2, 0.5f, 0, 0}});
}

TEST_F(RicDoorTest, StagesScaleWithTheTravelLeft) {
    // Half of the outward travel is left: that stage takes 8 frames, the slide its full 16.
    leaf->SetLocalPosition({1.125f, 0, 2});
    // With the stair board and stairs in place the stairs stage takes no time, and a hatch out of
    // place stays there.
    DoorAngles::SetLocalX(*hatch, 30);
    Run(DoorMode::OpenWithoutStairs,
        {{3, 1.1875f, 2, 0.5f, 0, 30}, {15, 1.25f, 2.5f, 0.5f, 0, 30}, {24, 1.25f, 3, 0.5f, 0, 30}});
}

TEST_F(RicDoorTest, PartsMissingAreSkippedAndANoOpSequenceLeavesTheDoorIdle) {
    // No leaf, no board: the door stages do nothing, the stairs stage moves the stairs alone.
    door->door = Ref<Transform>();
    door->slideStair = Ref<Transform>();
    Run(DoorMode::OpenWithStairs, {{7, 1, 2, 0.5f, 45, 30}, {16, 1, 2, 0.5f, 90, 60}});
    // With nothing left to move the sequence ends inside the request; the door must not read as
    // busy afterwards.
    door->rotateStairs = Ref<Transform>();
    door->UpdateDoorSystem(DoorType::BackLeft, DoorMode::OpenWithoutStairs);
    EXPECT_FALSE(door->running());
    door->rotateStairs = Ref<Transform>(stairs);
    door->UpdateDoorSystem(DoorType::BackLeft, DoorMode::Closed);
    EXPECT_TRUE(door->running());
}

}  // namespace
