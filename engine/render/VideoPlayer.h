#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2 };

// Plays a video clip onto its object; the picture is the desktop renderer's, the clock is ours.
// Playback time advances with game time while playing.
class VideoPlayer : public Component {
public:
    bool playOnAwake = true;
    float playbackSpeed = 1;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;

    VideoPlayer();

    const std::string& clip() const { return _clip; }
    // A new clip starts from its beginning, stopped.
    void SetClip(std::string clipName);

    bool isPlaying() const { return _playing; }
    bool isPaused() const { return _paused; }
    double time() const { return _time; }
    void SetTime(double seconds) { _time = seconds < 0 ? 0 : seconds; }

    void Play();
    void Pause();
    void Stop();

    // Audio tracks; track 0 is the one clips carry.
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const { return track == 0 && _track0Enabled; }
    void SetTargetAudioSource(int track, AudioSource* source);
    AudioSource* GetTargetAudioSource(int track) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::string _clip;
    bool _playing = false;
    bool _paused = false;
    double _time = 0;
    bool _track0Enabled = true;
    Ref<AudioSource> _target;
};

}  // namespace engine
