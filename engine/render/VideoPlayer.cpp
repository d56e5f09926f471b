/*
 * Runs a playback clock for a named clip, which is playing, paused or stopped; the two flags are
 * never both true. OnEnable may start it, Update advances it, and Stop, SetClip and disabling put
 * it back to zero.
 */
#include "engine/render/VideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

VideoPlayer::VideoPlayer() { ComponentList<VideoPlayer>::Add(this); }

void VideoPlayer::SetClip(std::string clipName) {
    _clip = std::move(clipName);
    _playing = false;
    _paused = false;
    _time = 0;
}

void VideoPlayer::Play() {
    if (_clip.empty()) {
        Log::Warning("VideoPlayer '" + name() + "' has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("VideoPlayer '" + name() + "' cannot play while disabled");
        return;
    }
    // The position is left alone, so playback continues from where Pause or SetTime left it.
    _playing = true;
    _paused = false;
}

void VideoPlayer::Pause() {
    // Pausing a stopped player changes nothing, so isPaused() means that playback was interrupted.
    if (!_playing) return;
    _playing = false;
    _paused = true;
}

void VideoPlayer::Stop() {
    _playing = false;
    _paused = false;
    _time = 0;
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    if (track == 0) _track0Enabled = enabled;
}

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    if (track == 0) _target = Ref<AudioSource>(source);
}

AudioSource* VideoPlayer::GetTargetAudioSource(int track) const { return track == 0 ? _target.get() : nullptr; }

void VideoPlayer::OnEnable() {
    if (playOnAwake && !_clip.empty()) Play();
}

// A disabled player stops, as the engine's does; its position is lost.
void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
    if (!_playing) return;
    // At playbackSpeed 2, a step of 0.02 s moves the position by 0.04 s.
    _time += static_cast<double>(Time::deltaTime()) * playbackSpeed;
}

}  // namespace engine
