/*
 * Listeners enter themselves in a component list when built, and HeardFrom takes the position from
 * the first active one it meets there. Volume and pause belong to the current AudioSystem, so
 * those calls just pass through.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Transform.h"

namespace engine {

AudioListener::AudioListener() { ComponentList<AudioListener>::Add(this); }

// Writes position on success only, so check the result before using it.
bool AudioListener::HeardFrom(Vector3& position) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return false;
    for (const auto& l : ComponentList<AudioListener>::All(*rt))
        if (l->isActiveAndEnabled()) {
            position = l->transform()->position();
            return true;
        }
    return false;
}

float AudioListener::volume() { return AudioSystem::Current().volume(); }
void AudioListener::SetVolume(float v) { AudioSystem::Current().SetVolume(v); }
bool AudioListener::pause() { return AudioSystem::Current().paused(); }
void AudioListener::SetPause(bool paused) { AudioSystem::Current().SetPaused(paused); }

}  // namespace engine
