/*
 * Carries the admin's control presses to the room and turns them into sound each frame.
 * SendInputState only sends; the handlers registered in Awake set the pressed flags, and Update
 * reads those flags, limits the held horns and drives the audio sources with the clips of the
 * train on show. The flags are the only link between the network side and the sound side.
 */
#include "game/multiplayer/MultiPlayerAudioManager.h"

#include "engine/core/Time.h"
#include "engine/net/rooms/NetworkView.h"
#include "game/data/SO/TrainData.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/MultiPlayerTrainReceiver.h"
#include "game/multiplayer/RoomMessages.h"

void MultiPlayerAudioManager::Awake() {
    auto control = [this](const char* name, bool MultiPlayerAudioManager::*flag) {
        RegisterHandler(name, {engine::RoomArgType::Bool},
                        [this, flag](const engine::RoomArgs& a, const engine::RoomMessageInfo& info) {
                            // Only the master client's word counts; the same message from another
                            // player is ignored.
                            if (info.sender.isMaster) this->*flag = RoomMessages::Bool(a, 0);
                        });
    };
    control("RPC_SyncEngine", &MultiPlayerAudioManager::_isEnginePressed);
    control("RPC_SyncSvistok", &MultiPlayerAudioManager::_isSvistokPressed);
    control("RPC_SyncTifon", &MultiPlayerAudioManager::_isTifonPressed);
    control("RPC_SyncBrakes", &MultiPlayerAudioManager::_isBrakesPressed);
}

void MultiPlayerAudioManager::SendInputState(const std::string& messageName, bool state) {
    const MultiPlayerGlobalSync* sync = globalSync.get();
    engine::NetworkView* view = networkView();
    // A press by a player who is not the admin ends here. The local flag is not set here either,
    // so it changes when the message reaches a handler.
    if (!sync || !sync->minePlayerAdmin || !view) return;
    view->RPC(messageName, engine::RoomMessageTarget::All, state);
}

// Changes this client only and sends nothing; every client does the same from its own room
// callbacks.
void MultiPlayerAudioManager::ReleaseAll() {
    _isEnginePressed = _isSvistokPressed = _isTifonPressed = _isBrakesPressed = false;
    _svistokTimer = _tifonTimer = 0;
}

// Measures one unbroken hold: the timer returns to zero on release. With a limit of 10 and frames
// of 0.5 s the 20th held frame clears the flag, which then stays clear until another press
// arrives.
void MultiPlayerAudioManager::HoldTimeout(bool& pressed, float& timer, float dt, float limit) {
    if (!pressed) {
        timer = 0;
        return;
    }
    timer += dt;
    if (timer >= limit) {
        pressed = false;
        timer = 0;
    }
}

void MultiPlayerAudioManager::Update() {
    const MultiPlayerTrainReceiver* receiver = trainReceiver.get();
    const SO::TrainData* r = receiver ? receiver->GetTrainCurrentHolder() : nullptr;
    // Without a train record there are no clips to play, and the hold timers stand still too.
    if (!r) return;

    const float dt = engine::Time::deltaTime();
    // The timeouts run before the sounds are handled, so a horn that expires is treated as
    // released in the same frame.
    HoldTimeout(_isSvistokPressed, _svistokTimer, dt, maxHornDuration);
    HoldTimeout(_isTifonPressed, _tifonTimer, dt, maxHornDuration);

    if (engine::AudioSource* inside = internalTrainSound.get()) {
        const MultiPlayerGlobalSync* sync = globalSync.get();
        const bool inTrain = sync && sync->minePlayerInTrain;
        if (inside->enabled() != inTrain) inside->SetEnabled(inTrain);
        // The pitch follows the speed with its sign turned: a speed of -2 gives a pitch of 1.
        if (inTrain) inside->SetPitch(receiver->_trainSpeed * -0.5f);
    }

    DefaultTrainAudioController::HandleThreePartSoundSeamless(engineAudioSource.get(), engineAudioSourceLoop.get(),
                                                              _isEnginePressed, _engineState, r->EngineStart,
                                                              r->EngineLoop, r->EngineEnd);
    DefaultTrainAudioController::HandleThreePartSoundSeamless(svistokAudioSource.get(), svistokAudioSourceLoop.get(),
                                                              _isSvistokPressed, _svistokState, r->SvistokStart,
                                                              r->SvistokLoop, r->SvistokEnd);
    DefaultTrainAudioController::HandleThreePartSoundSeamless(tifonAudioSource.get(), tifonAudioSourceLoop.get(),
                                                              _isTifonPressed, _tifonState, r->TifonStart,
                                                              r->TifonLoop, r->TifonEnd);

    if (engine::AudioSource* brakes = brakesAudioSource.get())
        if (brakes->enabled() != _isBrakesPressed) brakes->SetEnabled(_isBrakesPressed);
}
