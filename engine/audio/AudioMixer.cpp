#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioMixer::Mix(AudioSystem& system, double now, double blockStart, float* out, int n, int rate) {
    std::fill(out, out + n, 0.0f);
    if (system.paused() || n <= 0 || rate <= 0) return;
    const double dt = 1.0 / rate;
    for (const auto& ref : system.sources()) {
        AudioSource* src = ref.get();
        if (!src || !src->isActiveAndEnabled()) continue;
        _voices.clear();
        src->CollectVoices(_voices);
        const double speed = std::fabs(static_cast<double>(src->pitch()));
        const float gain = src->volume() * system.volume();
        for (const auto& v : _voices) {
            const float* data = v.clip->sampleData();
            const int count = v.clip->samples();
            if (!data || count <= 0 || v.clip->frequency() <= 0) continue;
            int first = 0;
            double pos = v.position + (blockStart - now) * speed;
            if (v.startsAt >= 0) {
                first = static_cast<int>(std::ceil((v.startsAt - blockStart) * rate));
                if (first >= n) continue;
                pos = first < 0 ? -first * dt * speed : 0.0;
                first = std::max(first, 0);
            }
            const float g = gain * v.gain;
            // Positions in clip samples, from the block's start rather than summed step by step,
            // so a voice ends on its last sample and not one past or short of it.
            const double startAt = pos * v.clip->frequency();
            const double step = dt * speed * v.clip->frequency();
            for (int i = first; i < n; ++i) {
                double at = startAt + (i - first) * step;
                if (at + 1e-6 >= count) {
                    if (!v.loops) break;
                    at = std::fmod(at + 1e-6, static_cast<double>(count));
                }
                const int k = static_cast<int>(at);
                const float f = static_cast<float>(at - k);
                const float a = data[std::min(k, count - 1)];
                const float b = data[(k + 1 < count) ? k + 1 : (v.loops ? 0 : count - 1)];
                out[i] += g * (a + (b - a) * f);
            }
        }
    }
    for (int i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
