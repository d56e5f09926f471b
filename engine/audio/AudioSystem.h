#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class AudioSource;
class Runtime;

// One runtime's audio: the audio clock, the listener's volume and pause, and the sources it
// advances. Headless, the clock runs with unscaled game time; each frame, before Update, it
// advances the clock and then every source, so a source scheduled to follow another starts in
// the very step the first one ends.
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current runtime's audio, created (and hooked into its frame) on first use.
    static AudioSystem& Current();

    double dspTime() const { return _dspTime; }
    float volume() const { return _volume; }
    void SetVolume(float v);
    bool paused() const { return _paused; }
    void SetPaused(bool p) { _paused = p; }

    void Register(AudioSource* source);
    const std::vector<Ref<AudioSource>>& sources() const { return _sources; }
    // Drives the clock from a device (seconds of sound it has played) instead of game time, so
    // scheduled starts land on the samples the listener hears. Null returns to game time.
    void SetClock(std::function<double()> deviceSeconds);
    // Moves the clock on by seconds and plays every source for that long; run by the frame hook.
    // While the listener is paused nothing moves, the clock included, so sources scheduled
    // against it stay in step with the ones they follow.
    void Advance(double seconds);

private:
    Runtime* _runtime;
    int _hook;
    double _dspTime = 0;
    double _clockSeen = 0;  // the clock source's reading at the last advance
    std::function<double()> _deviceClock;
    float _volume = 1;
    bool _paused = false;
    std::vector<Ref<AudioSource>> _sources;
    std::vector<Ref<AudioSource>> _advancing;  // the snapshot Advance walks
};

}  // namespace engine
