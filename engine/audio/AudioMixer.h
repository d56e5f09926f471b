#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace engine {

class AudioSystem;
class GeneratedClip;

// Mixes a runtime's sounding voices into mono samples. The block is heard ahead of the audio
// clock (by what the device still holds), so each voice is read from where it will be by then.
class AudioMixer {
public:
    // The sum of the voices never goes beyond this: a peak limiter stands at the end of the bus.
    static constexpr float kCeiling = 0.89f;  // -1 dBFS
    static constexpr float kLimiterReleaseSeconds = 0.25f;

    // n samples at rate; the first is heard at clock time blockStart while the clock reads now.
    // Playing videos add their soundtrack (a tune made in code, at the video's time), through
    // their target source's volume or, sent directly, at full volume.
    void Mix(AudioSystem& system, double now, double blockStart, float* out, int n, int rate);

private:
    void AddVoice(const AudioSource::Voice& v, double now, double blockStart, double speed, float gain, float* out,
                  int n, int rate);
    void Limit(float* out, int n, int rate);
    void MixVideos(AudioSystem& system, double now, double blockStart, float* out, int n, int rate);

    std::vector<AudioSource::Voice> _voices;
    std::shared_ptr<GeneratedClip> _soundtrack;
    float _gain = 1;  // the limiter's, carried from block to block
};

}  // namespace engine
