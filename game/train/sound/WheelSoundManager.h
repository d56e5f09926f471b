#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
}
class DefaultTrainController;
class DefaultCamerasManager;

// The rolling sound heard from outside a train: one looped clip per speed band, crossfaded
// between two sources when the band changes. It follows whichever train carries it: a traffic
// train, the free-drive train, or the shared train of a room.
class WheelSoundManager : public engine::Component {
public:
    // Set on the model that carries the component.
    int32_t speedStepInterval = 10;
    engine::Ref<engine::AudioSource> startSound;  // may be empty
    float localPlayerVolume = 0.3f;
    float nonPlayerVolume = 0.1f;
    engine::Ref<engine::AudioSource> sourceA;
    engine::Ref<engine::AudioSource> sourceB;  // may be empty: then the clip never changes
    float crossfadeDuration = 0.5f;
    std::vector<engine::AudioClip*> speedClips;  // slowest band first (assets, not scene objects)

    void Start() override;
    void Update() override;

    // The volume the heard source should have now.
    float CurrentTargetVolume() const;

    float inputSpeed() const { return _inputSpeed; }
    int32_t lastClipIndex() const { return _lastClipIndex; }
    engine::AudioSource* activeSource() const { return _activeSource.get(); }
    bool IsCrossfading() const { return _fadeCoroutine.IsRunning(); }

private:
    void ReadSpeed();
    void CrossfadeTo(engine::AudioClip* clip);
    engine::Routine Crossfade(engine::Ref<engine::AudioSource> fadeOut, engine::Ref<engine::AudioSource> fadeIn,
                              float duration);
    void StopCrossfade();
    bool MinePlayerInTrain() const;

    float _inputSpeed = 0;
    // The traffic train and the room components are reached through the interfaces of
    // TrainSoundLinks.h and RoomLinks.h; the handles keep them weak.
    engine::Ref<engine::Component> _botController;
    engine::Ref<DefaultTrainController> _controller;
    engine::Ref<engine::Component> _globalSync;
    engine::Ref<engine::Component> _trainReceiver;
    engine::Ref<DefaultCamerasManager> _camerasManager;
    engine::Ref<engine::GameObject> _parentCarriage;
    int32_t _lastClipIndex = -1;
    engine::Ref<engine::AudioSource> _activeSource;
    engine::Routine _fadeCoroutine;
};
