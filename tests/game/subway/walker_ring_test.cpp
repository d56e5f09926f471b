/*
 * Checks the walking player around the subway train: boarding and changing carriages, jumping,
 * ground detection, turning by touch, and the ring of cameras that includes the walker's own view.
 * The fixture lays out a floor, two overlapping carriage volumes and a physical walker, and the
 * tests move the walker by setting its position and stepping the harness so that physics notices.
 * Being aboard shows in three things that have to agree: the InTrain flag, the parent transform
 * and the body's interpolation. The camera ring in turn depends on whether the walker is aboard
 * and whether the train moves.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/subway/RailroadEngine/CarriagePathController.h"
#include "game/subway/SubwayCameraSwitcher.h"
#include "game/subway/SubwayPhysicalFpc.h"
#include "game/subway/SubwayTrainController.h"
#include "support/Harness.h"
#include "support/UiDriver.h"

using namespace engine;
using RailroadEngine::Scripts::CarriagePathController;
using namespace SubwayMode;

namespace {

// A floor with its top at y 0.5 and two carriage volumes side by side along z: A over
// z -10..0.5 and B over z -0.5..10, so around z 0 the walker stands in both.
struct SubwayWalkerTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    SubwayPhysicalFpc* walker = nullptr;
    Rigidbody* body = nullptr;
    CarriagePathController* carA = nullptr;
    CarriagePathController* carB = nullptr;

    void SetUp() override {
        auto* floor = GameObject::Create("Floor");
        floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        carA = Carriage("A", -4.75f);
        carB = Carriage("B", 4.75f);
        auto* go = GameObject::Create("Walker");
        // At x 20 the walker is clear of both carriages, which reach only to x 1.5. Its capsule is
        // 1.8 high, so its lower end sits at 1.45 - 0.9 = 0.55, just above the floor top at 0.5.
        go->transform()->SetPosition({20, 1.45f, 0});
        body = go->AddComponent<Rigidbody>();
        body->SetMass(70);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        GameObject::Create("Head", go->transform())->AddComponent<Camera>();
        // Added last, so the body, the capsule and the head with its camera already exist when the
        // walker component is created.
        walker = go->AddComponent<SubwayPhysicalFpc>();
    }
    static CarriagePathController* Carriage(const char* name, float z) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 1.5f, z});
        auto* volume = go->AddComponent<BoxCollider>();
        // As triggers the volumes report entry and exit without pushing the walker out, so it can
        // stand inside one or both.
        volume->SetIsTrigger(true);
        volume->SetSize({3, 2, 10.5f});
        return go->AddComponent<CarriagePathController>();
    }
    // Moves the walker in world space, even while it is parented to a carriage, and then steps
    // once so that the trigger entries and exits are delivered before the caller checks anything.
    void Put(float x, float z) {
        walker->transform()->SetPosition({x, 1.45f, z});
        h.Step();
    }
};

TEST_F(SubwayWalkerTest, WalkingIntoTheNextCarriageKeepsTheWalkerAboard) {
    h.StepFrames(3);
    ASSERT_FALSE(walker->InTrain());
    // The fixture never sets this, so the walker itself must have frozen the body's rotation;
    // otherwise the capsule could topple over.
    ASSERT_TRUE(body->freezeRotation());
    Put(0, -5);
    ASSERT_TRUE(walker->InTrain());
    EXPECT_EQ(walker->transform()->parent(), carA->transform());
    EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::None);
    Put(0, 0);  // in both volumes: the entry into B comes before the exit from A
    // The exit from A arrives while the walker already belongs to B. It must not clear the flag or
    // the parent, as an exit handler that ignored which carriage was left would do.
    Put(0, 5);
    EXPECT_TRUE(walker->InTrain());
    EXPECT_EQ(walker->transform()->parent(), carB->transform());
    Put(0, 2);   // back into the overlap and out into A again
    Put(0, -5);
    EXPECT_TRUE(walker->InTrain());
    EXPECT_EQ(walker->transform()->parent(), carA->transform());
    // This leaves the last volume, so the parent is dropped and interpolation comes back on.
    Put(20, -5);
    EXPECT_FALSE(walker->InTrain());
    EXPECT_EQ(walker->transform()->parent(), nullptr);
    EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::Interpolate);
}

TEST_F(SubwayWalkerTest, JumpsOnlyFromTheGround) {
    // The capsule starts 0.05 above the floor and needs about 0.1 s to fall that far; ten frames
    // let it land and settle before the jump.
    h.StepFrames(10);
    ASSERT_TRUE(walker->isGrounded());
    walker->StartJump();
    h.Step();
    EXPECT_NEAR(body->velocity().y, 4.85f, 0.25f);  // sqrt(2 * 9.81 * 1.2), less one step of gravity
    h.StepFrames(5);
    ASSERT_FALSE(walker->isGrounded());
    // By now gravity has brought the climb well below the take-off speed, so a second jump would
    // raise the value; a lower one after the next step proves that only gravity acted.
    const float rising = body->velocity().y;
    walker->StartJump();  // in the air: dropped, not kept for the landing
    h.Step();
    EXPECT_LT(body->velocity().y, rising);
    // A jump at 4.85 lasts about 2 * 4.85 / 9.81 = 1 s, so two seconds bring the walker back to
    // the floor.
    h.StepSeconds(2);
    ASSERT_TRUE(walker->isGrounded());
    EXPECT_NEAR(body->velocity().y, 0, 0.2f);
}

TEST_F(SubwayWalkerTest, CameraRingSkipsTheWalkersViewOnAMovingTrain) {
    auto* root = GameObject::Create("Train");
    auto* train = root->AddComponent<SubwayTrainController>();
    train->headCar = carA;
    train->SetEnabled(false);  // the test sets the speed
    auto* ring = root->AddComponent<SubwayCameraSwitcher>();
    auto* cab = GameObject::Create("Cab");
    auto* view = walker->transform()->Find("Head")->gameObject();
    ring->cameras = {cab, view};
    // Index 1 is the walker's own view in the list above; the ring has to know it in order to pass
    // over it while the train moves.
    ring->physicalFpcIndex = 1;
    ring->subwayPhysicalFpc = walker;
    auto* click = root->AddComponent<AudioSource>();
    click->playOnAwake = false;
    ring->buttonSwitchSound = click;
    // The first step makes camera 0 the active one and switches the other off, although both
    // objects were created active.
    h.Step();
    EXPECT_TRUE(cab->activeSelf());
    EXPECT_FALSE(view->activeSelf());

    Put(0, -5);  // aboard, standing: the walker's view may be chosen
    ring->SwitchCamera();
    EXPECT_EQ(ring->camIndex(), 1);
    EXPECT_TRUE(view->activeSelf());
    ring->ForceCheckFpcSelection();  // the engine pedal leaves it even at a standstill
    EXPECT_EQ(ring->camIndex(), 0);
    // The controller is disabled, so this value stands and the walker in carriage A now counts as
    // riding a moving train.
    carA->speed = 5;
    ring->SwitchCamera();  // 1 is skipped and the ring wraps to 0
    EXPECT_EQ(ring->camIndex(), 0);
    EXPECT_TRUE(cab->activeSelf());

    auto* spawn = GameObject::Create("Spawn");
    spawn->transform()->SetPosition({30, 5, 30});
    ring->RespawnFpc(spawn->transform());  // aboard: stays
    EXPECT_NEAR(walker->transform()->position().z, -5, 0.1f);
    Put(20, 0);
    // Once off the train the same call does move the walker. No step follows before the check, so
    // gravity has not yet changed the position and it can be compared exactly.
    ring->RespawnFpc(spawn->transform());
    EXPECT_EQ(walker->transform()->position(), Vector3(30, 5, 30));
}

// In 20 steps of 0.02 s at 80 a second the body drops about 33 from a height of 300, so the floor
// stays far out of reach and any report of ground would be false.
TEST_F(SubwayWalkerTest, AFastFallIsNeverGround) {
    body->SetPosition({20, 300, 0});
    h.Step();
    body->SetVelocity({0, -80, 0});
    for (int i = 0; i < 20; ++i) {
        h.Step();
        ASSERT_FALSE(walker->isGrounded()) << "frame " << i;
    }
}

TEST_F(SubwayWalkerTest, AFingerOnTheZoneTurnsTheWalkerAndThePitchStopsAt75) {
    test::UiDriver ui{h};
    Canvas* canvas = test::UiDriver::MakeCanvas();
    // The zone is given to the walker after its creation, as is the pivot below; the drags at x
    // 900 to 960 fall on it.
    walker->touchZone = test::UiDriver::MakeImage("Zone", canvas->transform(), {320, 0}, {640, 720})->rectTransform();
    walker->cameraPivot = walker->transform()->Find("Head");
    h.StepFrames(3);
    const float yaw = walker->localRotY();
    ui.Drag({900, 300}, {960, 300}, 10, 1);  // 6 pixels a frame to the right
    EXPECT_GT(walker->localRotY(), yaw + 1);
    h.StepFrames(2);  // the body takes the yaw at its next physics step
    EXPECT_NEAR(walker->transform()->eulerAngles().y, walker->localRotY(), 0.01f);
    // 600 pixels in 20 frames push the pitch far beyond its range. Looking up is negative, so it
    // stops at -75, which the pivot's Euler angle reports as 285.
    ui.Drag({900, 100}, {900, 700}, 20, 1);  // far up: the view pitches up to the limit
    EXPECT_FLOAT_EQ(walker->rotX(), -75);
    EXPECT_NEAR(walker->cameraPivot->localEulerAngles().x, 360 - 75, 0.01f);

    Put(0, -5);  // aboard: the yaw turns the walker inside its carriage
    // Turning the carriage by 30 degrees separates the walker's local yaw from its world yaw, so
    // the check below passes only if the drag is applied relative to the carriage.
    carA->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    const float before = walker->localRotY();
    ui.Drag({900, 300}, {960, 300}, 10, 1);
    EXPECT_GT(walker->localRotY(), before + 1);
    EXPECT_NEAR(walker->transform()->localEulerAngles().y, walker->localRotY(), 0.01f);
    // localRotY still holds the dragged yaw, so if the walker applied it without a finger down,
    // the angle would jump away from 0.
    walker->transform()->SetLocalRotation(Quaternion::identity());
    h.Step();  // no finger on the screen: nothing is applied
    EXPECT_NEAR(walker->transform()->localEulerAngles().y, 0, 0.01f);
}

TEST_F(SubwayWalkerTest, GroundSteeperThan50DegreesIsNotGroundAndTheWalkerSlidesDown) {
    auto* slope = GameObject::Create("Slope");
    slope->transform()->SetPosition({50, 5, 0});
    // Tilting the box by 60 degrees tilts its surface normal by as much, 10 degrees past the
    // limit. The walker still reports that normal although it does not count as grounded.
    slope->transform()->SetRotation(Quaternion::Euler(0, 0, 60));
    slope->AddComponent<BoxCollider>()->SetSize({20, 0.5f, 20});
    walker->transform()->SetPosition({50, 6.1f, 0});
    h.StepFrames(3);
    EXPECT_FALSE(walker->isGrounded());
    EXPECT_NEAR(Vector3::Angle(walker->groundNormal(), Vector3::up()), 60, 1);
    // Straight down flattened onto the slope's plane is the line of steepest descent. Measuring
    // the move along it means that a sideways push does not count as sliding.
    const Vector3 downhill = Vector3::ProjectOnPlane(Vector3::down(), walker->groundNormal()).normalized();
    const Vector3 start = walker->transform()->position();
    h.StepFrames(20);
    EXPECT_GT(Vector3::Dot(walker->transform()->position() - start, downhill), 0.05f);
}

// The ring has no cameras, walker or train, and its walker index points at nothing. Every call
// must then do nothing and log no error, including the step to the next camera, which has no entry
// to wrap round to.
TEST(SubwayCameraRing, AnEmptyRingOrAnIndexOutsideItIsHarmless) {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    auto* ring = GameObject::Create("Ring")->AddComponent<SubwayCameraSwitcher>();
    ring->physicalFpcIndex = 7;
    h.Step();
    ring->SwitchCamera();
    ring->ForceCheckFpcSelection();
    ring->SwitchCameraIndex();
    EXPECT_EQ(ring->GetActiveCameraTransform(), nullptr);
    EXPECT_FALSE(ring->IsFpsInsideAndTrainIsMoving());
    ring->RespawnFpc(nullptr);
    EXPECT_EQ(h.ErrorCount(), 0u);
}

}  // namespace
