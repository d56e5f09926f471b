/*
 * Creates audio sources that stay silent at first: held ones do not play on awake, and switched
 * loops are disabled right after AddSound sets them up.
 */
#include "content/scenes/parts/CabSounds.h"

#include "content/templates/Placeholders.h"
#include "engine/audio/AudioSource.h"

namespace content {

engine::AudioSource* HeldSoundSource(engine::GameObject* go, bool looping) {
    auto* s = go->AddComponent<engine::AudioSource>();
    s->loop = looping;
    s->playOnAwake = false;
    return s;
}

engine::AudioSource* SwitchedLoop(engine::GameObject* go, const char* clip) {
    auto* s = AddSound(go, clip, true);
    s->SetEnabled(false);
    return s;
}

}  // namespace content
