#pragma once
#include <cmath>
#include <string>

namespace engine {

// A sound asset: its name, length and sample layout. Samples, where a clip has them, are loaded
// by the audio layer.
class AudioClip {
public:
    static constexpr int kDefaultFrequency = 44100;

    // A clip known by its length; its sample count is the length at the default rate.
    AudioClip(std::string name, float length)
        : _name(std::move(name)),
          _length(length),
          _frequency(kDefaultFrequency),
          _samples(static_cast<int>(std::lround(static_cast<double>(length) * kDefaultFrequency))) {}
    // A clip known by its samples (per channel) and rate, as a decoder reports it.
    AudioClip(std::string name, int samples, int frequency, int channels = 1)
        : _name(std::move(name)),
          _length(frequency > 0 ? static_cast<float>(static_cast<double>(samples) / frequency) : 0.0f),
          _frequency(frequency),
          _samples(samples),
          _channels(channels) {}

    virtual ~AudioClip() = default;

    const std::string& name() const { return _name; }
    // Mono samples at frequency() in -1..1, or null for a clip known only by its length.
    virtual const float* sampleData() const { return nullptr; }
    float length() const { return _length; }
    int samples() const { return _samples; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    // The length in double precision, for scheduling on the audio clock without drift.
    double exactLength() const { return _frequency > 0 ? static_cast<double>(_samples) / _frequency : 0.0; }

private:
    std::string _name;
    float _length;
    int _frequency;
    int _samples;
    int _channels = 1;
};

}  // namespace engine
