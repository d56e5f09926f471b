#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/GeneratedClip.h"
#include "engine/core/ComponentList.h"
#include "engine/render/VideoPlayer.h"

namespace engine {

void AudioMixer::Mix(AudioSystem& system, double now, double blockStart, float* out, int n, int rate) {
    std::fill(out, out + n, 0.0f);
    if (system.paused() || n <= 0 || rate <= 0) return;
    Vector3 ears;
    const bool placed = AudioListener::HeardFrom(ears);
    for (const auto& ref : system.sources()) {
        AudioSource* src = ref.get();
        if (!src || !(src->isActiveAndEnabled() || src->isFadingOut())) continue;
        _voices.clear();
        src->CollectVoices(_voices);
        if (_voices.empty()) continue;
        const double speed = std::fabs(static_cast<double>(src->pitch()));
        const float gain = src->volume() * system.volume() * (placed ? src->DistanceGain(ears) : 1.0f);
        for (const auto& v : _voices) AddVoice(v, now, blockStart, speed, gain, out, n, rate);
    }
    MixVideos(system, now, blockStart, out, n, rate);
    Limit(out, n, rate);
}

void AudioMixer::Limit(float* out, int n, int rate) {
    // The gain drops at once to what keeps a peak under the ceiling, so no sample ever clips, and
    // recovers slowly, so a loud moment does not pump the sounds under it.
    const float release = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * static_cast<float>(rate)));
    for (int i = 0; i < n; ++i) {
        const float level = std::fabs(out[i]);
        const float wanted = level > kCeiling ? kCeiling / level : 1.0f;
        _gain = wanted < _gain ? wanted : _gain + (wanted - _gain) * release;
        if (_gain > 0.9999f) _gain = 1;  // back to unity for good, not forever approaching it
        out[i] *= _gain;
    }
}

void AudioMixer::AddVoice(const AudioSource::Voice& v, double now, double blockStart, double speed, float gain,
                          float* out, int n, int rate) {
    const float* data = v.clip->sampleData();
    const int count = v.clip->samples();
    if (!data || count <= 0 || v.clip->frequency() <= 0) return;
    const double dt = 1.0 / rate;
    int first = 0;
    double pos = v.position + (blockStart - now) * speed;
    if (v.startsAt >= 0) {
        first = static_cast<int>(std::ceil((v.startsAt - blockStart) * rate));
        if (first >= n) return;
        pos = first < 0 ? -first * dt * speed : 0.0;
        first = std::max(first, 0);
    }
    const float g = gain * v.gain;
    // A fading voice is heard for what is left of its fade, on a straight ramp down to silence.
    const double fadeAt = v.fadeLeft - (blockStart - now);
    // Positions in clip samples, from the block's start rather than summed step by step, so a
    // voice ends on its last sample and not one past or short of it.
    const double startAt = pos * v.clip->frequency();
    const double step = dt * speed * v.clip->frequency();
    for (int i = first; i < n; ++i) {
        double at = startAt + (i - first) * step;
        if (at + 1e-6 >= count) {
            if (!v.loops) break;
            at = std::fmod(at + 1e-6, static_cast<double>(count));
        }
        float fade = 1;
        if (v.fadeLeft >= 0) {
            const double left = fadeAt - (i - first) * dt;
            if (left <= 0) break;
            fade = static_cast<float>(left / AudioSource::kStopFadeSeconds);
        }
        const int k = static_cast<int>(at);
        const float f = static_cast<float>(at - k);
        const float a = data[std::min(k, count - 1)];
        const float b = data[(k + 1 < count) ? k + 1 : (v.loops ? 0 : count - 1)];
        out[i] += fade * g * (a + (b - a) * f);
    }
}

void AudioMixer::MixVideos(AudioSystem& system, double now, double blockStart, float* out, int n, int rate) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return;
    for (const auto& ref : ComponentList<VideoPlayer>::All(*rt)) {
        VideoPlayer* video = ref.get();
        if (!video->isPlaying() || !video->IsAudioTrackEnabled(0) ||
            video->audioOutputMode == VideoAudioOutputMode::None)
            continue;
        float gain = system.volume();
        if (video->audioOutputMode == VideoAudioOutputMode::AudioSource) {
            AudioSource* target = video->GetTargetAudioSource(0);
            if (!target || !target->isActiveAndEnabled() || target->mute) continue;
            gain *= target->volume();
        }
        // A small speaker's tune, under the sounds of the world around it.
        if (!_soundtrack)
            _soundtrack = GeneratedClip::Chime("video soundtrack", {262, 330, 392, 330, 294, 349, 440, 349}, 0.5f, 0.12f);
        AddVoice({_soundtrack.get(), std::fmod(video->time(), _soundtrack->exactLength()), 1.0f, true, -1.0}, now,
                 blockStart, std::fabs(static_cast<double>(video->playbackSpeed)), gain, out, n, rate);
    }
}

}  // namespace engine
