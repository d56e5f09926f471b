/*
 * Runs one set of request rules against three door animators, so that they can be swapped without
 * the carriage noticing. Small adapter structs build each door and translate its openness, busy
 * state and mode into common calls; the typed fixture then repeats each test per adapter. Requests
 * arrive either through the shared door data, which pushes its state to the carriage, or directly
 * through UpdateDoorSystem. The rules cover requests made while moving, repeated requests, zero
 * sequence time and deactivation.
 */
#include <gtest/gtest.h>

#include "DoorTestScene.h"
#include "game/train/doors/animators/ClassicDoorSystem.h"
#include "game/train/doors/animators/PlugDoorSystem.h"
#include "game/train/doors/animators/RicDoorSystem.h"

using namespace engine;
using DoorMode = CentralCarriageManager::DoorMode;
using DoorType = CentralCarriageManager::DoorType;

namespace {

// Each animator as a front-left door of one second whose openness reads 0 closed and 1 open.
struct ClassicKind {
    using Door = ClassicDoorSystem;
    static Door* Make(doortest::DoorScene& s) {
        auto* d = s.carriage->AddComponent<Door>();
        d->mainDoor = Ref<Transform>(s.Part("Leaf"));
        d->finalDoorLocalRotationY = 90;
        return d;
    }
    // Taken as a signed shortest turn from 0, so 90 degrees reads as 1 and an angle just below 360
    // reads as slightly negative instead of nearly 4.
    static float Openness(Door* d) { return DoorAngles::Delta(0, d->mainDoor->localEulerAngles().y) / 90.0f; }
    // 27 of 90 degrees is an openness of 0.3, the same value the sliding doors get from their
    // nudge.
    static void Nudge(Door* d) { DoorAngles::SetLocalY(*d->mainDoor, 27); }
    static bool Busy(Door* d) { return d->executing(); }
    static DoorMode Mode(Door* d) { return d->thisDoorMode(); }
};
// The leaf starts at the origin and slides by `moveDist` = 1, so its local z is the openness
// directly. The 0.1 side move does not enter into it.
struct PlugKind {
    using Door = PlugDoorSystem;
    static Door* Make(doortest::DoorScene& s) {
        auto* d = s.carriage->AddComponent<Door>();
        d->door = Ref<Transform>(s.Part("Leaf"));
        d->sideMoveDist = 0.1f;
        d->moveDist = 1;
        return d;
    }
    static float Openness(Door* d) { return d->door->localPosition().z; }
    static void Nudge(Door* d) { d->door->SetLocalPosition({0, 0, 0.3f}); }
    static bool Busy(Door* d) { return d->executing(); }
    static DoorMode Mode(Door* d) { return d->thisDoorMode(); }
};
struct RicKind {
    using Door = RicDoorSystem;
    static Door* Make(doortest::DoorScene& s) {
        auto* d = s.carriage->AddComponent<Door>();
        d->door = Ref<Transform>(s.Part("Leaf"));
        d->sideMoveDist = 0.1f;
        d->moveDist = 1;
        return d;
    }
    static float Openness(Door* d) { return d->door->localPosition().z; }
    static void Nudge(Door* d) { d->door->SetLocalPosition({0, 0, 0.3f}); }
    // This animator names its state differently, `running` and `currentMode`, which is why the
    // tests go through Busy and Mode.
    static bool Busy(Door* d) { return d->running(); }
    static DoorMode Mode(Door* d) { return d->currentMode(); }
};

// Kind::Make fills in only what differs between animators; the group, the time and the manager are
// set here alike for each.
template <class Kind>
struct DoorProtocolTest : ::testing::Test {
    doortest::DoorScene scene;
    typename Kind::Door* door = MakeDoor();

    typename Kind::Door* MakeDoor() {
        auto* d = Kind::Make(scene);
        d->thisDoorType = DoorType::FrontLeft;
        d->timeToExecuteSeconds = 1.0f;
        d->ccm = Ref<CentralCarriageManager>(scene.ccm);
        return d;
    }
    void SetUp() override { scene.h.Step(); }
    // Writing the field alone moves nothing. ForceUpdateCarriage pushes the held state, and the
    // door reacts to that push.
    void Save(DoorMode frontLeft) {
        scene.data->frontLeft = frontLeft;
        scene.data->ForceUpdateCarriage();
    }
    void RunToIdle() {
        // The wait is bounded, so a door that never goes idle fails instead of hanging. A failed
        // ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(scene.h.StepUntil([&] { return !Kind::Busy(door); }, 200));
    }
};

using Kinds = ::testing::Types<ClassicKind, PlugKind, RicKind>;
TYPED_TEST_SUITE(DoorProtocolTest, Kinds);

// The fixture is a template, so its members are reached through `this->`; without it the compiler
// would not look them up in the dependent base.
TYPED_TEST(DoorProtocolTest, SaveWhileMovingIsLostUntilTheNextSave) {
    using K = TypeParam;
    // Other groups are not this door's business.
    this->scene.data->backLeft = DoorMode::OpenWithStairs;
    this->scene.data->frontRight = DoorMode::OpenWithStairs;
    this->scene.data->ForceUpdateCarriage();
    EXPECT_FALSE(K::Busy(this->door));

    this->Save(DoorMode::OpenWithoutStairs);
    EXPECT_TRUE(K::Busy(this->door));
    this->RunToIdle();

    // A second choice saved while the door closes is dropped, not queued.
    this->Save(DoorMode::Closed);
    EXPECT_TRUE(K::Busy(this->door));
    // Three frames in, the door is still closing: even the shortest sequence here, a classic leaf
    // alone, takes 16 frames.
    this->scene.h.StepFrames(3);
    this->Save(DoorMode::OpenWithStairs);
    this->RunToIdle();
    // Forty frames outlast a full 32-frame sequence, so a queued request would have shown itself
    // by now.
    this->scene.h.StepFrames(40);
    EXPECT_NEAR(K::Openness(this->door), 0, 1e-4f);
    EXPECT_EQ(K::Mode(this->door), DoorMode::Closed);
    // The data now holds a mode the door never took up; the two stay apart until another push.
    EXPECT_EQ(this->scene.data->frontLeft, DoorMode::OpenWithStairs);

    // The next save pushes the held state again and the door follows it.
    this->scene.data->ForceUpdateCarriage();
    EXPECT_TRUE(K::Busy(this->door));
    this->RunToIdle();
    EXPECT_NEAR(K::Openness(this->door), 1, 1e-4f);
    EXPECT_EQ(K::Mode(this->door), DoorMode::OpenWithStairs);
}

TYPED_TEST(DoorProtocolTest, RequestForTheModeHeldDoesNothingEvenWhenPartsMoved) {
    using K = TypeParam;
    this->door->UpdateDoorSystem(DoorType::FrontLeft, DoorMode::OpenWithoutStairs);
    this->RunToIdle();
    K::Nudge(this->door);
    // The mode is compared, not the pose, so a part moved by hand stays at 0.3 and is not pulled
    // back to 1.
    this->door->UpdateDoorSystem(DoorType::FrontLeft, DoorMode::OpenWithoutStairs);
    EXPECT_FALSE(K::Busy(this->door));
    this->scene.h.StepFrames(40);
    EXPECT_NEAR(K::Openness(this->door), 0.3f, 1e-4f);
}

TYPED_TEST(DoorProtocolTest, NoSequenceTimeAppliesThePoseWithinTheRequest) {
    using K = TypeParam;
    this->door->timeToExecuteSeconds = 0;
    this->door->UpdateDoorSystem(DoorType::FrontLeft, DoorMode::OpenWithStairs);
    EXPECT_FALSE(K::Busy(this->door));
    // No frame is stepped between the request and this check, so the pose must be set inside the
    // call.
    EXPECT_NEAR(K::Openness(this->door), 1, 1e-4f);
    this->door->UpdateDoorSystem(DoorType::FrontLeft, DoorMode::Closed);
    EXPECT_NEAR(K::Openness(this->door), 0, 1e-4f);
}

TYPED_TEST(DoorProtocolTest, DoorDeactivatedMidwaySettlesAndHearsLaterRequests) {
    using K = TypeParam;
    this->Save(DoorMode::OpenWithStairs);
    this->scene.h.StepFrames(5);
    // The door is cut off 5 frames into its 1 s sequence. It must jump to the end pose, because a
    // door left half-way and busy would ignore later requests.
    this->scene.carriage->SetActive(false);
    EXPECT_FALSE(K::Busy(this->door));
    EXPECT_NEAR(K::Openness(this->door), 1, 1e-4f);
    this->scene.carriage->SetActive(true);
    this->Save(DoorMode::Closed);
    EXPECT_TRUE(K::Busy(this->door));
    this->RunToIdle();
    EXPECT_NEAR(K::Openness(this->door), 0, 1e-4f);
}

}  // namespace
