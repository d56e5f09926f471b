#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace content {

// A source that plays only when the sound code tells it to.
engine::AudioSource* HeldSoundSource(engine::GameObject* go, bool looping);
// A looping clip that is off until switched on and plays each time it comes on.
engine::AudioSource* SwitchedLoop(engine::GameObject* go, const char* clip);

// The start-and-end and loop sources of the engine, whistle and horn, on go, for either train's
// sound component (they name them alike).
template <class Audio> void AddHeldSounds(engine::GameObject* go, Audio* audio) {
    audio->engineAudioSource = HeldSoundSource(go, false);
    audio->engineAudioSourceLoop = HeldSoundSource(go, true);
    audio->svistokAudioSource = HeldSoundSource(go, false);
    audio->svistokAudioSourceLoop = HeldSoundSource(go, true);
    audio->tifonAudioSource = HeldSoundSource(go, false);
    audio->tifonAudioSourceLoop = HeldSoundSource(go, true);
}

}  // namespace content
