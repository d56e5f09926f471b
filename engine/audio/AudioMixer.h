#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"

namespace engine {

class AudioSystem;

// Mixes a runtime's sounding voices into mono samples. The block is heard ahead of the audio
// clock (by what the device still holds), so each voice is read from where it will be by then.
class AudioMixer {
public:
    // n samples at rate; the first is heard at clock time blockStart while the clock reads now.
    void Mix(AudioSystem& system, double now, double blockStart, float* out, int n, int rate);

private:
    std::vector<AudioSource::Voice> _voices;
};

}  // namespace engine
