#include "content/scenes/parts/CabSounds.h"

#include "engine/core/Runtime.h"

namespace content {

engine::AudioSource* HeldSoundSource(engine::GameObject* go, bool looping) {
    auto* s = go->AddComponent<engine::AudioSource>();
    s->loop = looping;
    s->playOnAwake = false;
    return s;
}

engine::AudioSource* SwitchedLoop(engine::GameObject* go, const char* clip) {
    auto* s = go->AddComponent<engine::AudioSource>();
    s->loop = true;
    s->SetClip(engine::Runtime::Current().assets().clips.Find(clip));
    s->playOnAwake = true;
    s->SetEnabled(false);
    return s;
}

}  // namespace content
