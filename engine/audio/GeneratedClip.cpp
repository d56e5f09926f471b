/*
 * Synthesises clips sample by sample from sines, decays and seeded noise. Each builder sizes a
 * buffer with Count, fills it from the time or phase of each sample, and moves it into a new clip.
 * Loopable sounds fit whole cycles into their length, while Sweep, Noise and non-looping tones are
 * faded at the ends instead.
 */
#include "engine/audio/GeneratedClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr int kRate = AudioClip::kDefaultFrequency;

// At least one sample, so a zero or tiny length still gives a buffer that is not empty.
int Count(float seconds) { return std::max(1, static_cast<int>(seconds * kRate)); }

// Short fades at both ends so a clip that is not looped starts and ends without a click.
void Fade(std::vector<float>& s, float seconds) {
    // Capped at half the clip so the two ramps never overlap. With n = 4 the gains from either end
    // are 0, 0.25, 0.5 and 0.75.
    const size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// The state wraps modulo 2^32 by unsigned arithmetic, so a seed gives the same sequence
// everywhere.
struct Lcg {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, giving values from -1 up to but not including 1; a
        // state of 0x80000000 gives 0.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }
};
}  // namespace

// The base is initialised before _data, so the size is read before the samples are moved away.
GeneratedClip::GeneratedClip(std::string name, std::vector<float> samples)
    : AudioClip(std::move(name), static_cast<int>(samples.size()), kDefaultFrequency, 1), _data(std::move(samples)) {}

std::shared_ptr<GeneratedClip> GeneratedClip::Hum(std::string name, float baseHz, float seconds, float roughness) {
    // Whole cycles of the base and of the slow wobble, so the loop point is seamless.
    const float cycles = std::max(1.0f, std::round(baseHz * seconds));
    // The pitch is bent to fit: 55.3 Hz over 2 s is 110.6 cycles, rounded to 111, so 55.5 Hz is
    // played. The length must be above zero, as it divides here.
    const float hz = cycles / seconds;
    const int n = Count(seconds);
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float wobble = 1 + roughness * std::sin(kTwoPi * 4.0f / seconds * t);
        // The partials are whole multiples of hz, so they close at the loop point too. At
        // roughness 1 they sum to at most 1.18, which the halving below brings to 0.59.
        float v = 0.5f * std::sin(kTwoPi * hz * t) + 0.25f * std::sin(kTwoPi * 2 * hz * t) * wobble +
                  0.12f * std::sin(kTwoPi * 3 * hz * t) + 0.06f * roughness * std::sin(kTwoPi * 7 * hz * t);
        s[static_cast<size_t>(i)] = 0.5f * v;
    }
    return std::make_shared<GeneratedClip>(std::move(name), std::move(s));
}

std::shared_ptr<GeneratedClip> GeneratedClip::Sweep(std::string name, float fromHz, float toHz, float seconds) {
    const int n = Count(seconds);
    std::vector<float> s(static_cast<size_t>(n));
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        // Phase is accumulated because the frequency changes at each sample; multiplying the
        // current frequency by elapsed time would bend the sweep past its target. From 100 to 200
        // Hz, the midpoint advances at 150 Hz.
        phase += kTwoPi * (fromHz + (toHz - fromHz) * k) / kRate;
        s[static_cast<size_t>(i)] = 0.3f * (std::sin(phase) + 0.5f * std::sin(2 * phase));
    }
    Fade(s, 0.01f);
    return std::make_shared<GeneratedClip>(std::move(name), std::move(s));
}

std::shared_ptr<GeneratedClip> GeneratedClip::Tone(std::string name, const std::vector<float>& hz, float seconds,
                                                   bool loopable) {
    const int n = Count(seconds);
    std::vector<float> s(static_cast<size_t>(n));
    // A copy, since looping adjusts the partials: 261.6 Hz over 4 s is 1046.4 cycles, so it
    // becomes 1046 / 4 = 261.5 Hz.
    std::vector<float> freq = hz;
    // A loop holds whole cycles of every partial.
    if (loopable)
        for (float& f : freq) f = std::max(1.0f, std::round(f * seconds)) / seconds;
    // Shared among the partials, so the peak stays within 0.4 * 1.3 = 0.52 however many there are.
    // An empty list gives silence, not a division by zero.
    const float gain = 0.4f / static_cast<float>(std::max<size_t>(freq.size(), 1));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0;
        for (float f : freq) v += std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2 * f * t);
        s[static_cast<size_t>(i)] = gain * v;
    }
    // A loop is left unfaded, as fades would make it dip at every repeat.
    if (!loopable) Fade(s, 0.03f);
    return std::make_shared<GeneratedClip>(std::move(name), std::move(s));
}

std::shared_ptr<GeneratedClip> GeneratedClip::Knock(std::string name, float seconds, float gapSeconds) {
    const int n = Count(seconds);
    std::vector<float> s(static_cast<size_t>(n));
    for (float start : {0.0f, gapSeconds}) {
        for (int i = 0; i < Count(0.08f); ++i) {
            const size_t at = static_cast<size_t>(start * kRate) + static_cast<size_t>(i);
            // A knock that runs past the clip's end is cut there.
            if (at >= s.size()) break;
            const float t = static_cast<float>(i) / kRate;
            // Added rather than assigned, so knocks closer than 0.08 s overlap. By 0.08 s the
            // decay is exp(-4.8), under 1 percent.
            s[at] += 0.8f * std::exp(-t * 60) * (std::sin(kTwoPi * 90 * t) + 0.5f * std::sin(kTwoPi * 230 * t));
        }
    }
    return std::make_shared<GeneratedClip>(std::move(name), std::move(s));
}

std::shared_ptr<GeneratedClip> GeneratedClip::Noise(std::string name, float seconds, float smoothing, bool murmur,
                                                    uint32_t seed) {
    const int n = Count(seconds);
    std::vector<float> s(static_cast<size_t>(n));
    Lcg rng{seed};
    float low = 0, envelope = 0;
    // Kept below 1, where the filter would take in no new noise and stay at 0.
    const float a = std::clamp(smoothing, 0.0f, 0.999f);
    for (int i = 0; i < n; ++i) {
        // One-pole low-pass: at 0.9, each sample keeps 90 percent of the last value and takes 10
        // percent of new noise.
        low = a * low + (1 - a) * rng.Next();
        float v = low;
        if (murmur) {
            // Syllable-like swells of a voice band, a few per second.
            const float t = static_cast<float>(i) / kRate;
            envelope = 0.5f + 0.5f * std::sin(kTwoPi * 3.3f * t) * std::sin(kTwoPi * 0.7f * t + 1);
            v = low * envelope * (1 + 0.5f * std::sin(kTwoPi * 180 * t));
        }
        s[static_cast<size_t>(i)] = std::clamp(v * 1.5f, -1.0f, 1.0f) * 0.5f;
    }
    Fade(s, 0.02f);
    return std::make_shared<GeneratedClip>(std::move(name), std::move(s));
}

std::shared_ptr<GeneratedClip> GeneratedClip::Chime(std::string name, float firstHz, float secondHz) {
    const int n = Count(1.4f);
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = std::exp(-t * 3) * std::sin(kTwoPi * firstHz * t);
        // The second note counts time from its own start, so its sine begins at zero without a
        // jump, over the first note's tail.
        if (t > 0.5f) v += std::exp(-(t - 0.5f) * 3) * std::sin(kTwoPi * secondHz * (t - 0.5f));
        s[static_cast<size_t>(i)] = 0.35f * v;
    }
    return std::make_shared<GeneratedClip>(std::move(name), std::move(s));
}

}  // namespace engine
