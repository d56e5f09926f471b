/*
 * Checks which speech clip a crowd plays next and what happens with too few clips. The fixture
 * fixes the pause at one second, so only the choice of clip can vary, and Played() steps through
 * the pauses and records the name of the current clip in each.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/world/scenery/RandomSoundsPlayer.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// A speech player with one-second pauses, sampled half-way through each pause.
struct SpeechTest : ::testing::Test {
    test::Harness h;
    Runtime::Scope scope{h.rt()};
    // Owns the clips while the player holds raw pointers to them. The unique_ptr keeps each clip
    // at its address when the vector grows.
    std::vector<std::unique_ptr<AudioClip>> clips;
    AudioSource* source = nullptr;
    RandomSoundsPlayer* player = nullptr;

    void Make(int clipCount) {
        auto* go = GameObject::Create("Crowd");
        source = go->AddComponent<AudioSource>();
        player = go->AddComponent<RandomSoundsPlayer>();
        player->audioSource = Ref<AudioSource>(source);
        player->minDelay = 1;
        player->maxDelay = 1;
        for (int i = 0; i < clipCount; ++i) {
            // Three seconds is longer than the pause, so a clip is still playing at every sample.
            clips.push_back(std::make_unique<AudioClip>("clip" + std::to_string(i), 3.0f));
            player->speechClips.push_back(clips.back().get());
        }
    }
    std::vector<std::string> Played(int count) {
        std::vector<std::string> out;
        h.Step();
        // Moves the samples to 0.5, 1.5, 2.5 seconds and so on, away from the moments when the
        // clip changes.
        h.StepSeconds(0.5f);
        for (int i = 0; i < count; ++i) {
            out.push_back(source->clip() ? source->clip()->name() : "-");
            EXPECT_TRUE(source->isPlaying());
            h.StepSeconds(1);
        }
        return out;
    }
};

TEST_F(SpeechTest, TwoClipsAlternateStartingWithTheSecond) {
    Make(2);
    // With no repeats allowed, two clips leave one choice each time, so the whole order is fixed.
    EXPECT_EQ(Played(5), (std::vector<std::string>{"clip1", "clip0", "clip1", "clip0", "clip1"}));
}

TEST_F(SpeechTest, NoClipTwiceInARowAndTheFirstIsHeldBack) {
    Make(4);
    auto played = Played(60);
    EXPECT_NE(played[0], "clip0");
    std::vector<int> seen(4, 0);
    for (size_t i = 0; i < played.size(); ++i) {
        if (i > 0) {
            EXPECT_NE(played[i], played[i - 1]) << i;
        }
        // Takes the index from the last character, "clip3" giving 3, which works only for up to
        // ten clips.
        seen[static_cast<size_t>(played[i].back() - '0')]++;
    }
    for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(SpeechTest, FewerThanTwoClipsStaySilentWithAWarning) {
    for (int count : {0, 1}) {
        // A new harness for each count, so the warning logged for 0 clips cannot satisfy the check
        // for 1.
        test::Harness hh;
        Runtime::Scope s{hh.rt()};
        AudioClip only("only", 1);
        auto* go = GameObject::Create("Crowd");
        auto* src = go->AddComponent<AudioSource>();
        auto* p = go->AddComponent<RandomSoundsPlayer>();
        p->audioSource = Ref<AudioSource>(src);
        if (count == 1) p->speechClips.push_back(&only);
        hh.StepFrames(5);
        EXPECT_FALSE(src->isPlaying()) << count;
        EXPECT_TRUE(hh.LogContains(LogLevel::Warning, "needs at least two speech clips")) << count;
        EXPECT_EQ(hh.ErrorCount(), 0u) << hh.LogText();
    }
}

}  // namespace
