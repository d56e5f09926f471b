#include "game/world/scenery/RandomSoundsPlayer.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void RandomSoundsPlayer::Start() {
    // With fewer than two clips the pick range [1, count) is empty; with no source there is
    // nothing to play on. Either is a scene mistake, so say so and stay silent.
    if (speechClips.size() < 2) {
        engine::Log::Warning("RandomSoundsPlayer on " + name() + " needs at least two speech clips");
        return;
    }
    if (!audioSource) {
        engine::Log::Warning("RandomSoundsPlayer on " + name() + " has no audio source");
        return;
    }
    StartRoutine(PlayRandomSpeech());
}

engine::Routine RandomSoundsPlayer::PlayRandomSpeech() {
    while (true) {
        const int index = engine::Random::Range(1, static_cast<int>(speechClips.size()));
        if (auto* source = audioSource.get()) {
            source->SetClip(speechClips[static_cast<size_t>(index)]);
            source->Play();
        }
        co_await engine::Seconds(engine::Random::Range(minDelay, maxDelay));
        std::swap(speechClips[0], speechClips[static_cast<size_t>(index)]);
    }
}
