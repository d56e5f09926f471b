#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Ambient speech: random clips with random pauses, never the same clip twice in a row. The clip
// just played is parked at position 0, which the pick never takes.
class RandomSoundsPlayer : public engine::Component {
public:
    float minDelay = 0;
    float maxDelay = 0;
    std::vector<engine::AudioClip*> speechClips;  // assets, owned elsewhere
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;

private:
    engine::Routine PlayRandomSpeech();
};
