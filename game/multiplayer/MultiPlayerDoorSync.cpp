/*
 * Carries the door state from the room's admin to the other clients in the "ConfigDoors" message.
 * On the admin, a carriage update is compared with the last known values, read into them and sent
 * by SyncDoors. On a receiver, the handler checks sender and range, ConfigDoors writes the values,
 * and LateUpdate pushes them to the carriages. Both sides keep the same _last fields, so a
 * receiver that becomes admin can send the state on.
 */
#include "game/multiplayer/MultiPlayerDoorSync.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/rooms/NetworkView.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/RoomMessages.h"

using engine::RoomArgType;

void MultiPlayerDoorSync::Awake() {
    RegisterHandler("ConfigDoors", {RoomArgType::Int, RoomArgType::Int, RoomArgType::Int, RoomArgType::Int, RoomArgType::Bool},
                    [this](const engine::RoomArgs& a, const engine::RoomMessageInfo& info) {
                        // Any client could send this message, but only the master's door state
                        // counts.
                        if (!info.sender.isMaster) return;
                        const int32_t fl = RoomMessages::Int(a, 0), fr = RoomMessages::Int(a, 1),
                                      bl = RoomMessages::Int(a, 2), br = RoomMessages::Int(a, 3);
                        // The modes travel as positions in _doorModes, so a value such as 3 or -1
                        // would read outside that array.
                        if (!IsValidModeIndex(fl) || !IsValidModeIndex(fr) || !IsValidModeIndex(bl) ||
                            !IsValidModeIndex(br)) {
                            engine::Log::Warning("ConfigDoors with a door mode outside 0 to 2 dropped");
                            return;
                        }
                        ConfigDoors(fl, fr, bl, br, RoomMessages::Bool(a, 4));
                    });
}

bool MultiPlayerDoorSync::IsAdmin() const {
    const MultiPlayerGlobalSync* sync = globalSync.get();
    return sync && sync->minePlayerAdmin;
}

void MultiPlayerDoorSync::TakeDoorStateFromObject() {
    if (!_advancedCarriageDoorData) _advancedCarriageDoorData = GetComponent<AdvancedCarriageDoorData>();
}

void MultiPlayerDoorSync::Start() {
    TakeDoorStateFromObject();
    if (AdvancedCarriageDoorData* doors = _advancedCarriageDoorData.get()) {
        _registered = true;
        doors->RegisterUpdateCarriageListener(this);
    }
}

void MultiPlayerDoorSync::OnDestroy() {
    // Nothing is removed if Start never ran or found no door state to listen to.
    if (!_registered) return;
    if (AdvancedCarriageDoorData* doors = _advancedCarriageDoorData.get()) doors->RemoveUpdateCarriageListener(this);
}

// Turns a mode into its position in the list: OpenWithStairs in _doorModes gives 2. A mode that is
// not listed gives 0, which there means Closed.
int32_t MultiPlayerDoorSync::IndexOf(DoorMode mode, const std::array<DoorMode, 3>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == mode) return static_cast<int32_t>(i);
    return 0;
}

void MultiPlayerDoorSync::ReadDoorState() {
    const AdvancedCarriageDoorData* doors = _advancedCarriageDoorData.get();
    if (!doors) return;
    _lastFl = IndexOf(doors->frontLeft, _doorModes);
    _lastFr = IndexOf(doors->frontRight, _doorModes);
    _lastBl = IndexOf(doors->backLeft, _doorModes);
    _lastBr = IndexOf(doors->backRight, _doorModes);
    _lastCabinLights = doors->cabinLightsEnabled;
}

void MultiPlayerDoorSync::OnUpdateCarriage() {
    if (!IsAdmin()) return;
    const AdvancedCarriageDoorData* doors = _advancedCarriageDoorData.get();
    if (!doors) return;
    const int32_t fl = IndexOf(doors->frontLeft, _doorModes), fr = IndexOf(doors->frontRight, _doorModes),
                  bl = IndexOf(doors->backLeft, _doorModes), br = IndexOf(doors->backRight, _doorModes);
    // An update that changes none of the five values sends nothing. The fields start at -1 and
    // IndexOf never returns a negative number, so an admin's first update is sent even with all
    // doors closed.
    if (fl == _lastFl && fr == _lastFr && bl == _lastBl && br == _lastBr && doors->cabinLightsEnabled == _lastCabinLights)
        return;
    // Must come before SyncDoors, which sends the _last fields and not the live door state.
    ReadDoorState();
    SyncDoors();
}

void MultiPlayerDoorSync::SyncDoors() {
    engine::NetworkView* view = networkView();
    if (!view) return;
    // Older buffered messages go first, so a later joiner is not taken through past door states
    // before the current one.
    view->RemoveBufferedRpcs();
    view->RPC("ConfigDoors", engine::RoomMessageTarget::OthersBuffered, _lastFl, _lastFr, _lastBl, _lastBr,
              _lastCabinLights);
}

void MultiPlayerDoorSync::ConfigDoors(int32_t frontLeft, int32_t frontRight, int32_t backLeft, int32_t backRight,
                                      bool cabinLightsEnabled) {
    // The handler is registered in Awake, so a message can arrive before Start has looked up the
    // door state.
    TakeDoorStateFromObject();
    // The admin is the source of the state and must not have its own doors overwritten.
    if (globalSync && IsAdmin()) return;
    // Checked again because this method is public and can be called without going through the
    // handler.
    if (!IsValidModeIndex(frontLeft) || !IsValidModeIndex(frontRight) || !IsValidModeIndex(backLeft) ||
        !IsValidModeIndex(backRight))
        return;
    _lastFl = frontLeft;
    _lastFr = frontRight;
    _lastBl = backLeft;
    _lastBr = backRight;
    _lastCabinLights = cabinLightsEnabled;
    if (AdvancedCarriageDoorData* doors = _advancedCarriageDoorData.get()) {
        doors->frontLeft = _doorModes[frontLeft];
        doors->frontRight = _doorModes[frontRight];
        doors->backLeft = _doorModes[backLeft];
        doors->backRight = _doorModes[backRight];
        doors->cabinLightsEnabled = cabinLightsEnabled;
    }
    // Only marks the work: two messages in one frame lead to a single push, with the values of the
    // second.
    _needsUpdate = true;
}

void MultiPlayerDoorSync::LateUpdate() {
    if (!_needsUpdate) return;
    // Cleared before the push, so a request raised during it is kept for the next frame.
    _needsUpdate = false;
    if (AdvancedCarriageDoorData* doors = _advancedCarriageDoorData.get()) doors->ForceUpdateCarriage();
}

void MultiPlayerDoorSync::OnMasterClientSwitched(engine::RoomPlayer) {
    if (!IsAdmin()) return;
    // A client that never heard a door message holds no values worth sending: the doors it
    // shows are the ones to hand on.
    if (_lastFl < 0) ReadDoorState();
    SyncDoors();
}
