#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// A sound made in code: mono samples at the default rate. The builders make the game's sounds;
// each is deterministic, so a clip sounds the same in every run, and each is scaled to the peak
// it is given, so the levels of the mix are set where the clips are registered.
class GeneratedClip : public AudioClip {
public:
    GeneratedClip(std::string name, std::vector<float> samples);
    const float* sampleData() const override { return _data.data(); }
    const std::vector<float>& data() const { return _data; }

    // The three parts of a held sound. The attack ends on the phase the loop starts from, and the
    // loop holds whole cycles of every note, so attack, loop and loop again join without a seam
    // (a loop lasts a whole number of two seconds).
    enum class Part { Attack, Loop, Release };
    // A pitched sound over one or more notes sounding together: a horn's chord, a whistle, a
    // motor's hum with its whine on a high harmonic.
    struct Voice {
        std::vector<float> notes;      // Hz
        std::vector<float> harmonics;  // amplitude of harmonic 1, 2, 3 ...
        float breath = 0;              // share of noise blown through it (a whistle's air)
        float glide = 1;               // pitch at the attack's start and the release's end, to the held pitch
        float pulse = 0;               // depth of a beat at half the first note (an engine's firing)
        uint32_t seed = 1;
    };
    static std::shared_ptr<GeneratedClip> Held(std::string name, const Voice& voice, Part part, float seconds,
                                               float peak);
    // Rolling noise over a hum at hz: wheels on rails. Loops without a seam.
    static std::shared_ptr<GeneratedClip> Rumble(std::string name, float hz, float seconds, float roughness,
                                                 uint32_t seed, float peak);
    // A steam engine's exhaust, beats blasts a loop. Loops without a seam.
    static std::shared_ptr<GeneratedClip> Chuffs(std::string name, int beats, float seconds, uint32_t seed,
                                                 float peak);
    // Metallic knocks at the given times (a wheel over rail joints); a loop when the last knock
    // has died away before the clip's end.
    static std::shared_ptr<GeneratedClip> Knocks(std::string name, const std::vector<float>& at, float seconds,
                                                 float peak);
    // Air hiss with the squeal of shoes on the wheels. Loops without a seam.
    static std::shared_ptr<GeneratedClip> Brake(std::string name, float seconds, uint32_t seed, float peak);
    // A struck bell at hz, strikes times, interval seconds apart.
    static std::shared_ptr<GeneratedClip> Bell(std::string name, float hz, int strikes, float interval, float peak);
    // Struck notes one after another, spacing seconds apart (chimes of doors, shops, stations).
    static std::shared_ptr<GeneratedClip> Chime(std::string name, const std::vector<float>& notes, float spacing,
                                                float peak);
    // Filtered noise: radio static, a crash, a spray; murmur shapes it like distant speech.
    static std::shared_ptr<GeneratedClip> Noise(std::string name, float seconds, float smoothing, bool murmur,
                                                uint32_t seed, float peak);
    // The door chime, then the leaves running and closing with a thud.
    static std::shared_ptr<GeneratedClip> Doors(std::string name, float peak);
    // The station's attention chime, then the voice.
    static std::shared_ptr<GeneratedClip> Announcement(std::string name, uint32_t seed, float peak);

private:
    std::vector<float> _data;
};

}  // namespace engine
