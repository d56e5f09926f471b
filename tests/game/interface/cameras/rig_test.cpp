/*
 * Builds the real camera rig on a HUD canvas and plays it by taps, drags and a held joystick. The
 * fixture's set-up also runs the first step, so its tests begin with the outside view alone. From
 * there they follow the cycle button, the look zone and step buttons of the outside view, and the
 * walker's own controls. The last test boots the packaged content instead of using a hand-made
 * train, and walks into the train and out on the far side.
 */
#include <gtest/gtest.h>

#include "content/ContentBoot.h"
#include "content/scenes/parts/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/data/Catalogue.h"
#include "game/data/SO/TrainsDB.h"
#include "game/interface/cameras/CameraMoveOnSwipeController.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/interface/walker/DefaultFpc.h"
#include "game/train/DefaultTrainController.h"
#include "support/UiDriver.h"

using namespace engine;
using test::UiDriver;
namespace rig = content::camera_rig;

namespace {

// The free-drive camera set as the scene builder makes it, under a started train controller
// whose train seats the driver at (1.5, 3.2), played only through the screen.
struct CameraRigTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    UiDriver ui{h};
    SO::TrainData train;
    SO::TrainsDB trains;
    // Kept as a game object because the rig is built under it and a boarded walker becomes its
    // child.
    GameObject* controllerObject = nullptr;
    DefaultCamerasManager* set = nullptr;

    void SetUp() override {
        train.name = "test";
        train.CabinPosX = 1.5f;
        train.CabinPosY = 3.2f;
        trains.AllTrains.push_back(&train);
        controllerObject = GameObject::Create("TrainController");
        auto* controller = controllerObject->AddComponent<DefaultTrainController>();
        controller->trainData = &trains;
        controller->gameStarted = true;
        Canvas* hud = UiDriver::MakeCanvas("Interface");
        set = content::BuildCameraRig(controllerObject, hud);
        h.Step();
    }
    GameObject* Named(const char* name) const { return GameObject::Find(name); }
    // The one camera that draws, or null when none or several do.
    static Camera* OnlyCamera() {
        // Counting the cameras that the engine lists catches two views drawing at once, which the
        // active flags of the five objects alone would not show.
        auto all = Camera::allCameras();
        return all.size() == 1 ? all.front() : nullptr;
    }
    void Cycle() { ASSERT_TRUE(ui.Tap(Named(rig::SwitchButton))) << "the cycle button is in front"; }
};

TEST_F(CameraRigTest, TheCycleButtonShowsOneCameraAtATimeAndStaysInFront) {
    ASSERT_NE(OnlyCamera(), nullptr);
    EXPECT_TRUE(OnlyCamera()->transform()->IsChildOf(set->outsideCabin->transform()));
    // Starts with the cab because the outside view is already showing, and ends with the outside
    // view to close the circle.
    const GameObject* order[] = {set->insideCabin.get(), set->leftView.get(), set->rightView.get(), set->noclip.get(),
                                 set->outsideCabin.get()};
    for (const GameObject* want : order) {
        Cycle();
        // The next lines dereference the camera, so the test has to stop here if there is not
        // exactly one.
        ASSERT_NE(OnlyCamera(), nullptr);
        EXPECT_TRUE(OnlyCamera()->transform()->IsChildOf(want->transform())) << want->name();
        EXPECT_EQ(Camera::main(), OnlyCamera());
    }
    Vector3 seat = set->insideCabin->transform()->localPosition();
    EXPECT_FLOAT_EQ(seat.x, 1.5f);
    EXPECT_FLOAT_EQ(seat.y, 3.2f);
}

TEST_F(CameraRigTest, TheOutsideCameraTurnsOnTheLookZoneAndStepsAlongTheTrain) {
    auto* outside = set->outsideCabin->GetComponent<CameraMoveOnSwipeController>();
    float yaw = outside->currentRotationY();
    // Only the direction is checked: a drag of 200 pixels to the right must raise the yaw,
    // whatever the sensitivity.
    ui.Drag({640, 360}, {840, 360}, 4);
    EXPECT_GT(outside->currentRotationY(), yaw);
    // Read after the drag, so that the button steps alone account for the difference.
    float z = outside->transform()->position().z;
    ASSERT_TRUE(ui.Tap(Named(rig::MoveFrontButton)));
    // The front of the train lies towards lower z, hence minus 10. The opposite button must undo
    // the step exactly.
    EXPECT_FLOAT_EQ(outside->transform()->position().z, z - 10);
    ASSERT_TRUE(ui.Tap(Named(rig::MoveBackButton)));
    EXPECT_FLOAT_EQ(outside->transform()->position().z, z);
}

TEST_F(CameraRigTest, TheWalkerWalksWithItsJoystickAndClimbsWithItsButtons) {
    // Four presses from the outside view pass the cab, left and right views and stop at the
    // walker.
    for (int i = 0; i < 4; ++i) Cycle();
    ASSERT_TRUE(set->noclip->activeSelf());
    Transform* body = set->noclip->transform();
    Vector3 start = body->position();

    Vector2 ring = ui.ScreenPointOf(Named(rig::JoystickRing));
    ui.Down(ring);
    ui.Move(ring + Vector2(0, 150));
    // The frame of the move and these 49 make 50 frames. At 0.02 s each that is one second, so a
    // speed of 36 covers 36 units.
    h.StepFrames(49);
    ui.Up(ring + Vector2(0, 150));
    EXPECT_NEAR(body->position().z - start.z, 36, 1e-2f) << "one second at full deflection";

    ASSERT_TRUE(ui.Tap(Named(rig::UpButton)));
    // One tap climbs half a unit. The two taps down then take 3.5 to 2.5, which is half a unit
    // below the starting height.
    EXPECT_FLOAT_EQ(body->position().y, 3.5f);
    ASSERT_TRUE(ui.Tap(Named(rig::DownButton)));
    ASSERT_TRUE(ui.Tap(Named(rig::DownButton)));
    EXPECT_FLOAT_EQ(body->position().y, 2.5f);

    // Looking around uses the walker's own zone, on the right half.
    auto* fpc = set->noclip->GetComponent<DefaultFpc>();
    ui.Drag({900, 360}, {1100, 360}, 4);
    EXPECT_GT(fpc->currentRotationY(), 0);
    // The walker is the last view of the cycle, so one press leads back outside.
    Cycle();
    EXPECT_TRUE(set->outsideCabin->activeSelf());
}

}  // namespace

namespace {

// The packaged first train under a started controller: the walker steps sideways into it,
// rides as part of it, and steps out again.
TEST(CameraRigWithCatalogueTrainTest, TheWalkerBoardsTheCatalogueTrainThroughItsVolume) {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    UiDriver ui{h};
    // The content has to be booted before the catalogue is read for the train data below.
    ASSERT_TRUE(content::Boot(h.rt())) << h.LogText();
    auto* controllerObject = GameObject::Create("TrainController");
    auto* controller = controllerObject->AddComponent<DefaultTrainController>();
    controller->trainData = &SO::Catalogue::Current().trains;
    controller->gameStarted = true;
    DefaultCamerasManager* set = content::BuildCameraRig(controllerObject, UiDriver::MakeCanvas("Interface"));
    h.StepFrames(3);
    // The train comes into being during the steps above. Without it there would be no volume to
    // walk into.
    ASSERT_NE(controller->GetTrain(), nullptr) << h.LogText();
    set->SwitchCameraToNoclip();
    h.Step();
    auto* fpc = set->noclip->GetComponent<DefaultFpc>();

    // Full deflection to the right until the walker is inside; then on across and out.
    Vector2 ring = ui.ScreenPointOf(GameObject::Find(rig::JoystickRing));
    ui.Down(ring);
    ui.Move(ring + Vector2(150, 0));
    // Walking stops at the first frame inside, so the checks below see the state just after
    // boarding.
    ASSERT_TRUE(h.StepUntil([&] { return fpc->inTrain; }, 50));
    // As a child of the controller's object the walker is carried along with it.
    EXPECT_EQ(set->noclip->transform()->parent(), controllerObject->transform());
    // Inside, the walker goes at a third of its outdoor speed of 36.
    EXPECT_FLOAT_EQ(fpc->speed, 12);
    EXPECT_TRUE(set->IsPlayerInsideTheTrain());
    // The joystick is still held over, so the walker crosses the train without a new press. The
    // limit is larger than before because the pace inside is slower.
    ASSERT_TRUE(h.StepUntil([&] { return !fpc->inTrain; }, 200));
    ui.Up(ring + Vector2(150, 0));
    // Stepping out has to undo all of the boarding: the parent, the speed and the answer about the
    // player. The height stays at 3 throughout a sideways walk.
    EXPECT_EQ(set->noclip->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(fpc->speed, 36);
    EXPECT_FLOAT_EQ(set->noclip->transform()->position().y, 3);
    EXPECT_FALSE(set->IsPlayerInsideTheTrain());
}

}  // namespace
