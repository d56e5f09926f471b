#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// A sound made in code: mono samples at the default rate. The builders make the game's stand-in
// sounds; each is deterministic, so a clip sounds the same in every run.
class GeneratedClip : public AudioClip {
public:
    GeneratedClip(std::string name, std::vector<float> samples);
    const float* sampleData() const override { return _data.data(); }
    const std::vector<float>& data() const { return _data; }

    // A loopable engine drone around a base frequency (its length is a whole number of cycles).
    static std::shared_ptr<GeneratedClip> Hum(std::string name, float baseHz, float seconds, float roughness);
    // A rising or falling sweep used for engine start and stop.
    static std::shared_ptr<GeneratedClip> Sweep(std::string name, float fromHz, float toHz, float seconds);
    // A steady tone with harmonics (horns and whistles), faded in and out unless looping.
    static std::shared_ptr<GeneratedClip> Tone(std::string name, const std::vector<float>& hz, float seconds,
                                               bool loopable);
    // Two short knocks, as a wheel pair crossing a rail joint.
    static std::shared_ptr<GeneratedClip> Knock(std::string name, float seconds, float gapSeconds);
    // Filtered noise: brake hiss, radio static; murmur modulates it like distant speech.
    static std::shared_ptr<GeneratedClip> Noise(std::string name, float seconds, float smoothing, bool murmur,
                                                uint32_t seed);
    // A two-note chime.
    static std::shared_ptr<GeneratedClip> Chime(std::string name, float firstHz, float secondHz);

private:
    std::vector<float> _data;
};

}  // namespace engine
