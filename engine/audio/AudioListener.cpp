/*
 * Static access to the listener's volume and pause state, which live in the current AudioSystem;
 * every call fetches that system anew.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::Current().volume(); }
void AudioListener::SetVolume(float v) { AudioSystem::Current().SetVolume(v); }
bool AudioListener::pause() { return AudioSystem::Current().paused(); }
void AudioListener::SetPause(bool paused) { AudioSystem::Current().SetPaused(paused); }

}  // namespace engine
