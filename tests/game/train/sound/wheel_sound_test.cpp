/*
 * Checks that rolling wheels sound right for their speed, and that a wheel knocks when it enters a
 * rail joint. The first fixture builds a free-drive train with one car and hangs a wheel sound
 * under it; a test sets the train's speed, steps the harness frame by frame and then reads band,
 * clip, volume and fade state. Other tests swap what carries the wheels, since the carrier decides
 * both the speed heard and the volume aimed for. The last fixture works through physics instead:
 * it jumps a kinematic wheel between trigger volumes and watches one knock source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../TrainFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/multiplayer/RoomLinks.h"
#include "game/train/sound/TrainSoundLinks.h"
#include "game/train/sound/WheelSoundManager.h"
#include "game/train/sound/WheelToRailTrigger.h"
#include "support/Harness.h"

using namespace engine;

namespace {

struct FakeTrafficTrain : Component, TrainSoundLinks::ITrafficTrainSpeed {
    float speed = 0;
    float GetTrafficSpeed() const override { return speed; }
};
struct FakeRoom : Component, RoomLinks::IRoomPlayerPlacement, RoomLinks::IRoomTrainSpeed {
    bool inTrain = false;
    float received = 0;
    bool IsMinePlayerInTrain() const override { return inTrain; }
    float GetTrainSpeed() const override { return received; }
};

// Six bands of 10 km/h, one looped clip each.
struct BandClips {
    std::vector<std::unique_ptr<AudioClip>> owned;
    std::vector<AudioClip*> clips;
    BandClips() {
        for (int i = 0; i < 6; ++i) {
            owned.push_back(std::make_unique<AudioClip>("band" + std::to_string(i), 2.0f));
            clips.push_back(owned.back().get());
        }
    }
};

AudioSource* LoopSource(const std::string& name, Transform* parent) {
    auto* s = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    // Nothing may sound on its own, or a later isPlaying check would not prove that the component
    // under test started the source.
    s->playOnAwake = false;
    s->loop = true;
    return s;
}

// A car of the free-drive train carrying the rolling sound; the speed is set by hand.
WheelSoundManager* AddWheels(Transform* car, const BandClips& bands, bool withSourceB = true) {
    auto* go = GameObject::Create("Wheels", car);
    auto* w = go->AddComponent<WheelSoundManager>();
    w->sourceA = LoopSource("A", go->transform());
    if (withSourceB) w->sourceB = LoopSource("B", go->transform());
    w->speedClips = bands.clips;
    return w;
}

// Inverse of the scale of -30 from train units to km/h: driving forward is negative, so 60 km/h
// becomes -2 and -80 km/h becomes about 2.67.
float SpeedForKmh(float kmh) { return kmh / -30.0f; }

struct WheelSoundTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    traintest::Catalogue cat;
    BandClips bands;
    DefaultTrainController* train = nullptr;
    Transform* car = nullptr;

    void SetUp() override {
        train = GameObject::Create("Train")->AddComponent<DefaultTrainController>();
        train->trainData = &cat.db;
        car = GameObject::Create("Car", train->transform())->transform();
        car->gameObject()->AddComponent<CarMoveManager>();
    }
    void Drive(float kmh) { train->speed = SpeedForKmh(kmh); }
};

TEST_F(WheelSoundTest, BandIsSpeedOverStepClampedToTheClips) {
    WheelSoundManager* w = AddWheels(car, bands);
    // The band is the whole part of speed over step, held to 0..5 for six clips: 95 over 10 gives
    // 9 and lands on 5, while 25 over 20 gives 1.25 and lands on 1.
    struct Case {
        float kmh;
        int32_t interval;
        int32_t band;
    };
    // A zero or negative band width would divide into infinity or below zero: it clamps.
    for (const Case c : {Case{95, 10, 5}, Case{9, 10, 0}, Case{45, 10, 4}, Case{1000, 10, 5}, Case{25, 20, 1},
                         Case{9, 0, 5}, Case{35, -10, 0}}) {
        w->speedStepInterval = c.interval;
        Drive(c.kmh);
        h.Step();
        EXPECT_EQ(w->lastClipIndex(), c.band) << c.kmh << " km/h, step " << c.interval;
        EXPECT_EQ(w->activeSource()->clip(), bands.clips[static_cast<size_t>(c.band)]) << c.kmh;
        EXPECT_TRUE(w->activeSource()->isPlaying()) << c.kmh;
    }
}

TEST_F(WheelSoundTest, LeavingStandstillCrossfadesIntoTheBandOverHalfASecond) {
    WheelSoundManager* w = AddWheels(car, bands);
    h.Step();
    // At rest, source A is already loaded with band 0 at the full 0.3 but disabled, and the first
    // start fades away from it into B.
    EXPECT_FLOAT_EQ(w->sourceA->volume(), 0.3f);
    EXPECT_FLOAT_EQ(w->sourceB->volume(), 0.0f);
    EXPECT_EQ(w->sourceA->clip(), bands.clips[0]);
    EXPECT_FALSE(w->sourceA->enabled());

    Drive(35);
    h.Step();
    ASSERT_EQ(w->activeSource(), w->sourceB.get());
    EXPECT_EQ(w->sourceB->clip(), bands.clips[3]);
    EXPECT_TRUE(w->IsCrossfading());
    // The first step of the fade is taken in the frame it starts.
    EXPECT_FLOAT_EQ(w->sourceB->volume(), 0.3f * 0.04f);
    // One frame moves the fade by 0.04, so the old source drops from 0.3 to 0.288 while the new
    // one rises to 0.012.
    EXPECT_FLOAT_EQ(w->sourceA->volume(), 0.3f * 0.96f);

    int frames = 1;
    while (w->IsCrossfading() && frames < 100) {
        h.Step();
        ++frames;
    }
    // At 0.04 a frame the fade needs 25 frames; the margin covers a frame gained through float
    // rounding.
    EXPECT_NEAR(frames, 26, 1);
    EXPECT_FLOAT_EQ(w->sourceB->volume(), 0.3f);
    EXPECT_FLOAT_EQ(w->sourceA->volume(), 0.0f);
    EXPECT_FALSE(w->sourceA->isPlaying());
    EXPECT_TRUE(w->sourceB->isPlaying());
}

// Band 3 to 4 and back before the first fade ends: the first fade is dropped, not finished,
// so it can neither silence band 3 again nor raise band 4.
TEST_F(WheelSoundTest, QuickReturnToTheBandStopsTheFirstFade) {
    WheelSoundManager* w = AddWheels(car, bands);
    Drive(35);
    h.StepFrames(40);
    ASSERT_FALSE(w->IsCrossfading());
    AudioSource* band3 = w->activeSource();

    Drive(45);
    // Five frames take band 4 to 0.2 of 0.3, about 0.06, so this fade is still far from done when
    // the speed falls back.
    h.StepFrames(5);
    AudioSource* band4 = w->activeSource();
    ASSERT_NE(band4, band3);
    const float band4Volume = band4->volume();
    Drive(35);
    h.Step();
    EXPECT_EQ(w->activeSource(), band3);
    EXPECT_EQ(band3->clip(), bands.clips[3]);
    // The returning source starts again from zero, not from the volume it had left, whereas the
    // outgoing one fades from where it stood: about 0.06 times 0.96.
    EXPECT_FLOAT_EQ(band3->volume(), 0.3f * 0.04f);
    EXPECT_FLOAT_EQ(band4->volume(), band4Volume * 0.96f);

    // Past the moment the first fade would have ended and stopped band 3.
    h.StepFrames(21);
    // The first fade would be at frame 27 by now and the second is only at 22 of 25, so band 3
    // still playing below full volume shows that only the second is at work.
    EXPECT_TRUE(w->IsCrossfading());
    EXPECT_TRUE(band3->isPlaying());
    EXPECT_LT(band3->volume(), 0.3f);
    EXPECT_GT(band4->volume(), 0.0f);
    ASSERT_TRUE(h.StepUntil([&] { return !w->IsCrossfading(); }, 20));
    EXPECT_FLOAT_EQ(band3->volume(), 0.3f);
    EXPECT_FALSE(band4->isPlaying());
    EXPECT_EQ(w->lastClipIndex(), 3);
}

TEST_F(WheelSoundTest, StoppingSilencesBothAndTheNextStartFadesIntoItsBandAgain) {
    WheelSoundManager* w = AddWheels(car, bands);
    Drive(55);
    h.StepFrames(5);
    ASSERT_TRUE(w->IsCrossfading());
    Drive(0);
    h.Step();
    EXPECT_FALSE(w->IsCrossfading());
    // With -1 for no band, the next start at 55 km/h counts as a change of band although it was
    // band 5 before as well.
    EXPECT_EQ(w->lastClipIndex(), -1);
    EXPECT_FALSE(w->sourceA->enabled() || w->sourceB->enabled());
    EXPECT_FALSE(w->sourceA->isPlaying() || w->sourceB->isPlaying());

    AudioSource* before = w->activeSource();
    Drive(55);
    h.Step();
    EXPECT_EQ(w->lastClipIndex(), 5);
    EXPECT_NE(w->activeSource(), before);
    EXPECT_TRUE(w->IsCrossfading());
    EXPECT_TRUE(w->activeSource()->isPlaying());
}

// With no second source there is nothing to fade to, so the clip is not chosen by speed: 95 km/h
// would be band 5 but plays clip 0 at full volume at once.
TEST_F(WheelSoundTest, WithOnlySourceATheFirstClipPlaysAtEverySpeed) {
    WheelSoundManager* w = AddWheels(car, bands, false);
    for (float kmh : {95.0f, 45.0f, 5.0f}) {
        Drive(kmh);
        h.Step();
        EXPECT_EQ(w->activeSource(), w->sourceA.get());
        EXPECT_EQ(w->sourceA->clip(), bands.clips[0]) << kmh;
        EXPECT_TRUE(w->sourceA->isPlaying()) << kmh;
        EXPECT_FLOAT_EQ(w->sourceA->volume(), 0.3f);
        EXPECT_FALSE(w->IsCrossfading());
    }
}

// Each carrier in a scene of its own, since the carrier is found when the sound starts.
TEST(WheelSoundSourceTest, SpeedAndVolumeFollowTheCarrier) {
    struct Case {
        const char* what;
        // Builds the scene and returns the transform under which the wheels go.
        Transform* (*build)(traintest::Catalogue&);
        float expectedKmh;
        float expectedVolume;
    };
    const Case cases[] = {
        {"free-drive car", [](traintest::Catalogue& k) {
             auto* t = GameObject::Create("Train")->AddComponent<DefaultTrainController>();
             t->trainData = &k.db;
             t->speed = SpeedForKmh(60);
             auto* car = GameObject::Create("Car", t->transform());
             car->AddComponent<CarMoveManager>();
             return car->transform();
         }, 60, 0.3f},
        {"car standing free", [](traintest::Catalogue& k) {
             auto* t = GameObject::Create("Train")->AddComponent<DefaultTrainController>();
             t->trainData = &k.db;
             t->speed = SpeedForKmh(60);
             // No parent here: the controller in the scene runs at 60 km/h, but the wheels must
             // report 0.
             auto* car = GameObject::Create("Car");
             car->AddComponent<CarMoveManager>();
             return car->transform();
         }, 0, 0.3f},
        {"traffic train", [](traintest::Catalogue& k) {
             // A free-drive controller in the scene must not win over the train that carries it.
             GameObject::Create("Train")->AddComponent<DefaultTrainController>()->trainData = &k.db;
             auto* bot = GameObject::Create("Bot")->AddComponent<FakeTrafficTrain>();
             bot->speed = SpeedForKmh(-80);
             return GameObject::Create("BotCar", bot->transform())->transform();
         }, -80, 0.1f},
        {"room, avatar outside", [](traintest::Catalogue&) {
             auto* room = GameObject::Create("Room")->AddComponent<FakeRoom>();
             room->received = SpeedForKmh(40);
             return GameObject::Create("RoomCar")->transform();
         }, 40, 0.1f},
        {"room, avatar aboard", [](traintest::Catalogue&) {
             auto* room = GameObject::Create("Room")->AddComponent<FakeRoom>();
             room->received = SpeedForKmh(40);
             // Only the player's place differs from the case before, yet the speed drops to 0 and
             // the volume aimed for rises from 0.1 to 0.3.
             room->inTrain = true;
             return GameObject::Create("RoomCar")->transform();
         }, 0, 0.3f},
    };
    for (const Case& c : cases) {
        test::Harness h;
        Runtime::Scope s(h.rt());
        traintest::Catalogue k;
        BandClips bands;
        WheelSoundManager* w = AddWheels(c.build(k), bands);
        w->startSound = LoopSource("Start", w->transform());
        h.Step();
        EXPECT_NEAR(w->inputSpeed(), c.expectedKmh, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(w->CurrentTargetVolume(), c.expectedVolume) << c.what;
        EXPECT_FLOAT_EQ(w->startSound->volume(), c.expectedVolume) << c.what;
        EXPECT_EQ(w->activeSource()->isPlaying(), c.expectedKmh != 0) << c.what;
    }
}

TEST_F(WheelSoundTest, LosingTheSpeedSourceKeepsTheLastSpeed) {
    // The car hangs under a plain object, not under the train, so destroying the train leaves the
    // wheels in place. Unlike the parentless car, this one still picks up the controller's 60
    // km/h.
    auto* consist = GameObject::Create("Consist");
    auto* freeCar = GameObject::Create("Car", consist->transform());
    freeCar->AddComponent<CarMoveManager>();
    WheelSoundManager* w = AddWheels(freeCar->transform(), bands);
    Drive(60);
    h.Step();
    ASSERT_FLOAT_EQ(w->inputSpeed(), 60);
    Destroy(train->gameObject());
    h.StepFrames(2);
    EXPECT_FLOAT_EQ(w->inputSpeed(), 60);
    EXPECT_TRUE(w->activeSource()->isPlaying());
}

struct RailKnockTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    AudioClip knockClip{"knock", 0.3f};
    GameObject* wheel = nullptr;
    WheelToRailTrigger* trigger = nullptr;

    void SetUp() override {
        wheel = GameObject::Create("Wheel");
        wheel->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        auto* body = wheel->AddComponent<Rigidbody>();
        // Kinematic and free of gravity, the wheel stays exactly where MoveTo puts it and still
        // takes part in trigger contacts.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        trigger = wheel->AddComponent<WheelToRailTrigger>();
        auto* knock = LoopSource("Knock", wheel->transform());
        knock->loop = false;
        knock->SetClip(&knockClip);
        trigger->knock = knock;
        // These volumes have the same shape and differ in name and place, so only the name can
        // tell a joint from other geometry.
        Volume("railTrigger (3)", 10);
        Volume("Sleeper", 20);
    }
    static void Volume(const std::string& name, float z) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({1, 1, 0.5f});
        box->SetIsTrigger(true);
    }
    void MoveTo(float z) {
        // The wheel jumps, it does not travel: going from 0 to 20 does not touch the joint at 10.
        // Two frames follow so that physics can report the contact.
        wheel->transform()->SetPosition({0, 0, z});
        h.StepFrames(2);
    }
};

TEST_F(RailKnockTest, KnocksOnRailJointsOnlyAndNeverRestartsAKnock) {
    MoveTo(20);
    EXPECT_FALSE(trigger->knock->isPlaying());
    MoveTo(10);
    ASSERT_TRUE(trigger->knock->isPlaying());
    const float heard = trigger->knock->time();
    MoveTo(0);
    MoveTo(10);  // a second joint while the knock still sounds
    // Out and back takes four frames, far less than the clip; a restart would have put the playing
    // time back near zero instead of beyond the earlier value.
    EXPECT_GT(trigger->knock->time(), heard);
    h.StepSeconds(0.5f);
    EXPECT_FALSE(trigger->knock->isPlaying());
    MoveTo(0);
    MoveTo(10);
    EXPECT_TRUE(trigger->knock->isPlaying());
}

TEST_F(RailKnockTest, WheelWithoutKnockIgnoresJoints) {
    // A missing source must be passed over quietly, so a logged error fails the test too.
    trigger->knock = nullptr;
    MoveTo(10);
    MoveTo(0);
    EXPECT_EQ(h.ErrorCount(), 0u);
}

}  // namespace
