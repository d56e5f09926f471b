/*
 * Forwards the clock read to the current runtime's AudioSystem, creating it on first use.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

double AudioSettings::dspTime() { return AudioSystem::Current().dspTime(); }

}  // namespace engine
