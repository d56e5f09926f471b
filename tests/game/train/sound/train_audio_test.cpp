#include <gtest/gtest.h>

#include <string>

#include "../TrainFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/sound/DefaultTrainAudioController.h"
#include "game/train/sound/WheelSoundManager.h"
#include "support/Harness.h"

using namespace engine;
using State = DefaultTrainAudioController::SoundState;

namespace {

// Frames and clips in exact binary fractions of a second, so that the audio clock lands on a
// clip's end without rounding: the 0.125 s start part is four frames, the end part eight.
constexpr float kFrame = 1.0f / 32;
struct Clips {
    AudioClip start{"start", 4000, 32000};
    AudioClip loop{"loop", 16000, 32000};
    AudioClip end{"end", 8000, 32000};
};

test::Harness::Options ExactFrames() {
    test::Harness::Options o;
    o.frameDt = kFrame;
    return o;
}

struct TrainAudioTest : ::testing::Test {
    test::Harness h{ExactFrames()};
    Runtime::Scope scope{h.rt()};
    traintest::Catalogue cat;
    Clips engineClips, whistleClips, hornClips;
    AudioClip rolling{"rolling", 1.0f};
    DefaultTrainController* train = nullptr;
    DefaultTrainAudioController* audio = nullptr;

    static AudioSource* Source(const std::string& name, AudioClip* clip = nullptr) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->playOnAwake = clip != nullptr;
        s->loop = clip != nullptr;
        s->SetClip(clip);
        // Sources the controller switches start off, as the scene leaves them.
        if (clip) s->SetEnabled(false);
        return s;
    }

    void SetUp() override {
        cat.record.EngineStart = &engineClips.start;
        cat.record.EngineLoop = &engineClips.loop;
        cat.record.EngineEnd = &engineClips.end;
        cat.record.SvistokStart = &whistleClips.start;
        cat.record.SvistokLoop = &whistleClips.loop;
        cat.record.SvistokEnd = &whistleClips.end;
        cat.record.TifonStart = &hornClips.start;
        cat.record.TifonLoop = &hornClips.loop;
        cat.record.TifonEnd = &hornClips.end;
        train = GameObject::Create("Train")->AddComponent<DefaultTrainController>();
        train->trainData = &cat.db;  // no drive started: the speed stays where a test puts it

        audio = GameObject::Create("TrainAudio")->AddComponent<DefaultTrainAudioController>();
        audio->wheelSoundInside = Source("wheelSoundInside", &rolling);
        audio->clickingSound = Source("clicking", &rolling);
        audio->brake = Source("brake", &rolling);
        audio->engineAudioSource = Source("engine");
        audio->engineAudioSourceLoop = Source("engineLoop");
        audio->svistokAudioSource = Source("svistok");
        audio->svistokAudioSourceLoop = Source("svistokLoop");
        audio->tifonAudioSource = Source("tifon");
        audio->tifonAudioSourceLoop = Source("tifonLoop");
        audio->trainController = train;
    }
};

// The loop is put on the audio clock at the press and takes over in the very step the start
// part ends; a frame callback could only start it a frame late.
TEST_F(TrainAudioTest, HeldWhistleRunsStartThenGaplessLoopThenEnd) {
    AudioSource* part = audio->svistokAudioSource.get();
    AudioSource* loop = audio->svistokAudioSourceLoop.get();
    audio->SvistokPointerDown();
    h.Step();
    const double pressedAt = AudioSettings::dspTime();
    EXPECT_EQ(audio->svistokState(), State::Starting);
    EXPECT_EQ(part->clip(), &whistleClips.start);
    EXPECT_TRUE(part->isPlaying());
    EXPECT_FALSE(part->loop);
    EXPECT_EQ(loop->clip(), &whistleClips.loop);
    EXPECT_TRUE(loop->loop);
    ASSERT_TRUE(loop->isScheduled());
    EXPECT_DOUBLE_EQ(loop->scheduledStartTime(), pressedAt + 0.125);

    h.StepFrames(3);  // 0.09375 s of the start part heard
    EXPECT_TRUE(part->isPlaying());
    EXPECT_TRUE(loop->isScheduled());
    EXPECT_EQ(audio->svistokState(), State::Starting);

    h.Step();  // the start part ends in this step
    EXPECT_FALSE(part->isPlaying());
    EXPECT_FALSE(loop->isScheduled());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_NEAR(loop->time(), 0.0, 1e-6);
    EXPECT_EQ(audio->svistokState(), State::Looping);

    h.StepSeconds(1.3f);  // well past the loop's own length: it wraps, never ends
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(audio->svistokState(), State::Looping);

    audio->SvistokPointerUp();
    h.Step();
    EXPECT_EQ(audio->svistokState(), State::Stopping);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(part->clip(), &whistleClips.end);
    EXPECT_TRUE(part->isPlaying());
    h.StepFrames(8);  // the 0.25 s end part
    EXPECT_FALSE(part->isPlaying());
    EXPECT_EQ(audio->svistokState(), State::Off);
}

TEST_F(TrainAudioTest, ShortHornPressGivesStartAndEndButNeverTheLoop) {
    AudioSource* part = audio->tifonAudioSource.get();
    AudioSource* loop = audio->tifonAudioSourceLoop.get();
    audio->TifonPointerDown();
    h.StepFrames(2);
    audio->TifonPointerUp();
    h.Step();
    EXPECT_EQ(audio->tifonState(), State::Stopping);
    EXPECT_EQ(part->clip(), &hornClips.end);
    EXPECT_FALSE(loop->isScheduled());
    for (int i = 0; i < 15; ++i) {
        EXPECT_FALSE(loop->isPlaying()) << "frame " << i;
        h.Step();
    }
    EXPECT_EQ(audio->tifonState(), State::Off);
}

TEST_F(TrainAudioTest, PressDuringTheEndPartRestartsFromTheStartPart) {
    AudioSource* part = audio->tifonAudioSource.get();
    audio->TifonPointerDown();
    h.StepFrames(8);
    audio->TifonPointerUp();
    h.StepFrames(3);
    ASSERT_EQ(audio->tifonState(), State::Stopping);
    audio->TifonPointerDown();
    h.Step();
    EXPECT_EQ(audio->tifonState(), State::Starting);
    EXPECT_EQ(part->clip(), &hornClips.start);
    EXPECT_NEAR(part->time(), 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(audio->tifonAudioSourceLoop->scheduledStartTime(), AudioSettings::dspTime() + 0.125);
}

TEST_F(TrainAudioTest, EngineFollowsTheThrottleAndBrakeSoundTheBrakePedal) {
    train->EnginePointerDown();
    train->BrakesPointerDown();
    h.Step();
    EXPECT_EQ(audio->engineState(), State::Starting);
    EXPECT_EQ(audio->engineAudioSource->clip(), &engineClips.start);
    EXPECT_TRUE(audio->brake->isActiveAndEnabled());
    EXPECT_TRUE(audio->brake->isPlaying());
    EXPECT_EQ(audio->svistokState(), State::Off);
    train->EnginePointerUp();
    train->BrakesPointerUp();
    h.Step();
    EXPECT_EQ(audio->engineState(), State::Stopping);
    EXPECT_EQ(audio->engineAudioSource->clip(), &engineClips.end);
    EXPECT_FALSE(audio->brake->enabled());
}

TEST_F(TrainAudioTest, ClickingOnlyWhileMovingOnATrainThatClicks) {
    struct Case {
        bool clicks;
        float speed;
        bool expected;
    };
    for (const Case c : {Case{true, -0.5f, true}, Case{true, 0.0f, false}, Case{false, -0.5f, false},
                         Case{true, 0.25f, true}}) {
        cat.record.SpeedClicking = c.clicks;
        train->speed = c.speed;
        h.Step();
        EXPECT_EQ(audio->clickingSound->enabled(), c.expected) << c.clicks << " " << c.speed;
        EXPECT_EQ(audio->clickingSound->isPlaying(), c.expected) << c.clicks << " " << c.speed;
    }
}

// An editor train whose record is missing: the cab stays exactly as it was.
TEST_F(TrainAudioTest, EditorTrainWithoutRecordLeavesEverySoundAlone) {
    cat.record.SpeedClicking = true;
    train->speed = -1;
    train->UpdateTrainHolder(0);
    cat.db.CustomTrainPerformance = nullptr;
    audio->SvistokPointerDown();
    train->BrakesPointerDown();
    h.StepFrames(3);
    EXPECT_EQ(audio->svistokState(), State::Off);
    EXPECT_FALSE(audio->svistokAudioSource->isPlaying());
    // Moving on a clicking train with the brake held, yet both stay as the scene left them.
    EXPECT_FALSE(audio->clickingSound->enabled());
    EXPECT_FALSE(audio->brake->enabled());
    EXPECT_FALSE(h.LogContains(LogLevel::Warning, "audio source"));
}

// The cab camera: the outside rolling sound falls silent and the cab's own plays at half the
// speed as pitch.
TEST_F(TrainAudioTest, CabCameraSwapsOutsideRollingForInsideRolling) {
    auto* cameras = GameObject::Create("Cameras")->AddComponent<DefaultCamerasManager>();
    cameras->outsideCabin = GameObject::Create("Outside");
    cameras->insideCabin = GameObject::Create("Inside");
    audio->camerasManager = cameras;

    auto* car = GameObject::Create("Car", train->transform());
    car->AddComponent<CarMoveManager>();
    auto* wheels = GameObject::Create("Wheels", car->transform())->AddComponent<WheelSoundManager>();
    AudioClip band{"band", 1.0f};
    wheels->sourceA = Source("A");
    wheels->sourceB = Source("B");
    wheels->speedClips = {&band};
    train->speed = -2;
    h.StepFrames(2);
    EXPECT_FLOAT_EQ(wheels->inputSpeed(), 60);
    EXPECT_TRUE(wheels->activeSource()->isPlaying());
    EXPECT_FALSE(audio->wheelSoundInside->enabled());

    cameras->SwitchActiveCamera();  // to the cab camera
    ASSERT_TRUE(cameras->IsPlayerInsideTheTrain());
    h.Step();
    EXPECT_FLOAT_EQ(wheels->inputSpeed(), 0);
    EXPECT_FALSE(wheels->sourceA->enabled());
    EXPECT_FALSE(wheels->sourceB->enabled());
    EXPECT_FALSE(wheels->sourceA->isPlaying() || wheels->sourceB->isPlaying());
    EXPECT_TRUE(audio->wheelSoundInside->isPlaying());
    EXPECT_FLOAT_EQ(audio->wheelSoundInside->pitch(), 1.0f);
    train->speed = -3;
    h.Step();
    EXPECT_FLOAT_EQ(audio->wheelSoundInside->pitch(), 1.5f);
}

}  // namespace
