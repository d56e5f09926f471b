/*
 * Keeps an SDL device supplied by queueing mixed samples and derives the played time from what is
 * still queued. Open must succeed before anything else can run, as the constructor is private.
 * Pump needs calling more often than the lead lasts, or the queue runs dry.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
// How far ahead of the speaker the queue runs: enough to ride out a slow frame.
constexpr double kLeadSeconds = 0.1;
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    // No format changes are allowed, so SDL converts if the hardware differs and the queue stays
    // mono floats at kRate.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!dev) {
        if (error) *error = std::string("no sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    out->_device = dev;
    // SDL opens devices paused; without this the queue would never drain.
    SDL_PauseAudioDevice(dev, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioOutput::playedSeconds() const {
    const uint64_t pending = SDL_GetQueuedAudioSize(_device) / sizeof(float);
    return static_cast<double>(_queued - std::min<uint64_t>(pending, _queued)) / kRate;
}

void SdlAudioOutput::Pump(AudioSystem& system) {
    const uint64_t pending = SDL_GetQueuedAudioSize(_device) / sizeof(float);
    const auto lead = static_cast<uint64_t>(kLeadSeconds * kRate);
    // The lead is 4410 samples: with 1470 pending, 2940 are mixed, and their first is heard 1470 /
    // 44100 s, about 0.033 s, from now.
    if (pending >= lead) return;
    const int n = static_cast<int>(lead - pending);
    _block.resize(static_cast<size_t>(n));
    const double now = system.dspTime();
    _mixer.Mix(system, now, now + static_cast<double>(pending) / kRate, _block.data(), n, kRate);
    SDL_QueueAudio(_device, _block.data(), static_cast<Uint32>(_block.size() * sizeof(float)));
    _queued += static_cast<uint64_t>(n);
}

}  // namespace engine
