#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}
class DefaultTrainController;
class DefaultCamerasManager;

// The cab sounds of the free-drive train: engine, whistle and air horn as held sounds (a start
// part, a loop that follows it gaplessly, an end part), the brake, the clicking while moving and
// the rolling sound heard inside the train.
class DefaultTrainAudioController : public engine::Component {
public:
    enum class SoundState { Off = 0, Starting = 1, Looping = 2, Stopping = 3 };

    // Set in the scene.
    engine::Ref<engine::AudioSource> wheelSoundInside;
    engine::Ref<engine::AudioSource> clickingSound;
    engine::Ref<engine::AudioSource> brake;
    engine::Ref<engine::AudioSource> engineAudioSource;
    engine::Ref<engine::AudioSource> engineAudioSourceLoop;
    engine::Ref<engine::AudioSource> svistokAudioSource;
    engine::Ref<engine::AudioSource> svistokAudioSourceLoop;
    engine::Ref<engine::AudioSource> tifonAudioSource;
    engine::Ref<engine::AudioSource> tifonAudioSourceLoop;
    engine::Ref<DefaultTrainController> trainController;
    engine::Ref<DefaultCamerasManager> camerasManager;

    void Update() override { ManageAudio(); }

    void SvistokPointerDown() { _isSvistokPressed = true; }
    void SvistokPointerUp() { _isSvistokPressed = false; }
    void TifonPointerDown() { _isTifonPressed = true; }
    void TifonPointerUp() { _isTifonPressed = false; }

    // Advances one held sound by one frame. The loop is scheduled on the audio clock to begin
    // the instant the start part ends, so no frame boundary can open a gap between them.
    static void HandleThreePartSoundSeamless(engine::AudioSource* startEndSource, engine::AudioSource* loopSource,
                                             bool isPlayingInput, SoundState& currentState,
                                             engine::AudioClip* startClip, engine::AudioClip* loopClip,
                                             engine::AudioClip* endClip);

    SoundState engineState() const { return _engineState; }
    SoundState svistokState() const { return _svistokState; }
    SoundState tifonState() const { return _tifonState; }

private:
    void ManageAudio();

    SoundState _engineState = SoundState::Off;
    SoundState _svistokState = SoundState::Off;
    SoundState _tifonState = SoundState::Off;
    bool _isSvistokPressed = false;
    bool _isTifonPressed = false;
};
