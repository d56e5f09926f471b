#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioSystem::AudioSystem() : _runtime(&Runtime::Current()) {
    // The clock reads as if it had run since the runtime began, whenever audio is first touched.
    _dspTime = _clockSeen = _runtime->time().unscaledTime;
    // Audio is polled with the other I/O pumps, before Update reads isPlaying. The step is taken
    // from the runtime's unscaled clock rather than the frame's dt, so a system made part-way
    // through a frame does not count that frame twice.
    _hook = _runtime->AddFrameHook(FramePhase::Network, [this] {
        double now = _deviceClock ? _deviceClock() : _runtime->time().unscaledTime;
        double step = now - _clockSeen;
        _clockSeen = now;
        Advance(step);
    });
    // Sources made before a slot reset carry on under the new system.
    for (AudioSource* s : _runtime->FindObjectsOfType<AudioSource>(true)) Register(s);
}

// The runtime clears its slots before its hooks, so the hook can always be taken out here; a
// slot reset and made again then never advances the clock twice a frame.
AudioSystem::~AudioSystem() { _runtime->RemoveFrameHook(_hook); }

AudioSystem& AudioSystem::Current() { return Runtime::Current().Get<AudioSystem>(); }

void AudioSystem::Register(AudioSource* source) { _sources.emplace_back(source); }

void AudioSystem::SetClock(std::function<double()> deviceSeconds) {
    _deviceClock = std::move(deviceSeconds);
    _clockSeen = _deviceClock ? _deviceClock() : _runtime->time().unscaledTime;
}

void AudioSystem::SetVolume(float v) {
    if (!std::isfinite(v)) return;
    _volume = std::clamp(v, 0.0f, 1.0f);
}

void AudioSystem::Advance(double seconds) {
    if (_paused || seconds <= 0) return;
    _dspTime += seconds;
    _sources.erase(std::remove_if(_sources.begin(), _sources.end(), [](const Ref<AudioSource>& s) { return !s; }),
                   _sources.end());
    // A snapshot: a source's end may not add or drop sources, but keep the loop safe if it ever does.
    // The buffer is kept between calls, so a steady frame copies without allocating.
    _advancing.assign(_sources.begin(), _sources.end());
    for (const auto& s : _advancing)
        if (auto* src = s.get()) src->Advance(_dspTime, seconds);
    _advancing.clear();
}

}  // namespace engine
