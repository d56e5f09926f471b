/*
 * Computes sounds sample by sample as mono clips at the default rate. Each generator fills a
 * buffer by adding tones, filtered noise or struck resonances, then hands it to Make, which sets
 * the level and wraps it as a clip. Sounds meant to loop take their noise from LoopedNoise and fit
 * their tones to whole cycles, so the end meets the start. One-off sounds are faded instead, and
 * the composite ones copy the samples of simpler clips and lay further layers over them.
 */
#include "engine/audio/GeneratedClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace engine {

namespace {
using synth::Count;
using synth::kTwoPi;
using synth::Samples;
constexpr float kRate = AudioClip::kDefaultFrequency;

// The last step of every generator. Since the level is set here, the weights inside a generator
// matter only relative to each other: doubling all of them changes nothing, doubling one shifts
// the balance.
std::shared_ptr<GeneratedClip> Make(std::string name, Samples s, float peak) {
    synth::Normalise(s, peak);
    return std::make_shared<GeneratedClip>(std::move(name), std::move(s));
}

// Noise that runs on from its last sample into its first: n samples made from n + fold.
Samples LoopedNoise(int n, uint32_t seed, float lowPass, float highPass) {
    // The surplus must match the 0.1 passed to JoinEnds below. Callers index the result up to n,
    // so the two have to change together.
    const int fold = Count(0.1f);
    synth::Noise rng{seed};
    synth::OnePole low{lowPass}, high{highPass};
    Samples s(static_cast<size_t>(n + fold));
    for (float& v : s) v = high.High(low.Low(rng.White()));
    synth::JoinEnds(s, 0.1f);
    return s;
}

// The pitch of a held sound at x (0..1) through its part, relative to the held pitch.
float PitchAt(GeneratedClip::Part part, float glide, float x) {
    // Attack bends from glide up to 1, quickly at first, and release goes from 1 back to glide,
    // slowly at first. With glide 0.9, both read 0.975 halfway. Each meets the held pitch exactly
    // where it joins the loop, so no jump in pitch is heard there.
    if (part == GeneratedClip::Part::Attack) return glide + (1 - glide) * (1 - (1 - x) * (1 - x));
    if (part == GeneratedClip::Part::Release) return 1 + (glide - 1) * x * x;
    return 1;
}

// Loudness through a part, matched at the joins as the pitch is: the attack rises to 1, the middle
// stays at 1 and the release leaves from 1. A quarter into the attack it is already 0.5; halfway
// through the release it is down to 0.25.
float EnvelopeAt(GeneratedClip::Part part, float x) {
    if (part == GeneratedClip::Part::Attack) return std::sqrt(x);
    if (part == GeneratedClip::Part::Release) return (1 - x) * (1 - x);
    return 1;
}

// One note of a held sound. The attack's phase is counted back from its end, where the loop
// takes over at phase zero.
void AddNote(Samples& s, float hz, const GeneratedClip::Voice& v, GeneratedClip::Part part) {
    const int n = static_cast<int>(s.size());
    // Phase is summed because the pitch moves, and in double because it reaches thousands of
    // radians: 440 Hz for two seconds is about 5529.
    std::vector<double> phase(s.size());
    if (part == GeneratedClip::Part::Attack) {
        double p = 0;
        // Stepping back before storing leaves the last sample one step short of zero, so the
        // loop's first sample, at zero, is the next one due. Phases here are negative, which the
        // sine takes as well.
        for (int i = n - 1; i >= 0; --i) {
            p -= kTwoPi * hz * PitchAt(part, v.glide, static_cast<float>(i) / n) / kRate;
            phase[static_cast<size_t>(i)] = p;
        }
    } else {
        double p = 0;
        for (int i = 0; i < n; ++i) {
            // The release starts at phase zero too, which is where a loop of whole cycles has just
            // come round to.
            phase[static_cast<size_t>(i)] = p;
            p += kTwoPi * hz * PitchAt(part, v.glide, static_cast<float>(i) / n) / kRate;
        }
    }
    for (int i = 0; i < n; ++i) {
        const double p = phase[static_cast<size_t>(i)];
        float tone = 0;
        for (size_t k = 0; k < v.harmonics.size(); ++k)
            tone += v.harmonics[k] * static_cast<float>(std::sin(static_cast<double>(k + 1) * p));
        // The half-order beat: loudness swings between 1 - pulse and 1 + pulse once every two
        // cycles, so a 110 Hz note throbs 55 times a second. A loop therefore needs an even number
        // of cycles to close.
        if (v.pulse > 0) tone *= 1 + v.pulse * static_cast<float>(std::sin(0.5 * p));
        // Added rather than assigned, so that several notes build a chord in one buffer.
        s[static_cast<size_t>(i)] += tone * EnvelopeAt(part, static_cast<float>(i) / n);
    }
}

// A knock's strike: a click of noise ringing a wheel's low body and its high metal.
Samples Strike(float scale, uint32_t seed) {
    const int n = Count(0.25f);
    Samples s(static_cast<size_t>(n));
    synth::Noise rng{seed};
    synth::Resonator body(170 * scale, 0.035f), ring(1150 * scale, 0.02f), tick(3100 * scale, 0.006f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The noise lasts 4 ms, about 176 samples, and tapers to nothing. After that the
        // resonators get zero input and what is heard is their own ringing.
        const float hit = t < 0.004f ? rng.White() * (1 - t / 0.004f) : 0.0f;
        s[static_cast<size_t>(i)] = 0.02f * body.Step(hit) + 0.012f * ring.Step(hit) + 0.006f * tick.Step(hit) +
                                    0.3f * hit;
    }
    return s;
}
}  // namespace

// The base class is initialised before _data, so samples.size() is read while the vector is still
// full; only then is it moved from.
GeneratedClip::GeneratedClip(std::string name, std::vector<float> samples)
    : AudioClip(std::move(name), static_cast<int>(samples.size()), kDefaultFrequency, 1), _data(std::move(samples)) {}

// Makes one of the three parts of a held sound. Attack, loop and release join up only if they are
// made from the same Voice, since they share its rounded pitches and its glide.
std::shared_ptr<GeneratedClip> GeneratedClip::Held(std::string name, const Voice& voice, Part part, float seconds,
                                                   float peak) {
    const int n = Count(seconds);
    Samples s(static_cast<size_t>(n));
    for (float note : voice.notes) {
        // Pitches on a half-hertz grid (a hertz one under a half-order beat) hold whole cycles in
        // any loop of a whole number of two seconds, and the three parts share them.
        const float grid = voice.pulse > 0 ? 1.0f : 0.5f;
        // Without a pulse, 110.3 becomes 110.5 Hz, which is 221 cycles in two seconds. With one it
        // becomes 110 Hz: 220 cycles and 110 full beats, where 221 would leave half a beat at the
        // seam. The lower bound stops a very low note rounding to 0 Hz, which would be silent.
        AddNote(s, std::max(grid, std::round(note / grid) * grid), voice, part);
    }
    if (voice.breath > 0) {
        Samples air = LoopedNoise(n, voice.seed, 0.3f, 0.9f);
        for (int i = 0; i < n; ++i)
            s[static_cast<size_t>(i)] +=
                voice.breath * air[static_cast<size_t>(i)] * EnvelopeAt(part, static_cast<float>(i) / n);
    }
    // Only the release ends in silence. Fading the other parts would put a dip at the join.
    if (part == Part::Release) synth::Fade(s, 0.005f);
    return Make(std::move(name), std::move(s), peak);
}

std::shared_ptr<GeneratedClip> GeneratedClip::Rumble(std::string name, float hz, float seconds, float roughness,
                                                     uint32_t seed, float peak) {
    const int n = Count(seconds);
    // The two layers use different seeds; with the same one they would be filtered copies of a
    // single noise.
    Samples rumble = LoopedNoise(n, seed, 0.985f, 0.0f);
    Samples roar = LoopedNoise(n, seed + 1, 0.8f, 0.97f);
    const float cycles = std::max(1.0f, std::round(hz * seconds));
    // The hum is moved to the nearest whole number of cycles: 41.3 Hz over two seconds is 82.6, so
    // it plays 83 at 41.5 Hz, and its octave closes as well. Dividing by the real sample length
    // rather than by seconds keeps this true when Count rounds.
    const float f = cycles / (static_cast<float>(n) / kRate);
    Samples s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float hum = std::sin(kTwoPi * f * t) + 0.4f * std::sin(kTwoPi * 2 * f * t);
        s[static_cast<size_t>(i)] =
            6 * rumble[static_cast<size_t>(i)] + 0.25f * roar[static_cast<size_t>(i)] + 0.2f * roughness * hum;
    }
    return Make(std::move(name), std::move(s), peak);
}

std::shared_ptr<GeneratedClip> GeneratedClip::Chuffs(std::string name, int beats, float seconds, uint32_t seed,
                                                     float peak) {
    const int n = Count(seconds);
    Samples blast = LoopedNoise(n, seed, 0.6f, 0.6f);
    Samples thump = LoopedNoise(n, seed + 1, 0.99f, 0.0f);
    // The period is cut from the real length, so the beats fill the loop exactly. A count of zero
    // or less is treated as one beat.
    const float period = static_cast<float>(n) / kRate / static_cast<float>(std::max(beats, 1));
    Samples s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The same envelope every beat, and the last beat's tail runs into the first's.
        const float t = std::fmod(static_cast<float>(i) / kRate, period);
        // Each beat starts at 1.15 and falls towards a floor of 0.15, so steam is still heard
        // between beats. With half-second beats it is down to about 0.16 when the next one
        // strikes.
        const float env = std::exp(-t * 9) + 0.15f;
        s[static_cast<size_t>(i)] = env * (blast[static_cast<size_t>(i)] + 8 * thump[static_cast<size_t>(i)]);
    }
    return Make(std::move(name), std::move(s), peak);
}

std::shared_ptr<GeneratedClip> GeneratedClip::Knocks(std::string name, const std::vector<float>& at, float seconds,
                                                     float peak) {
    Samples s(static_cast<size_t>(Count(seconds)));
    uint32_t seed = 11;
    for (float when : at) {
        // Each wheel rings a little differently.
        const float scale = 1.0f + 0.04f * static_cast<float>(seed % 5);
        // From 11 the scales run 1.04, 1.08, 1.12, 1.16, 1.0 and then repeat, but each strike
        // still has its own noise seed.
        synth::Overlay(s, Strike(scale, seed++), Count(when), 1.0f);
    }
    // Holds the clip to the length asked for: a knock at 0.9 in a one-second clip keeps 0.1 of its
    // 0.25 seconds. This has to come before the fade, so that the fade works on the length that is
    // kept.
    s.resize(static_cast<size_t>(Count(seconds)));
    synth::Fade(s, 0.002f);
    return Make(std::move(name), std::move(s), peak);
}

std::shared_ptr<GeneratedClip> GeneratedClip::Brake(std::string name, float seconds, uint32_t seed, float peak) {
    const int n = Count(seconds);
    Samples s = LoopedNoise(n, seed, 0.2f, 0.85f);
    const float length = static_cast<float>(n) / kRate;
    // Moves a frequency to the nearest one with whole cycles in the clip, at least one. The 1.5 Hz
    // wobble becomes 2 Hz in a one-second clip and stays 1.5 in a two-second one.
    auto whole = [length](float hz) { return std::max(1.0f, std::round(hz * length)) / length; };
    const float squeal = whole(2870), overtone = whole(4310), wobble = whole(1.5f);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float swell = 0.5f + 0.5f * std::sin(kTwoPi * wobble * t);
        s[static_cast<size_t>(i)] = 0.9f * s[static_cast<size_t>(i)] +
                                    swell * (0.25f * std::sin(kTwoPi * squeal * t) +
                                             0.08f * std::sin(kTwoPi * overtone * t));
    }
    return Make(std::move(name), std::move(s), peak);
}

std::shared_ptr<GeneratedClip> GeneratedClip::Bell(std::string name, float hz, int strikes, float interval,
                                                   float peak) {
    // A bell's partials are not harmonic; the high ones die first.
    const float ratio[] = {1.0f, 2.76f, 5.4f, 8.93f};
    const float amp[] = {1.0f, 0.55f, 0.3f, 0.15f};
    const float decay[] = {3.0f, 5.0f, 8.0f, 12.0f};
    // Leaves the last strike 1.2 seconds to ring: two strikes 0.5 apart make 1.7 seconds. By then
    // its slowest partial is at about 3 percent, and the fade takes off the rest.
    const int n = Count(interval * static_cast<float>(strikes - 1) + 1.2f);
    Samples s(static_cast<size_t>(n));
    for (int k = 0; k < strikes; ++k) {
        const int from = Count(interval * static_cast<float>(k));
        // Each strike rings to the end of the clip, under the later ones, and starts at sine phase
        // zero, so it adds no step.
        for (int i = from; i < n; ++i) {
            const float t = static_cast<float>(i - from) / kRate;
            float v = 0;
            for (int p = 0; p < 4; ++p) v += amp[p] * std::exp(-t * decay[p]) * std::sin(kTwoPi * hz * ratio[p] * t);
            s[static_cast<size_t>(i)] += v;
        }
    }
    synth::Fade(s, 0.05f);
    return Make(std::move(name), std::move(s), peak);
}

std::shared_ptr<GeneratedClip> GeneratedClip::Chime(std::string name, const std::vector<float>& notes, float spacing,
                                                    float peak) {
    // Counts a full spacing for the last note too, so three notes at 0.35 make 2.25 seconds and an
    // empty list gives 1.2 seconds of silence.
    const int n = Count(spacing * static_cast<float>(notes.size()) + 1.2f);
    Samples s(static_cast<size_t>(n));
    for (size_t k = 0; k < notes.size(); ++k) {
        const int from = Count(spacing * static_cast<float>(k));
        for (int i = from; i < n; ++i) {
            const float t = static_cast<float>(i - from) / kRate;
            const float f = notes[k];
            // A soft mallet: the strike's first milliseconds rise instead of starting on a step.
            const float onset = std::min(1.0f, t / 0.004f);
            s[static_cast<size_t>(i)] += onset * std::exp(-t * 2.5f) *
                                         (std::sin(kTwoPi * f * t) + 0.25f * std::exp(-t * 6) * std::sin(kTwoPi * 3 * f * t));
        }
    }
    synth::Fade(s, 0.05f);
    return Make(std::move(name), std::move(s), peak);
}

std::shared_ptr<GeneratedClip> GeneratedClip::Noise(std::string name, float seconds, float smoothing, bool murmur,
                                                    uint32_t seed, float peak) {
    const int n = Count(seconds);
    Samples s(static_cast<size_t>(n));
    synth::Noise rng{seed};
    synth::OnePole low{std::clamp(smoothing, 0.0f, 0.999f)};
    for (int i = 0; i < n; ++i) {
        float v = low.Low(rng.White());
        if (murmur) {
            // Syllable-like swells of a voice band, a few per second.
            const float t = static_cast<float>(i) / kRate;
            // The product of the two sines stays within -1..1, so the envelope stays within 0..1
            // and never flips the sign. It is the same as mixing swells of 2.6 and 4 Hz, which
            // keeps the rhythm uneven.
            const float envelope = 0.5f + 0.5f * std::sin(kTwoPi * 3.3f * t) * std::sin(kTwoPi * 0.7f * t + 1);
            v *= envelope * (1 + 0.5f * std::sin(kTwoPi * 180 * t));
        }
        s[static_cast<size_t>(i)] = v;
    }
    synth::Fade(s, 0.02f);
    return Make(std::move(name), std::move(s), peak);
}

std::shared_ptr<GeneratedClip> GeneratedClip::Doors(std::string name, float peak) {
    // The chime is a temporary that ends with this statement, so its samples are copied.
    Samples s = Chime("", {698, 587, 466}, 0.35f, 0.5f)->data();
    // The leaves run for a second on their rollers and meet with a thud.
    const float start = 1.1f, run = 1.2f;
    const int n = Count(run);
    Samples motion(static_cast<size_t>(n));
    synth::Noise rng{23};
    synth::OnePole roll{0.97f}, air{0.5f};
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(n);
        // Half a sine: the rolling grows from silence, is loudest midway and dies away again.
        const float env = std::sin(3.14159f * x);
        motion[static_cast<size_t>(i)] = env * (3 * roll.Low(rng.White()) + 0.15f * air.High(rng.White()));
    }
    synth::Overlay(s, motion, Count(start), 1.0f);
    // The thud lands at 2.25 seconds, 0.05 before the rolling ends, so no gap opens between them.
    // Scale 0.7 lowers the strike's body from 170 to 119 Hz.
    synth::Overlay(s, Strike(0.7f, 5), Count(start + run - 0.05f), 1.5f);
    synth::Fade(s, 0.02f);
    return Make(std::move(name), std::move(s), peak);
}

std::shared_ptr<GeneratedClip> GeneratedClip::Announcement(std::string name, uint32_t seed, float peak) {
    Samples s = Chime("", {523, 659, 784}, 0.3f, 0.6f)->data();
    Samples voice = Noise("", 2.6f, 0.9f, true, seed, 1.0f)->data();
    // The murmur enters at 1.2 seconds, while the last chime note, struck at 0.6, still rings, and
    // runs to 3.8.
    synth::Overlay(s, voice, Count(1.2f), 0.5f);
    synth::Fade(s, 0.02f);
    return Make(std::move(name), std::move(s), peak);
}

}  // namespace engine
