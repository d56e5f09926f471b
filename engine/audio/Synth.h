#pragma once
#include <cstdint>
#include <vector>

namespace engine::synth {

// Building blocks of the sounds made in code: mono sample buffers at the default clip rate.
using Samples = std::vector<float>;

constexpr float kTwoPi = 6.2831853f;

int Count(float seconds);

// A small deterministic noise source, so a clip sounds the same in every run.
struct Noise {
    uint32_t state;
    float White();
};

// One-pole filters, enough to colour noise: a low pass keeps the rumble, a high pass the hiss.
struct OnePole {
    float a;  // 0 passes everything, towards 1 keeps only the slowest motion
    float y = 0;
    float Low(float x) { return y = a * y + (1 - a) * x; }
    float High(float x) { return x - Low(x); }
};

// A resonance at hz ringing for about ring seconds, for knocks and bells struck by an impulse.
struct Resonator {
    Resonator(float hz, float ring);
    float Step(float x);
    float b1, b2, y1 = 0, y2 = 0;
};

// Short fades at both ends, so a clip that is not looped starts and ends without a click.
void Fade(Samples& s, float seconds);
// Folds the last seconds of s over its start, so its end runs on into its start: noise and
// anything not made of whole cycles loops without a seam.
void JoinEnds(Samples& s, float seconds);
// Scales s so its loudest sample is peak.
void Normalise(Samples& s, float peak);
// Adds add into s from sample at on, scaled by gain, growing s when add runs past its end.
void Overlay(Samples& s, const Samples& add, int at, float gain);

}  // namespace engine::synth
