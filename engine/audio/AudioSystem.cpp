#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioSystem::AudioSystem() {
    // The clock reads as if it had run since the runtime began, whenever audio is first touched.
    Runtime* rt = &Runtime::Current();
    _dspTime = _clockSeen = rt->time().unscaledTime;
    // Looked up again each frame instead of keeping `this`, so a reset slot leaves no dangling hook.
    // Audio is polled with the other I/O pumps, before Update reads isPlaying. The step is taken
    // from the runtime's unscaled clock rather than the frame's dt, so a system made part-way
    // through a frame does not count that frame twice.
    rt->AddFrameHook(FramePhase::Network, [rt] {
        auto* audio = rt->TryGet<AudioSystem>();
        if (!audio) return;
        double now = rt->time().unscaledTime;
        double step = now - audio->_clockSeen;
        audio->_clockSeen = now;
        audio->Advance(step);
    });
}

AudioSystem& AudioSystem::Current() { return Runtime::Current().Get<AudioSystem>(); }

void AudioSystem::Register(AudioSource* source) { _sources.emplace_back(source); }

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
    auto sources = _sources;
    for (const auto& s : sources)
        if (auto* src = s.get()) src->Advance(_dspTime, seconds);
}

}  // namespace engine
