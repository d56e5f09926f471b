#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// A voice ends once fewer than half a sample remain: positions summed from float frame times
// fall a hair short of a length they reach exactly in samples.
bool Finished(const AudioClip& clip, double position) {
    double halfSample = clip.frequency() > 0 ? 0.5 / clip.frequency() : 0.0;
    return position + halfSample >= clip.exactLength();
}
}  // namespace

AudioSource::AudioSource() { AudioSystem::Current().Register(this); }

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip) return;
    FadeOutSounding(false);
    _clip = clip;
    _state = State::Stopped;
    _time = 0;
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    _pitch = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::DistanceGain(Vector3 listener) const {
    if (spatialBlend <= 0) return 1;
    const float d = Vector3::Distance(transform()->position(), listener);
    const float near = std::max(minDistance, 0.01f), far = std::max(maxDistance, near);
    // Inverse distance, as sound spreads, eased to nothing over the last fifth of the range so a
    // sound leaving it does not stop on a step.
    float g = d <= near ? 1.0f : near / d;
    g *= std::clamp((far - d) / (0.2f * far), 0.0f, 1.0f);
    const float blend = std::min(spatialBlend, 1.0f);
    return 1 - blend + blend * g;
}

bool AudioSource::CanPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        Log::Warning(std::string("Can not ") + what + " a disabled audio source '" + name() + "'");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    if (!_clip) return;
    FadeOutSounding(false);  // starting over from the top
    _state = State::Playing;
    _paused = false;
    _time = 0;
}

void AudioSource::PlayScheduled(double dspTime) {
    if (!CanPlay("schedule")) return;
    if (!_clip) return;
    _state = State::Scheduled;
    _paused = false;
    _time = 0;
    _scheduledStart = std::max(dspTime, AudioSystem::Current().dspTime());
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called with a null audio clip on '" + name() + "'");
        return;
    }
    if (!CanPlay("play")) return;
    _oneShots.push_back({clip, volumeScale, 0.0});
}

void AudioSource::FadeOutSounding(bool oneShots) {
    if (_paused || mute) return;
    if (_clip && _state == State::Playing) _fading.push_back({_clip, _time, 1.0f, loop, -1.0, kStopFadeSeconds});
    if (oneShots)
        for (const auto& s : _oneShots)
            _fading.push_back({s.clip, s.time, s.volumeScale, false, -1.0, kStopFadeSeconds});
}

void AudioSource::Stop() {
    FadeOutSounding(true);
    _state = State::Stopped;
    _paused = false;
    _time = 0;
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (_state != State::Stopped || !_oneShots.empty()) _paused = true;
}

void AudioSource::UnPause() { _paused = false; }

bool AudioSource::isPlaying() const { return !_paused && (_state != State::Stopped || !_oneShots.empty()); }

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    double limit = _clip ? _clip->exactLength() : 0.0;
    _time = std::clamp(static_cast<double>(seconds), 0.0, limit);
}

void AudioSource::CollectVoices(std::vector<Voice>& out) const {
    if (_paused || mute) return;
    if (_clip && _state == State::Playing) out.push_back({_clip, _time, 1.0f, loop, -1.0});
    if (_clip && _state == State::Scheduled) out.push_back({_clip, 0.0, 1.0f, loop, _scheduledStart});
    for (const auto& s : _oneShots) out.push_back({s.clip, s.time, s.volumeScale, false, -1.0});
    out.insert(out.end(), _fading.begin(), _fading.end());
}

void AudioSource::OnEnable() {
    if (playOnAwake && _clip) Play();
}

// A disabled source falls silent for good; enabling it again plays afresh (or not at all).
void AudioSource::OnDisable() { Stop(); }

double AudioSource::Step(double seconds) const { return seconds * std::fabs(static_cast<double>(_pitch)); }

void AudioSource::Advance(double dspNow, double seconds) {
    if (_paused) return;
    // The clock is summed from float frame times like positions are, so a start due at the
    // very end of another voice is taken with the same half-sample slack that voice ends with.
    double slack = _clip && _clip->frequency() > 0 ? 0.5 / _clip->frequency() : 0.0;
    if (_state == State::Scheduled && dspNow + slack >= _scheduledStart) {
        _state = State::Playing;
        // Only the part of the step after the scheduled moment is heard.
        _time = Step(std::max(0.0, dspNow - _scheduledStart));
    } else if (_state == State::Playing) {
        _time += Step(seconds);
    }
    if (_state == State::Playing && _clip && Finished(*_clip, _time)) {
        double length = _clip->exactLength();
        if (loop && length > 0) {
            _time = std::fmod(_time, length);
            if (Finished(*_clip, _time)) _time = 0;
        } else {
            _state = State::Stopped;
            _time = 0;
        }
    }
    for (auto& shot : _oneShots) shot.time += Step(seconds);
    for (auto& f : _fading) {
        f.position += Step(seconds);
        f.fadeLeft -= seconds;
    }
    _fading.erase(std::remove_if(_fading.begin(), _fading.end(),
                                 [](const Voice& f) { return f.fadeLeft <= 0 || (!f.loops && Finished(*f.clip, f.position)); }),
                  _fading.end());
    _oneShots.erase(std::remove_if(_oneShots.begin(), _oneShots.end(),
                                   [](const OneShot& s) { return Finished(*s.clip, s.time); }),
                    _oneShots.end());
}

}  // namespace engine
