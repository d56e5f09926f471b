#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/GeneratedClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/VideoPlayer.h"
#include "support/Harness.h"

using namespace engine;

namespace {

constexpr int kRate = AudioClip::kDefaultFrequency;

// A ramp 0, 1/n, 2/n ... so a mixed sample tells where in the clip it was read.
std::shared_ptr<GeneratedClip> Ramp(int n) {
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(n);
    return std::make_shared<GeneratedClip>("ramp", std::move(s));
}

// Member order matters: src is built by a lambda that creates an object and reads clip, so h and
// clip must be declared before it.
struct MixerTest : ::testing::Test {
    test::Harness h;
    std::shared_ptr<GeneratedClip> clip = Ramp(1000);
    AudioSource* src = [this] {
        auto* s = GameObject::Create("src")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->SetClip(clip.get());
        return s;
    }();
    AudioMixer mixer;
    std::vector<float> out = std::vector<float>(2000);

    // The lead separates the current time from the time at which the buffer will be heard, so
    // voices are read that much further on.
    void Mix(double lead = 0) {
        const double now = AudioSystem::Current().dspTime();
        mixer.Mix(AudioSystem::Current(), now, now + lead, out.data(), static_cast<int>(out.size()), kRate);
    }
};

TEST_F(MixerTest, PlaysFromTheVoicePositionWithVolumePitchAndLoop) {
    src->loop = true;
    src->SetVolume(0.5f);
    src->Play();
    Mix();
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // Ramp sample 500 is 0.5, and volume 0.5 halves it to 0.25.
    EXPECT_NEAR(out[500], 0.25f, 1e-4f);
    EXPECT_NEAR(out[1000], 0.0f, 1e-4f) << "a looping voice starts over";
    src->SetPitch(2);
    Mix();
    EXPECT_NEAR(out[250], 0.25f, 1e-4f) << "twice the pitch reads twice as fast";
}

TEST_F(MixerTest, ReadsAheadByTheLeadAndEndsAVoiceThatDoesNotLoop) {
    src->SetVolume(0.5f);
    src->Play();
    Mix(100.0 / kRate);  // the device still holds 100 samples
    EXPECT_NEAR(out[0], 0.05f, 1e-4f);
    EXPECT_NEAR(out[899], 0.4995f, 1e-4f);
    EXPECT_FLOAT_EQ(out[900], 0.0f);
}

TEST_F(MixerTest, ScheduledStartLandsOnItsSample) {
    src->PlayScheduled(AudioSystem::Current().dspTime() + 300.0 / kRate);
    Mix();
    EXPECT_FLOAT_EQ(out[299], 0.0f);
    EXPECT_NEAR(out[300], 0.0f, 1e-4f);
    // The ramp begins with 0, so out[300] alone cannot prove the start. Sample 100 (0.1) arriving
    // at out[400] does.
    EXPECT_NEAR(out[400], 0.1f, 1e-4f);
}

TEST_F(MixerTest, SilentWhenPausedMutedOrWithoutSamples) {
    src->loop = true;
    src->Play();
    auto silent = [&] {
        Mix();
        for (float v : out)
            if (v != 0) return false;
        return true;
    };
    AudioListener::SetPause(true);
    EXPECT_TRUE(silent());
    AudioListener::SetPause(false);
    src->mute = true;
    EXPECT_TRUE(silent());
    src->mute = false;
    AudioClip lengthOnly("only a length", 1.0f);
    src->SetClip(&lengthOnly);
    src->Play();
    h.Step();  // the old clip's fade runs out
    EXPECT_TRUE(silent());
}

// Many loud voices at once stay under the ceiling, with no step in the sound where the limiter
// takes hold; once they stop the limiter lets go and a quiet voice comes through as it is.
TEST_F(MixerTest, APileOfLoudVoicesIsHeldUnderTheCeilingAndTheLimiterLetsGoAfter) {
    std::vector<float> tone(static_cast<size_t>(kRate));
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.8f * std::sin(6.2831853f * 100.0f * i / kRate);
    GeneratedClip sine("sine", tone);
    std::vector<AudioSource*> loud;
    for (int i = 0; i < 8; ++i) {
        auto* s = GameObject::Create("loud")->AddComponent<AudioSource>();
        s->loop = true;
        s->SetClip(&sine);
        s->Play();
        loud.push_back(s);
    }
    float peak = 0, jump = 0;
    for (int block = 0; block < 10; ++block) {
        Mix();
        for (size_t i = 0; i < out.size(); ++i) {
            peak = std::max(peak, std::fabs(out[i]));
            if (i > 0) jump = std::max(jump, std::fabs(out[i] - out[i - 1]));
        }
        h.Step(static_cast<float>(out.size()) / kRate);
    }
    EXPECT_LE(peak, AudioMixer::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.8f) << "the pile-up is limited, not silenced";
    EXPECT_LT(jump, 0.1f) << "a 100 Hz tone moves by less than this between samples";
    for (auto* s : loud) s->Stop();
    h.Step();  // past their fade
    for (int block = 0; block < 100; ++block) Mix();  // well past the release
    src->SetVolume(0.5f);
    src->Play();
    Mix();
    EXPECT_NEAR(out[500], 0.25f, 1e-4f);
}

// A sound placed in the world is heard by how far it is from the active listener; one that is not
// placed, or any sound while no listener is active, is heard at its own volume.
TEST_F(MixerTest, APlacedSoundFallsWithItsDistanceFromTheListener) {
    auto* ears = GameObject::Create("ears");
    ears->AddComponent<AudioListener>();
    src->loop = true;
    src->SetVolume(0.5f);  // under the limiter's ceiling
    src->Play();
    struct Case {
        float blend, distance;
        bool listening;
        float heard;  // share of the unplaced level
    } cases[] = {
        {0, 1000, true, 1},    {1, 3, true, 1},     {1, 10, true, 0.5f},
        {1, 1000, true, 0},    {0.5f, 10, true, 0.75f}, {1, 1000, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blend << " at " << c.distance << (c.listening ? "" : " unheard"));
        src->spatialBlend = c.blend;
        src->minDistance = 5;
        src->maxDistance = 400;
        src->transform()->SetPosition({0, 0, c.distance});
        ears->SetActive(c.listening);
        Mix();
        EXPECT_NEAR(out[500], 0.25f * c.heard, 1e-3f);
    }
}

// A stopped or switched-off sound ramps down to silence over a few milliseconds instead of
// stopping on whatever sample it had reached, and is then gone.
TEST_F(MixerTest, StoppingOrSwitchingOffFadesOutWithoutAStep) {
    std::vector<float> level(static_cast<size_t>(kRate), 0.5f);
    GeneratedClip steady("steady", level);
    src->loop = true;
    src->SetClip(&steady);
    const int fade = static_cast<int>(AudioSource::kStopFadeSeconds * kRate);
    for (bool switchOff : {false, true}) {
        SCOPED_TRACE(switchOff ? "switched off" : "stopped");
        src->SetEnabled(true);
        src->Play();
        h.Step();
        if (switchOff)
            src->SetEnabled(false);
        else
            src->Stop();
        EXPECT_FALSE(src->isPlaying());
        Mix();
        EXPECT_NEAR(out[0], 0.5f, 0.01f);
        float jump = 0;
        for (int i = 1; i < 2 * fade; ++i) jump = std::max(jump, std::fabs(out[i] - out[i - 1]));
        EXPECT_LT(jump, 2.0f * 0.5f / static_cast<float>(fade));
        EXPECT_EQ(out[fade + 1], 0.0f);
        h.Step();
        Mix();
        EXPECT_EQ(out[0], 0.0f) << "gone once its fade has run";
    }
}

}  // namespace

namespace {

TEST_F(MixerTest, APlayingVideoIsHeardThroughItsTargetSource) {
    auto* video = GameObject::Create("tablet")->AddComponent<VideoPlayer>();
    video->audioOutputMode = VideoAudioOutputMode::AudioSource;
    video->SetTargetAudioSource(0, src);
    video->SetClip("news");
    // Mixes afresh and returns the peak magnitude, so one number covers the whole buffer.
    auto loudest = [&] {
        Mix();
        float m = 0;
        for (float v : out) m = std::max(m, std::fabs(v));
        return m;
    };
    EXPECT_EQ(loudest(), 0.0f) << "a stopped video is silent";
    video->Play();
    EXPECT_GT(loudest(), 0.05f);
    src->SetVolume(0);
    EXPECT_EQ(loudest(), 0.0f) << "the target source's volume applies";
    src->SetVolume(1);
    video->EnableAudioTrack(0, false);
    EXPECT_EQ(loudest(), 0.0f);
}

}  // namespace
