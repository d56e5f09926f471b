#pragma once
#include <string>

namespace engine {

// A sound asset: its name and length. Samples, where a clip has them, are loaded by the audio layer.
class AudioClip {
public:
    AudioClip(std::string name, float length) : _name(std::move(name)), _length(length) {}
    const std::string& name() const { return _name; }
    float length() const { return _length; }

private:
    std::string _name;
    float _length;
};

}  // namespace engine
