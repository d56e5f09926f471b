#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

using namespace engine;

namespace {

AudioSource* MakeSource(const char* name, AudioClip* clip) {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetClip(clip);
    return s;
}

struct AudioTest : ::testing::Test {
    test::Harness h;
};

TEST_F(AudioTest, ClockRunsWithUnscaledTime) {
    double start = AudioSettings::dspTime();
    Time::SetTimeScale(0);
    h.StepFrames(10);
    EXPECT_NEAR(AudioSettings::dspTime() - start, 10 * h.frameDt(), 1e-6);

    AudioListener::SetPause(true);
    h.StepFrames(5);
    EXPECT_NEAR(AudioSettings::dspTime() - start, 10 * h.frameDt(), 1e-6);
    AudioListener::SetPause(false);
    h.Step();
    EXPECT_NEAR(AudioSettings::dspTime() - start, 11 * h.frameDt(), 1e-6);

    AudioListener::SetVolume(1.5f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);

    // Audio made afresh picks up the runtime's clock and its sources, and advances once a frame.
    AudioClip clip("c", 1.0f);
    auto* s = MakeSource("s", &clip);
    s->Play();
    h.rt().ResetSlot<AudioSystem>();
    double again = AudioSettings::dspTime();
    h.Step();
    EXPECT_NEAR(AudioSettings::dspTime() - again, h.frameDt(), 1e-6);
    EXPECT_NEAR(s->time(), h.frameDt(), 1e-6);
}

// A loop scheduled at the end of a start part begins in the very step the start part ends, with
// the part of that step after the boundary already played: no gap, no overlap.
TEST(AudioScheduleTest, ScheduledLoopFollowsTheStartPartWithoutAGap) {
    test::Harness::Options o;
    o.frameDt = 0.03f;  // the boundary falls inside a frame
    test::Harness hh(o);
    hh.Step();  // the clock need not start at zero
    AudioClip start("whistle_start", 22050, 44100);  // 0.5 s
    AudioClip loop("whistle_loop", 1.0f);
    auto* startEnd = MakeSource("startEnd", &start);
    auto* looping = MakeSource("loop", &loop);
    looping->loop = true;

    startEnd->Play();
    double due = AudioSettings::dspTime() + start.exactLength();
    looping->PlayScheduled(due);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_TRUE(looping->isScheduled());

    int frames = 0;
    while (startEnd->isPlaying() && frames < 100) {
        EXPECT_TRUE(looping->isScheduled()) << "frame " << frames;
        hh.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 17);  // 17 x 0.03 s passes 0.5 s
    EXPECT_FALSE(looping->isScheduled());
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_NEAR(looping->time(), AudioSettings::dspTime() - due, 1e-6);
    EXPECT_NEAR(looping->time(), 0.01f, 1e-4);

    // Released during the start part, the waiting loop goes with the stop.
    startEnd->Play();
    looping->PlayScheduled(AudioSettings::dspTime() + start.exactLength());
    hh.Step();
    looping->Stop();
    hh.StepFrames(30);
    EXPECT_FALSE(looping->isPlaying());
}

TEST_F(AudioTest, NonLoopingSourceEndsAfterItsLengthAtItsPitch) {
    AudioClip clip("knock", 1.0f);
    struct Case {
        float pitch;
        bool loop;
        int framesPlaying;  // of 0.02 s; -1: never ends
    };
    const Case cases[] = {{2.0f, false, 24}, {1.0f, false, 49}, {0.5f, false, 99}, {2.0f, true, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        auto* s = MakeSource("s", &clip);
        s->SetPitch(c.pitch);
        s->loop = c.loop;
        s->Play();
        int frames = 0;
        while (frames < 200) {
            h.Step();
            if (!s->isPlaying()) break;
            ++frames;
        }
        if (c.framesPlaying < 0) {
            EXPECT_TRUE(s->isPlaying());
            EXPECT_LT(s->time(), 1.0f);
        } else {
            EXPECT_EQ(frames, c.framesPlaying);
            EXPECT_EQ(s->time(), 0.0f);
        }
        Destroy(s->gameObject());
        h.Step();
    }
}

TEST_F(AudioTest, OneShotsLayerWithoutTouchingTheClip) {
    AudioClip music("music", 10.0f);
    AudioClip knock("knock", 0.1f);
    auto* s = MakeSource("s", &music);
    s->SetPitch(2.0f);
    s->PlayOneShot(&knock);
    s->PlayOneShot(&knock, 0.5f);
    EXPECT_EQ(s->clip(), &music);
    EXPECT_TRUE(s->isPlaying());  // a one-shot alone counts
    EXPECT_EQ(s->oneShotCount(), 2);
    h.StepFrames(2);  // 0.04 s at pitch 2 is 0.08 s of clip
    EXPECT_EQ(s->oneShotCount(), 2);
    h.Step();
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    s->PlayOneShot(&knock);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    h.StepFrames(10);
    EXPECT_EQ(s->time(), 0.0f);
    s->UnPause();
    h.Step();
    EXPECT_NEAR(s->time(), 0.04f, 1e-5f);
    s->Stop();
    EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioTest, PlaysOnEnableAndFallsSilentOnDisable) {
    AudioClip brake("brake", 2.0f);
    auto* s = MakeSource("brake", &brake);
    s->playOnAwake = true;
    s->SetEnabled(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(h.LogContains(LogLevel::Warning, "disabled audio source"));

    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    h.StepFrames(5);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);  // afresh, not resumed

    s->SetEnabled(false);
    s->playOnAwake = false;
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());

    // A source built before its clip is set plays once it is enabled with one.
    auto* late = GameObject::Create("late")->AddComponent<AudioSource>();
    EXPECT_FALSE(late->isPlaying());
    late->SetEnabled(false);
    late->SetClip(&brake);
    late->SetEnabled(true);
    EXPECT_TRUE(late->isPlaying());
}

}  // namespace
