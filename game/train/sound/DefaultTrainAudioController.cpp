#include "game/train/sound/DefaultTrainAudioController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "game/data/SO/TrainData.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/train/DefaultTrainController.h"

namespace {
// Train speed per physics step to km/h, as the cab readouts show it.
constexpr float kDisplayFactor = -30.0f;
// The clicking clip is the rhythm of rail joints at this speed.
constexpr float kClickingKmh = 60.0f;

void EnableSource(const engine::Ref<engine::AudioSource>& source, bool on) {
    if (auto* s = source.get()) s->SetEnabled(on);
}
}  // namespace

void DefaultTrainAudioController::ManageAudio() {
    DefaultTrainController* train = trainController.get();
    if (!train || train->IsRedactorUsedAndTrainPerformanceAndNull()) return;

    const bool inside = camerasManager && camerasManager->IsPlayerInsideTheTrain();
    EnableSource(wheelSoundInside, inside);
    if (inside && wheelSoundInside) wheelSoundInside->SetPitch(train->speed * -0.5f);

    EnableSource(brake, train->IsTrainBraking());

    // Without a record there is nothing to hold: the held sounds run out through their end parts.
    const SO::TrainData* r = train->GetActiveTrainData();
    EnableSource(clickingSound, r && r->SpeedClicking && train->speed != 0.0f);
    const float kmh = std::fabs(train->speed * kDisplayFactor);
    // Joints come round faster the faster the train runs.
    if (clickingSound) clickingSound->SetPitch(std::clamp(kmh / kClickingKmh, 0.25f, 3.0f));
    // The motor's hum and whine climb with the speed it drives the train at.
    if (engineAudioSourceLoop) engineAudioSourceLoop->SetPitch(0.8f + 0.7f * std::min(kmh / 120.0f, 1.0f));

    HandleThreePartSoundSeamless(engineAudioSource.get(), engineAudioSourceLoop.get(),
                                 r && train->IsTrainAccelerating(), _engineState, r ? r->EngineStart : nullptr,
                                 r ? r->EngineLoop : nullptr, r ? r->EngineEnd : nullptr);
    HandleThreePartSoundSeamless(svistokAudioSource.get(), svistokAudioSourceLoop.get(), r && _isSvistokPressed,
                                 _svistokState, r ? r->SvistokStart : nullptr, r ? r->SvistokLoop : nullptr,
                                 r ? r->SvistokEnd : nullptr);
    HandleThreePartSoundSeamless(tifonAudioSource.get(), tifonAudioSourceLoop.get(), r && _isTifonPressed,
                                 _tifonState, r ? r->TifonStart : nullptr, r ? r->TifonLoop : nullptr,
                                 r ? r->TifonEnd : nullptr);
}

// currentState belongs to the caller, one for each sound, so the three run independently. Holding
// the input leads from Off through Starting to Looping; releasing it leads through Stopping back
// to Off.
void DefaultTrainAudioController::HandleThreePartSoundSeamless(engine::AudioSource* startEndSource,
                                                               engine::AudioSource* loopSource, bool isPlayingInput,
                                                               SoundState& currentState, engine::AudioClip* startClip,
                                                               engine::AudioClip* loopClip,
                                                               engine::AudioClip* endClip) {
    // A sound missing one of its sources stays silent rather than half-played.
    if (!startEndSource || !loopSource) return;

    if (isPlayingInput) {
        switch (currentState) {
            case SoundState::Off:
            case SoundState::Stopping: {
                // A press during the end clip cuts it off and starts over; both sources are
                // stopped so that nothing from the last run overlaps.
                startEndSource->Stop();
                loopSource->Stop();
                startEndSource->SetClip(startClip);
                startEndSource->loop = false;
                startEndSource->Play();
                loopSource->SetClip(loopClip);
                loopSource->loop = true;
                const double startLength = startClip ? startClip->exactLength() : 0.0;
                // The loop is booked on the audio clock instead of started by a later call, so
                // frame timing does not decide when it begins: at clock 10 with a start clip of
                // 1.5 seconds it is due at 11.5. Without a start clip it is due at once.
                loopSource->PlayScheduled(engine::AudioSettings::dspTime() + startLength);
                currentState = SoundState::Starting;
                break;
            }
            case SoundState::Starting:
                // Only the state changes here; the scheduled loop starts by itself.
                if (!startEndSource->isPlaying()) currentState = SoundState::Looping;
                break;
            case SoundState::Looping:
                break;
        }
        return;
    }

    switch (currentState) {
        case SoundState::Starting:
        case SoundState::Looping:
            // Stopping the loop source also cancels a loop still waiting for its start.
            startEndSource->Stop();
            loopSource->Stop();
            startEndSource->SetClip(endClip);
            startEndSource->loop = false;
            startEndSource->Play();
            currentState = SoundState::Stopping;
            break;
        case SoundState::Stopping:
            if (!startEndSource->isPlaying()) currentState = SoundState::Off;
            break;
        case SoundState::Off:
            break;
    }
}
