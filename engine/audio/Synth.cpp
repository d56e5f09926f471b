/*
 * Generates and shapes sample buffers: the noise and resonator steps yield one sample a call from
 * state they carry along, and the other functions edit whole buffers in place. JoinEnds shortens
 * its buffer and Overlay may lengthen it.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

int Count(float seconds) { return std::max(1, static_cast<int>(seconds * AudioClip::kDefaultFrequency)); }

float Noise::White() {
    state = state * 1664525u + 1013904223u;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

Resonator::Resonator(float hz, float ring) {
    // After ring seconds the amplitude has decayed to 1/e, about 37%.
    const float r = std::exp(-1.0f / (std::max(ring, 1e-3f) * AudioClip::kDefaultFrequency));
    b1 = 2 * r * std::cos(kTwoPi * hz / AudioClip::kDefaultFrequency);
    b2 = -r * r;
}

float Resonator::Step(float x) {
    const float y = x + b1 * y1 + b2 * y2;
    y2 = y1;
    y1 = y;
    return y;
}

void Fade(Samples& s, float seconds) {
    // Capped at half the buffer so the two ramps never overlap.
    const size_t n = std::min(s.size() / 2, static_cast<size_t>(Count(seconds)));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

void JoinEnds(Samples& s, float seconds) {
    const size_t n = std::min(s.size() / 2, static_cast<size_t>(Count(seconds)));
    const size_t keep = s.size() - n;
    // Equal power, as the two ends are not alike sample by sample.
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        // At i = 0 this is purely s[keep], the sample that followed the new last one, so the loop
        // point is continuous.
        s[i] = s[i] * std::sqrt(k) + s[keep + i] * std::sqrt(1 - k);
    }
    s.resize(keep);
}

void Normalise(Samples& s, float peak) {
    float loudest = 0;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    // Silence would divide by zero.
    if (loudest <= 0) return;
    const float g = peak / loudest;
    for (float& v : s) v *= g;
}

void Overlay(Samples& s, const Samples& add, int at, float gain) {
    const size_t from = static_cast<size_t>(std::max(at, 0));
    if (s.size() < from + add.size()) s.resize(from + add.size(), 0.0f);
    for (size_t i = 0; i < add.size(); ++i) s[from + i] += gain * add[i];
}

}  // namespace engine::synth
