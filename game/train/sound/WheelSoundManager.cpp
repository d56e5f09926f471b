#include "game/train/sound/WheelSoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/multiplayer/RoomLinks.h"
#include "game/train/sound/TrainSoundLinks.h"

namespace {
// Train speed per physics step to displayed km/h; the cab readouts use the same factor.
constexpr float kDisplayFactor = -30.0f;

template <class Link> const Link* As(const engine::Ref<engine::Component>& c) {
    return dynamic_cast<const Link*>(c.get());
}
template <class Link> engine::Ref<engine::Component> RefTo(Link* link) {
    return engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(link));
}
}  // namespace

void WheelSoundManager::Start() {
    // The speed source decides the volume, so it is found before any volume is set: a traffic
    // train's start sound would otherwise begin at the player's volume.
    if (auto* bot = GetComponentInParent<TrainSoundLinks::ITrafficTrainSpeed>()) {
        _botController = RefTo(bot);
    } else {
        if (auto* car = GetComponentInParent<CarMoveManager>()) _parentCarriage = car->gameObject();
        _controller = engine::Ref<DefaultTrainController>(engine::FindObjectOfType<DefaultTrainController>());
        if (_controller) {
            _camerasManager = engine::Ref<DefaultCamerasManager>(engine::FindObjectOfType<DefaultCamerasManager>());
        } else {
            _globalSync = RefTo(engine::FindObjectOfType<RoomLinks::IRoomPlayerPlacement>());
            _trainReceiver = RefTo(engine::FindObjectOfType<RoomLinks::IRoomTrainSpeed>());
        }
    }

    _activeSource = sourceA;
    if (sourceA && !speedClips.empty()) sourceA->SetClip(speedClips.front());
    const float volume = CurrentTargetVolume();
    if (_activeSource) _activeSource->SetVolume(volume);
    if (startSound) startSound->SetVolume(volume);
    if (sourceB) sourceB->SetVolume(0);
}

bool WheelSoundManager::MinePlayerInTrain() const {
    const auto* sync = As<RoomLinks::IRoomPlayerPlacement>(_globalSync);
    return sync && sync->IsMinePlayerInTrain();
}

float WheelSoundManager::CurrentTargetVolume() const {
    if (_botController) return nonPlayerVolume;
    if (_globalSync && !MinePlayerInTrain()) return nonPlayerVolume;
    return localPlayerVolume;
}

void WheelSoundManager::ReadSpeed() {
    if (const auto* bot = As<TrainSoundLinks::ITrafficTrainSpeed>(_botController)) {
        _inputSpeed = bot->GetTrafficSpeed() * kDisplayFactor;
    } else if (const DefaultTrainController* train = _controller.get()) {
        // A car standing free belongs to no moving train, and inside the train the cab's own
        // rolling sound plays instead. A model without a car is taken as part of the train.
        const bool standingFree = _parentCarriage && !_parentCarriage->transform()->parent();
        const bool inside = _camerasManager && _camerasManager->IsPlayerInsideTheTrain();
        _inputSpeed = standingFree || inside ? 0.0f : train->speed * kDisplayFactor;
    } else if (const auto* receiver = As<RoomLinks::IRoomTrainSpeed>(_trainReceiver)) {
        _inputSpeed = MinePlayerInTrain() ? 0.0f : receiver->GetTrainSpeed() * kDisplayFactor;
    }
    // With no source (or a source gone with its scene) the last value stays.
}

void WheelSoundManager::Update() {
    ReadSpeed();

    engine::AudioSource* active = _activeSource.get();
    if (active && active->isPlaying() && !IsCrossfading()) active->SetVolume(CurrentTargetVolume());

    if (_inputSpeed != 0.0f) {
        if (sourceA) sourceA->SetEnabled(true);
        if (sourceB) sourceB->SetEnabled(true);
        if (!speedClips.empty()) {
            const int32_t last = static_cast<int32_t>(speedClips.size()) - 1;
            // Clamped before the conversion: a zero or negative band width gives an infinite or
            // negative quotient, which no integer holds.
            float band = std::floor(std::fabs(_inputSpeed) / static_cast<float>(speedStepInterval));
            if (!(band >= 0.0f)) band = 0.0f;
            const int32_t index = band >= static_cast<float>(last) ? last : static_cast<int32_t>(band);
            if (index != _lastClipIndex) {
                CrossfadeTo(speedClips[static_cast<size_t>(index)]);
                _lastClipIndex = index;
            }
        }
        if (auto* heard = _activeSource.get(); heard && !heard->isPlaying()) heard->Play();
    } else {
        if (sourceA) sourceA->SetEnabled(false);
        if (sourceB) sourceB->SetEnabled(false);
        StopCrossfade();
        _lastClipIndex = -1;
    }
}

void WheelSoundManager::CrossfadeTo(engine::AudioClip* clip) {
    if (!sourceB || !_activeSource) return;
    engine::Ref<engine::AudioSource> fadeOut = _activeSource;
    engine::Ref<engine::AudioSource> fadeIn = fadeOut.get() == sourceA.get() ? sourceB : sourceA;
    if (!fadeIn) return;
    fadeIn->SetClip(clip);
    fadeIn->Play();
    StopCrossfade();
    _activeSource = fadeIn;
    _fadeCoroutine = StartRoutine(Crossfade(fadeOut, fadeIn, crossfadeDuration));
}

void WheelSoundManager::StopCrossfade() {
    if (_fadeCoroutine.IsRunning()) StopRoutine(_fadeCoroutine);
    _fadeCoroutine = engine::Routine();
}

engine::Routine WheelSoundManager::Crossfade(engine::Ref<engine::AudioSource> fadeOut,
                                             engine::Ref<engine::AudioSource> fadeIn, float duration) {
    const float s = fadeOut ? fadeOut->volume() : 0.0f;
    const float g = CurrentTargetVolume();
    float t = 0;
    while (t < duration) {
        t += engine::Time::deltaTime();
        const float k = engine::Mathf::Clamp01(t / duration);
        if (fadeIn) fadeIn->SetVolume(g * k);
        if (fadeOut) fadeOut->SetVolume(s * (1 - k));
        co_await engine::NextFrame();
    }
    if (fadeIn) fadeIn->SetVolume(g);
    if (fadeOut) {
        fadeOut->SetVolume(0);
        fadeOut->Stop();
    }
}
