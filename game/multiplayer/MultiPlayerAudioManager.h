/*
 * Declares the component that keeps four pressed flags in step across the room and plays them. The
 * pointer methods send a control's new state, the flags hold what was last received, and the sound
 * states remember where each three-part sound stands between frames. Room events that take the
 * admin away clear the flags.
 */
#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "game/train/sound/DefaultTrainAudioController.h"

class MultiPlayerGlobalSync;
class MultiPlayerTrainReceiver;

// The shared train's cab sounds: the admin's engine, whistle, horn and brake controls reach
// every client, which plays them from the sound records of the train it shows. A held whistle
// or horn is let go on each client after maxHornDuration, so a lost release cannot leave it on.
class MultiPlayerAudioManager : public engine::NetworkCallbacksComponent {
public:
    using SoundState = DefaultTrainAudioController::SoundState;

    // Engine, whistle and horn each use two sources, one of them for the loop part; the brakes
    // have a single source that is switched on and off.
    engine::Ref<engine::AudioSource> engineAudioSource;
    engine::Ref<engine::AudioSource> engineAudioSourceLoop;
    engine::Ref<engine::AudioSource> svistokAudioSource;
    engine::Ref<engine::AudioSource> svistokAudioSourceLoop;
    engine::Ref<engine::AudioSource> tifonAudioSource;
    engine::Ref<engine::AudioSource> tifonAudioSourceLoop;
    engine::Ref<engine::AudioSource> brakesAudioSource;
    engine::Ref<engine::AudioSource> internalTrainSound;
    engine::Ref<MultiPlayerGlobalSync> globalSync;
    engine::Ref<MultiPlayerTrainReceiver> trainReceiver;
    // In seconds; it limits the whistle and the horn, while engine and brakes may be held without
    // end.
    float maxHornDuration = 10;

    void Awake() override;
    void Update() override;
    // Handlers accept the master client alone, so a release sent by the former admin may be
    // refused after the switch; the flags are cleared here instead.
    void OnMasterClientSwitched(engine::RoomPlayer) override { ReleaseAll(); }
    void OnLeftRoom() override { ReleaseAll(); }
    void OnPlayerLeftRoom(engine::RoomPlayer otherPlayer) override {
        // Another player leaving must not cut off a sound the admin is still holding.
        if (otherPlayer.isMaster) ReleaseAll();
    }

    // Down and up send the same message with opposite values, and the names must match those
    // registered in Awake.
    void EnginePointerDown() { SendInputState("RPC_SyncEngine", true); }
    void EnginePointerUp() { SendInputState("RPC_SyncEngine", false); }
    void SvistokPointerDown() { SendInputState("RPC_SyncSvistok", true); }
    void SvistokPointerUp() { SendInputState("RPC_SyncSvistok", false); }
    void TifonPointerDown() { SendInputState("RPC_SyncTifon", true); }
    void TifonPointerUp() { SendInputState("RPC_SyncTifon", false); }
    void BrakesPointerDown() { SendInputState("RPC_SyncBrakes", true); }
    void BrakesPointerUp() { SendInputState("RPC_SyncBrakes", false); }
    void SendInputState(const std::string& messageName, bool state);

    // The registered handlers write the flags themselves and do not call these setters, so a
    // change here does not alter what a message does.
    void RPC_SyncEngine(bool isPressed) { _isEnginePressed = isPressed; }
    void RPC_SyncSvistok(bool isPressed) { _isSvistokPressed = isPressed; }
    void RPC_SyncTifon(bool isPressed) { _isTifonPressed = isPressed; }
    void RPC_SyncBrakes(bool isPressed) { _isBrakesPressed = isPressed; }

    SoundState engineState() const { return _engineState; }
    SoundState svistokState() const { return _svistokState; }
    SoundState tifonState() const { return _tifonState; }
    bool isTifonPressed() const { return _isTifonPressed; }
    bool isSvistokPressed() const { return _isSvistokPressed; }

private:
    void ReleaseAll();
    static void HoldTimeout(bool& pressed, float& timer, float dt, float limit);

    // ReleaseAll does not reset these states; the next Update passes them on together with the
    // cleared flags.
    SoundState _engineState = SoundState::Off;
    SoundState _svistokState = SoundState::Off;
    SoundState _tifonState = SoundState::Off;
    bool _isSvistokPressed = false;
    bool _isTifonPressed = false;
    bool _isEnginePressed = false;
    bool _isBrakesPressed = false;
    float _svistokTimer = 0;
    float _tifonTimer = 0;
};
