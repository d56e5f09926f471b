#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/subway/SubwayCentralDoorController.h"
#include "game/subway/SubwayDoorController.h"
#include "support/Harness.h"

using namespace engine;
using namespace SubwayMode;

namespace {

// Two carriages under one central controller; each leaf starts at x 0 and slides 1 unit in
// 1 second (50 frames of 0.02 s).
struct SubwayDoorsTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    AudioClip clip{"doors", 10};
    SubwayCentralDoorController* central = nullptr;
    AudioSource* sound = nullptr;
    std::vector<SubwayDoorController*> cars;

    void SetUp() override {
        auto* root = GameObject::Create("Train");
        central = root->AddComponent<SubwayCentralDoorController>();
        sound = root->AddComponent<AudioSource>();
        sound->playOnAwake = false;
        sound->SetClip(&clip);
        central->doorsAudio = sound;
        for (int i = 0; i < 2; ++i) cars.push_back(Car(root->transform(), 1.0f));
        h.Step();
    }
    static SubwayDoorController* Car(Transform* root, float seconds) {
        auto* car = GameObject::Create("Car", root);
        auto* d = car->AddComponent<SubwayDoorController>();
        d->openDistance = 1;
        d->openTimeSeconds = seconds;
        d->leftFrontDoor = GameObject::Create("LF", car->transform());
        d->leftBackDoor = GameObject::Create("LB", car->transform());
        d->rightFrontDoor = GameObject::Create("RF", car->transform());
        d->rightBackDoor = GameObject::Create("RB", car->transform());
        return d;
    }
    static float X(const Ref<GameObject>& leaf) { return leaf->transform()->localPosition().x; }
};

TEST_F(SubwayDoorsTest, LeavesPartSmoothlyAndArriveExactly) {
    EXPECT_EQ(central->listenerCount(), 2u);
    central->SwitchLeftDoors();  // the first frame of the slide runs in the press
    EXPECT_TRUE(sound->isPlaying());
    h.StepFrames(11);  // 12 frames: t = 0.24
    h.Step();          // t = 0.26
    // Between t 0.24 and 0.26 the covered share passes 0.15625 (t = 0.25).
    EXPECT_GT(X(cars[0]->leftFrontDoor), 0.1440f);
    EXPECT_LT(X(cars[0]->leftFrontDoor), 0.1696f);
    h.StepFrames(12);  // t = 0.5: exactly half
    EXPECT_NEAR(X(cars[0]->leftFrontDoor), 0.5f, 1e-5f);
    EXPECT_NEAR(X(cars[1]->leftBackDoor), -0.5f, 1e-5f);
    EXPECT_TRUE(cars[0]->isLeftDoorProcessing());
    h.StepFrames(28);
    EXPECT_FLOAT_EQ(X(cars[0]->leftFrontDoor), 1.0f);
    EXPECT_FLOAT_EQ(X(cars[0]->leftBackDoor), -1.0f);
    EXPECT_TRUE(cars[0]->isLeftOpen());
    EXPECT_FALSE(cars[0]->isLeftDoorProcessing());
    EXPECT_EQ(X(cars[0]->rightFrontDoor), 0);
}

TEST_F(SubwayDoorsTest, PressesDuringASlideFlipOnlyTheTrainWideFlag) {
    central->SwitchLeftDoors();
    h.StepFrames(10);
    sound->Stop();
    central->SwitchLeftDoors();  // while sliding: the flag says closed, the leaves go on opening
    EXPECT_FALSE(sound->isPlaying());  // the carriages' own state is still closed: no new sound
    h.StepSeconds(1.2f);
    EXPECT_TRUE(cars[0]->isLeftOpen());
    EXPECT_FALSE(central->leftDoorsOpened);
    central->SwitchLeftDoors();  // third press: flag and carriages agree, nothing moves or sounds
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(cars[0]->isLeftDoorProcessing());
    central->SwitchLeftDoors();  // fourth press closes them
    EXPECT_TRUE(cars[0]->isLeftDoorProcessing());
    h.StepSeconds(1.2f);
    EXPECT_FALSE(cars[1]->isLeftOpen());
    EXPECT_FLOAT_EQ(X(cars[1]->leftFrontDoor), 0.0f);
}

TEST_F(SubwayDoorsTest, BothSidesSlideAtOnceAndAZeroSlideTimeSwitchesAtOnce) {
    central->SwitchLeftDoors();
    h.StepFrames(5);
    sound->Stop();
    central->SwitchRightDoors();
    EXPECT_TRUE(sound->isPlaying());  // the other side starts: the sound plays again
    EXPECT_TRUE(cars[0]->isRightDoorProcessing());
    EXPECT_TRUE(cars[0]->isLeftDoorProcessing());

    auto* quick = Car(central->transform(), 0);
    h.Step();
    quick->OnUpdateDoorsStatus(true, false);
    EXPECT_TRUE(quick->isLeftOpen());
    EXPECT_EQ(X(quick->leftFrontDoor), 0);  // no slide at all
}

TEST_F(SubwayDoorsTest, RegistrationIgnoresEmptyAndRepeatedListenersAndDestroyedCarsLeave) {
    central->RegisterDoor(nullptr);
    central->RegisterDoor(cars[0]);
    central->UnregisterDoor(nullptr);
    EXPECT_EQ(central->listenerCount(), 2u);
    Destroy(cars[1]->gameObject());
    h.Step();
    EXPECT_EQ(central->listenerCount(), 1u);
    central->UpdateAllDoors();  // flags unchanged: nothing differs, no sound
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(SubwayDoorsTest, UpdateAllDoorsPushesTheFlagsAndSoundsWhenAnyCarriageDiffers) {
    cars[0]->OnUpdateDoorsStatus(false, true);  // one carriage already has its right side going
    h.StepSeconds(1.2f);
    sound->Stop();
    central->rightDoorsOpened = true;
    central->UpdateAllDoors();
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FALSE(cars[0]->isRightDoorProcessing());  // it agrees already: left alone
    EXPECT_TRUE(cars[1]->isRightDoorProcessing());
    h.StepSeconds(1.2f);
    EXPECT_TRUE(cars[1]->isRightOpen());
    sound->Stop();
    central->UpdateAllDoors();  // now every carriage agrees: no sound
    EXPECT_FALSE(sound->isPlaying());
}

}  // namespace
