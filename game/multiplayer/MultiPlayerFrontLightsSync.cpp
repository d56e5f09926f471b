/*
 * Carries the front light mode from the room's admin to the other clients in the
 * "ConfigFrontLights" message. A local mode change on the admin is stored in _lastSentIndex and
 * sent by SyncFrontLights. Receivers check sender and range, store the index and apply it to their
 * own lamps. A client that becomes admin sends its index again.
 */
#include "game/multiplayer/MultiPlayerFrontLightsSync.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/rooms/NetworkView.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/RoomMessages.h"

void MultiPlayerFrontLightsSync::Awake() {
    RegisterHandler("ConfigFrontLights", {engine::RoomArgType::Int},
                    [this](const engine::RoomArgs& a, const engine::RoomMessageInfo& info) {
                        // Only the master may set the lamps for the room.
                        if (!info.sender.isMaster) return;
                        const int32_t index = RoomMessages::Int(a, 0);
                        if (!FrontLightsData::IsValidIndex(index)) {
                            engine::Log::Warning("ConfigFrontLights with mode index " + std::to_string(index) +
                                                 " outside the mode table dropped");
                            return;
                        }
                        ConfigFrontLights(index);
                    });
}

bool MultiPlayerFrontLightsSync::IsAdmin() const {
    const MultiPlayerGlobalSync* sync = globalSync.get();
    return sync && sync->minePlayerAdmin;
}

void MultiPlayerFrontLightsSync::TakeDataFromObject() {
    if (!_frontLightsData) _frontLightsData = GetComponent<FrontLightsData>();
}

void MultiPlayerFrontLightsSync::Start() {
    TakeDataFromObject();
    if (FrontLightsData* data = _frontLightsData.get()) {
        _registered = true;
        data->RegisterUpdateFrontLightsListener(this);
    }
}

void MultiPlayerFrontLightsSync::OnDestroy() {
    // Without a successful registration in Start there is no listener to remove.
    if (!_registered) return;
    if (FrontLightsData* data = _frontLightsData.get()) data->UnregisterUpdateFrontLightsListener(this);
}

void MultiPlayerFrontLightsSync::OnFrontLightsModeChanged(FrontLightsData::FrontLightsMode) {
    // Applying a received mode may raise this callback too; the check keeps receivers from sending
    // it back.
    if (!IsAdmin()) return;
    const FrontLightsData* data = _frontLightsData.get();
    if (!data || data->frontLightModeIndex == _lastSentIndex) return;
    // Stored before the call, because SyncFrontLights sends this field.
    _lastSentIndex = data->frontLightModeIndex;
    SyncFrontLights();
}

void MultiPlayerFrontLightsSync::SyncFrontLights() {
    engine::NetworkView* view = networkView();
    if (!view) return;
    // Clears older buffered modes, so the buffer is left with the current one.
    view->RemoveBufferedRpcs();
    view->RPC("ConfigFrontLights", engine::RoomMessageTarget::OthersBuffered, _lastSentIndex);
}

void MultiPlayerFrontLightsSync::ConfigFrontLights(int32_t frontLightsIndex) {
    // A message can come before Start, since Awake already registers the handler.
    TakeDataFromObject();
    if (globalSync && IsAdmin()) return;
    // Kept on receivers too, so a client that takes over as admin has the room's mode to send.
    _lastSentIndex = frontLightsIndex;
    if (FrontLightsData* data = _frontLightsData.get()) {
        data->frontLightModeIndex = frontLightsIndex;
        // Must follow the new index, which the forced update is meant to show.
        data->ForceUpdateFrontLights();
    }
}

void MultiPlayerFrontLightsSync::OnMasterClientSwitched(engine::RoomPlayer) {
    if (!IsAdmin()) return;
    // Never told a mode: the lamps this client shows are the ones to hand on.
    if (_lastSentIndex < 0)
        if (const FrontLightsData* data = _frontLightsData.get()) _lastSentIndex = data->frontLightModeIndex;
    SyncFrontLights();
}
