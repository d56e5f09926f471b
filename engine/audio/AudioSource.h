#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class AudioClip;

// A sound emitter: one main voice (the clip, played, scheduled on the audio clock or paused)
// and any number of one-shot voices layered over it. Its clock is the audio system's, which the
// frame advances before Update. A voice that is not looping ends by itself once its clip's
// length has played at the source's pitch. Output is the desktop mixer's; this is the state.
class AudioSource : public Component {
public:
    bool loop = false;
    bool mute = false;
    // Play each time the source becomes enabled (and at creation), if it has a clip.
    bool playOnAwake = true;
    // 0: heard the same wherever the listener is (the cab's own sounds, the interface); 1: a
    // sound of its place in the world, at full level within minDistance of the listener, falling
    // with distance beyond it and silent past maxDistance.
    float spatialBlend = 0;
    float minDistance = 5;
    float maxDistance = 400;

    AudioSource();

    AudioClip* clip() const { return _clip; }
    // A new clip stops the main voice, as a playing voice cannot change its sound mid-way.
    void SetClip(AudioClip* clip);
    float pitch() const { return _pitch; }
    // Clamped to -3..3; a negative pitch plays at its magnitude (reverse playback is not modelled).
    void SetPitch(float pitch);
    float volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    // The share of its volume heard at the listener's position.
    float DistanceGain(Vector3 listener) const;

    // Starts the main voice from the beginning now.
    void Play();
    // Starts the main voice from the beginning when the audio clock reaches dspTime (or at once if
    // that has passed). The source counts as playing while it waits.
    void PlayScheduled(double dspTime);
    // Adds a voice playing clip once, at volumeScale of the source's volume; clip() is unchanged.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);
    // Ends every voice, a scheduled start included.
    void Stop();
    // Holds every voice where it is until UnPause.
    void Pause();
    void UnPause();

    // True while the main voice plays or waits for its scheduled start, or a one-shot plays,
    // and the source is not paused.
    bool isPlaying() const;
    bool isScheduled() const { return _state == State::Scheduled; }
    bool isPaused() const { return _paused; }
    double scheduledStartTime() const { return _scheduledStart; }
    // The main voice's position in its clip, seconds.
    float time() const { return static_cast<float>(_time); }
    void SetTime(float seconds);
    int oneShotCount() const { return static_cast<int>(_oneShots.size()); }

    // A stopped voice is not cut off but faded out over this long, so stopping a sound, or
    // switching its source off, never clicks. It no longer counts as playing.
    static constexpr double kStopFadeSeconds = 0.005;

    // A voice as the mixer plays it: position in the clip (seconds), gain relative to the source,
    // for a scheduled start the audio-clock time it begins at (else negative), and for a voice
    // fading out after a stop the seconds of its fade left (else negative).
    struct Voice {
        AudioClip* clip;
        double position;
        float gain;
        bool loops;
        double startsAt;
        double fadeLeft = -1;
    };
    // The voices sounding now (none while paused or muted), fading ones included.
    void CollectVoices(std::vector<Voice>& out) const;
    // True while a stopped voice is still fading out, so the mixer plays it even from a source
    // that was switched off.
    bool isFadingOut() const { return !_fading.empty(); }

    void OnEnable() override;
    void OnDisable() override;

    // The audio system's step: the clock now reads dspNow, seconds after its previous step.
    void Advance(double dspNow, double seconds);

private:
    enum class State { Stopped, Scheduled, Playing };
    struct OneShot {
        AudioClip* clip;
        float volumeScale;
        double time;
    };
    bool CanPlay(const char* what) const;
    void FadeOutSounding(bool oneShots);
    double Step(double seconds) const;

    AudioClip* _clip = nullptr;
    float _pitch = 1;
    float _volume = 1;
    State _state = State::Stopped;
    bool _paused = false;
    double _time = 0;
    double _scheduledStart = 0;
    std::vector<OneShot> _oneShots;
    std::vector<Voice> _fading;
};

}  // namespace engine
