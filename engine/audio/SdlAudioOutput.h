#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioSystem;

// The sound device, fed from the frame loop: each frame tops its queue up to a short lead with
// freshly mixed samples. No callback thread: what the device has played is the audio clock.
class SdlAudioOutput {
public:
    static constexpr int kRate = 44100;

    // Null with the reason when there is no sound device.
    static std::unique_ptr<SdlAudioOutput> Open(std::string* error);
    ~SdlAudioOutput();

    // Seconds of sound the device has played.
    double playedSeconds() const;
    // Mixes and queues what the device needs next.
    void Pump(AudioSystem& system);

private:
    SdlAudioOutput() = default;
    uint32_t _device = 0;
    uint64_t _queued = 0;  // samples handed to the device so far
    AudioMixer _mixer;
    std::vector<float> _block;
};

}  // namespace engine
