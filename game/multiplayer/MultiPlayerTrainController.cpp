/*
 * Drives the shared train on the admin's client and passes its state to the whole room.
 * FixedUpdate computes the speed and writes it into the receiver, while Update runs the timers
 * that send speed and position. Changes of train, doors or lock go out as a buffered set of three
 * messages. On arrival the handlers from Awake check the sender and the ranges, then the
 * Config...RPC methods hand the values to the receiver. When the master changes, the new one takes
 * its starting state from its own receiver, so the train goes on from what that client was
 * showing.
 */
#include "game/multiplayer/MultiPlayerTrainController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/data/SO/TrainsDB.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/multiplayer/MultiPlayerChatManager.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/MultiPlayerTrainReceiver.h"
#include "game/multiplayer/RoomMessages.h"
#include "game/multiplayer/RoomTrack.h"
#include "game/train/TrainSpeedModel.h"
#include "game/train/doors/AdvancedCarriageSettings.h"
#include "game/train/doors/DoorCanvasManager.h"
#include "game/world/editors/RedactorCarriageResolver.h"
#include "game/world/editors/TrainSerializer.h"

using engine::RoomArgType;
using engine::RoomArgs;
using engine::RoomMessageInfo;
using engine::RoomMessageTarget;

void MultiPlayerTrainController::Awake() {
    _networkView = GetComponent<engine::NetworkView>();
    _trainReceiver = GetComponent<MultiPlayerTrainReceiver>();
    RegisterHandler("ConfigTrainTypeDataRPC", {RoomArgType::Int, RoomArgType::Text},
                    [this](const RoomArgs& a, const RoomMessageInfo& info) {
                        // The train type is taken only from whoever is master when the message is
                        // handled; the two handlers below hold to the same rule.
                        if (info.sender.isMaster) ConfigTrainTypeDataRPC(RoomMessages::Int(a, 0), RoomMessages::Text(a, 1));
                    });
    RegisterHandler("ConfigTrainPropertiesDataRPC", {RoomArgType::Float, RoomArgType::Bool, RoomArgType::Bool},
                    [this](const RoomArgs& a, const RoomMessageInfo& info) {
                        if (!info.sender.isMaster) return;
                        const float speed = RoomMessages::Float(a, 0);
                        // The range test comes before anything is stored, so a bad speed changes
                        // neither the lock nor the doors sent along with it.
                        if (!RoomTrack::IsValidSpeed(speed)) {
                            engine::Log::Warning("Room train speed out of range dropped: " + std::to_string(speed));
                            return;
                        }
                        ConfigTrainPropertiesDataRPC(speed, RoomMessages::Bool(a, 1), RoomMessages::Bool(a, 2));
                    });
    RegisterHandler("ConfigTrainPositionDataRPC", {RoomArgType::Float}, [this](const RoomArgs& a, const RoomMessageInfo& info) {
        if (!info.sender.isMaster) return;
        const float z = RoomMessages::Float(a, 0);
        if (!RoomTrack::IsValidPosition(z)) {
            engine::Log::Warning("Room train position out of range dropped: " + std::to_string(z));
            return;
        }
        ConfigTrainPositionDataRPC(z);
    });
}

// Without a globalSync nobody counts as admin, so the send methods and the train choice do
// nothing.
bool MultiPlayerTrainController::IsAdmin() const {
    const MultiPlayerGlobalSync* sync = globalSync.get();
    return sync && sync->minePlayerAdmin;
}

void MultiPlayerTrainController::Start() {
    CheckButtonForInteractable();
    // Only a master with no train chosen yet picks the first one. The send tests minePlayerAdmin,
    // which MultiPlayerGlobalSync sets in its own Start, so that Start has to run before this one.
    if (engine::RoomClient::Of(gameObject()->runtime()).isMasterClient() && _defaultTrainIndex == -1 && trainData &&
        !trainData->AllTrains.empty()) {
        _defaultTrainIndex = 0;
        SendAllTrainDataBuffered();
    }
}

void MultiPlayerTrainController::Update() {
    if (!globalSync) return;
    const bool admin = IsAdmin();
    if (engine::GameObject* panel = adminControlPanel.get()) {
        const engine::GameObject* selector = selectTrainPanel.get();
        // This is written again every frame, so whatever else switches the panel on, a client that
        // is not admin loses it at the next Update.
        panel->SetActive(admin && !(selector && selector->activeSelf()));
    }
    if (admin) ConfigSpeedAndPosition();
}

// Each timer restarts from 0 and drops the overshoot: with a 1 s interval and 0.3 s frames the
// speed goes out every 1.2 s.
void MultiPlayerTrainController::ConfigSpeedAndPosition() {
    const float dt = engine::Time::deltaTime();
    _pozSyncTimer += dt;
    if (_pozSyncTimer >= _updatePozTime) {
        _pozSyncTimer = 0;
        SendPositionDataUnbuffered();
    }
    _speedSyncTimer += dt;
    if (_speedSyncTimer >= _updateSpeedTime) {
        _speedSyncTimer = 0;
        SendPropertiesDataUnbuffered();
    }
}

void MultiPlayerTrainController::FixedUpdate() {
    if (!IsAdmin() || !trainData) return;
    // A negative index means no train, unless it is the one the database reserves for the custom
    // train.
    if (_defaultTrainIndex < 0 && _defaultTrainIndex != trainData->MultiplayerCustomTrainIndex()) return;
    if (_isSpeedLocked) _speed = 0;
    else CalculateSpeed();
    if (MultiPlayerTrainReceiver* r = _trainReceiver.get()) {
        // Both fields get the same value, so on the admin there is no gap between shown and target
        // speed to smooth out.
        r->_trainSpeed = _speed;
        r->_targetSpeed = _speed;
    }
}

// The custom index is tested first because it need not be a valid place in AllTrains. The index
// may have come from the receiver at a master switch, so it is range-checked, and -1 or one past
// the end gives null.
SO::TrainData* MultiPlayerTrainController::GetActiveTrainData() const {
    if (!trainData) return nullptr;
    if (_defaultTrainIndex == trainData->MultiplayerCustomTrainIndex()) return trainData->CustomTrainPerformance;
    if (_defaultTrainIndex >= 0 && static_cast<size_t>(_defaultTrainIndex) < trainData->AllTrains.size())
        return trainData->AllTrains[_defaultTrainIndex];
    return nullptr;
}

void MultiPlayerTrainController::CalculateSpeed() {
    // Written as a negated test so that a NaN mass is refused along with zero and negative ones.
    // Until UpdateTrainMass delivers a mass the speed stays as it is.
    if (!(_trainMassKg > 0)) return;
    const SO::TrainData* r = GetActiveTrainData();
    if (!r) return;
    const float next = TrainSpeedModel::Step(TrainSpeedModel::Params::Of(*r, *trainData, _trainMassKg), _speed,
                                             _appendSpeedPressed, _descentSpeedPressed, false);
    // A record changed at run time must not fling the shared train to infinity for everybody.
    if (std::isfinite(next)) _speed = next;
}

// A press is refused while the speed is locked, but a release always gets through, so the pedal
// cannot stick.
void MultiPlayerTrainController::UpdateAppendSpeedPressed(bool pressed) { _appendSpeedPressed = pressed && !_isSpeedLocked; }

void MultiPlayerTrainController::UpdateDescentSpeedPressed(bool pressed) { _descentSpeedPressed = pressed; }

void MultiPlayerTrainController::SwitchDoorsAreOpen() {
    _doorsAreOpen = !_doorsAreOpen;
    // The doors travel with the full buffered set, so a late joiner finds them as they stand now.
    SendAllTrainDataBuffered();
}

void MultiPlayerTrainController::LockTrainSpeed() {
    // The lock is taken once: later calls return here and send nothing.
    if (_isSpeedLocked || !IsAdmin()) return;
    _appendSpeedPressed = false;
    _descentSpeedPressed = false;
    // Flag and speed must be set before the send below, which reads both fields into its message.
    _isSpeedLocked = true;
    _speed = 0;
    if (MultiPlayerTrainReceiver* r = _trainReceiver.get()) {
        r->_trainSpeed = 0;
        r->_targetSpeed = 0;
    }
    SendAllTrainDataBuffered();
}

void MultiPlayerTrainController::ApplyCollisionSlowdown(float multiplier) {
    if (!IsAdmin() || _isSpeedLocked) return;
    // A NaN multiplier would stop nothing and poison the shared speed.
    if (!(multiplier == multiplier)) return;
    // At speed 20 a multiplier of 0.4 leaves 8; 1.5 is clamped to 1 and changes nothing, and -1 is
    // clamped to 0 and stops the train.
    _speed = _speed * engine::Mathf::Clamp(multiplier, 0.0f, 1.0f);
    if (MultiPlayerTrainReceiver* r = _trainReceiver.get()) {
        r->_trainSpeed = _speed;
        r->_targetSpeed = _speed;
    }
    // The slowdown is sent at once, and the restarted timer puts the next regular speed message a
    // full interval later.
    _speedSyncTimer = 0;
    SendPropertiesDataUnbuffered();
}

// Speed messages go to the receiver and leave _speed alone, except for zeroing it on a lock. On a
// client that is not admin the receiver is therefore the one that knows the speed.
float MultiPlayerTrainController::GetCurrentSpeed() const {
    if (const MultiPlayerTrainReceiver* r = _trainReceiver.get()) return r->_trainSpeed;
    return _speed;
}

void MultiPlayerTrainController::ForceConfigPosition() {
    _pozSyncTimer = 0;
    SendPositionDataUnbuffered();
}

void MultiPlayerTrainController::SendAllTrainDataBuffered() {
    engine::NetworkView* view = _networkView.get();
    if (!IsAdmin() || !view) return;
    // The earlier set is cleared first, so a late joiner replays three messages and not every past
    // change. The admin test above keeps any other client from clearing the history.
    view->RemoveBufferedRpcs();
    // If the transform is gone, the last known position is sent.
    if (engine::Transform* t = trainTransform.get()) _positionZ = t->position().z;
    view->RPC("ConfigTrainTypeDataRPC", RoomMessageTarget::AllBuffered, _defaultTrainIndex, _customTrainData);
    view->RPC("ConfigTrainPropertiesDataRPC", RoomMessageTarget::AllBuffered, _speed, _doorsAreOpen, _isSpeedLocked);
    view->RPC("ConfigTrainPositionDataRPC", RoomMessageTarget::AllBuffered, _positionZ);
}

void MultiPlayerTrainController::SendPropertiesDataUnbuffered() {
    engine::NetworkView* view = _networkView.get();
    if (!IsAdmin() || !view) return;
    // These go unbuffered to the others so that the history does not grow every second. A late
    // joiner starts with the speed of the last full set and is corrected by the next tick.
    view->RPC("ConfigTrainPropertiesDataRPC", RoomMessageTarget::Others, _speed, _doorsAreOpen, _isSpeedLocked);
}

void MultiPlayerTrainController::SendPositionDataUnbuffered() {
    engine::NetworkView* view = _networkView.get();
    if (!IsAdmin() || !view) return;
    if (engine::Transform* t = trainTransform.get()) _positionZ = t->position().z;
    view->RPC("ConfigTrainPositionDataRPC", RoomMessageTarget::Others, _positionZ);
}

void MultiPlayerTrainController::ConfigTrainPropertiesDataRPC(float speed, bool doorsOpen, bool isSpeedLocked) {
    // Each client keeps the lock flag itself, because a master switch does not fetch it from the
    // receiver. A new admin goes on sending the flag it already holds.
    _isSpeedLocked = isSpeedLocked;
    if (isSpeedLocked) {
        _speed = 0;
        _appendSpeedPressed = false;
        _descentSpeedPressed = false;
    }
    if (MultiPlayerTrainReceiver* r = _trainReceiver.get()) r->LoadTrainPropertiesDataToReceiver(speed, doorsOpen, isSpeedLocked);
}

// The master and range checks sit in the handler in Awake; a direct call skips them.
void MultiPlayerTrainController::ConfigTrainPositionDataRPC(float posZ) {
    if (MultiPlayerTrainReceiver* r = _trainReceiver.get()) r->LoadTrainPositionDataToReceiver(posZ);
}

// The choice goes to the receiver only. This class's own index and record stay as they were until
// a master switch copies them over.
void MultiPlayerTrainController::ConfigTrainTypeDataRPC(int32_t trainIndex, const std::string& customData) {
    if (MultiPlayerTrainReceiver* r = _trainReceiver.get()) r->LoadTrainTypeDataToReceiver(trainIndex, customData);
}

void MultiPlayerTrainController::OnMasterClientSwitched(engine::RoomPlayer) {
    // The receiver's values are copied before the send, or the new admin would publish its own
    // stale train, speed and doors over the current ones. The send also needs minePlayerAdmin to
    // be up to date, so MultiPlayerGlobalSync has to hear the switch first.
    if (engine::RoomClient::Of(gameObject()->runtime()).isMasterClient()) {
        if (MultiPlayerTrainReceiver* r = _trainReceiver.get()) {
            _defaultTrainIndex = r->_trainID;
            _customTrainData = r->_customTrainData;
            _speed = r->_trainSpeed;
            _doorsAreOpen = r->GetDoorsState();
        }
        SendAllTrainDataBuffered();
    } else {
        // A pedal held while losing the admin role is let go, so it is not still pressed if the
        // role comes back.
        _appendSpeedPressed = false;
        _descentSpeedPressed = false;
    }
}

bool MultiPlayerTrainController::IsUnlocked(const SO::TrainData& train) const {
    // A negative MinKm opens the train to everybody. With 500 it stays shut at 499 and opens at
    // 500; a missing setting counts as 0.
    return train.MinKm < 0 || engine::KeyValueStore::Current().GetInt(SettingsKeys::Km, 0) >= train.MinKm;
}

void MultiPlayerTrainController::CheckButtonForInteractable() {
    if (!trainData) return;
    // Buttons and trains are paired by index, and the shorter list ends the loop.
    for (size_t i = 0; i < trainSelectButtons.size() && i < trainData->AllTrains.size(); ++i) {
        engine::Button* button = trainSelectButtons[i].get();
        const SO::TrainData* train = trainData->AllTrains[i];
        if (button && train) button->SetInteractable(IsUnlocked(*train));
    }
}

void MultiPlayerTrainController::ShowDrivingControls() {
    if (engine::GameObject* p = selectTrainPanel.get()) p->SetActive(false);
    if (engine::GameObject* p = adminControlPanel.get()) p->SetActive(true);
    if (engine::GameObject* p = fpcPanel.get()) p->SetActive(true);
    if (engine::GameObject* hidden = _temporarilyHiddenUI.get()) hidden->SetActive(true);
    // The reference is dropped once shown again, so a later close does not switch on something
    // that was hidden for an earlier opening.
    _temporarilyHiddenUI = engine::Ref<engine::GameObject>();
}

void MultiPlayerTrainController::SetNewDefaultTrain(int32_t index) {
    if (!IsAdmin() || !trainData) return;
    if (index < 0 || static_cast<size_t>(index) >= trainData->AllTrains.size()) return;
    const SO::TrainData* train = trainData->AllTrains[index];
    // The lock is tested again here, so the choice does not depend on the button's state alone.
    if (!train || !IsUnlocked(*train)) return;
    // The type message carries index and record together, so an old custom record must not go out
    // beside a default train.
    _customTrainData = "none";
    _defaultTrainIndex = index;
    ShowDrivingControls();
    if (MultiPlayerChatManager* chat = chatManager.get()) chat->SystemMessage("is selecting new train");
    SendAllTrainDataBuffered();
}

void MultiPlayerTrainController::SetNewCustomTrainData(const std::string& customTrainData) {
    if (!IsAdmin() || !trainData) return;
    // A record the admin cannot build is never selected: the admin would drive a train it does
    // not have, and a late joiner would be shown none. Everybody keeps the train shown now.
    std::string why;
    auto entries = TrainSerializer::Deserialize(customTrainData, &why);
    bool buildable = false;
    // One known carriage is enough: a record with three entries of which one resolves is accepted,
    // while an empty one is refused.
    if (entries)
        for (const RedactorCarriageData& e : *entries) buildable |= RedactorCarriageResolver::Resolve(*trainData, e).has_value();
    if (!buildable) {
        engine::Log::Warning("This custom train cannot be built, the room keeps its train: " +
                             (entries ? std::string("no known carriage in it") : why));
        return;
    }
    _customTrainData = customTrainData;
    _defaultTrainIndex = trainData->MultiplayerCustomTrainIndex();
    if (MultiPlayerChatManager* chat = chatManager.get()) chat->SystemMessage("is selecting new custom train");
    SendAllTrainDataBuffered();
}

void MultiPlayerTrainController::OpenTrainSelector() {
    engine::GameObject* door = nullptr;
    if (auto* settings = engine::FindObjectOfType<AdvancedCarriageSettings>()) door = settings->gameObject();
    else if (auto* canvas = engine::FindObjectOfType<DoorCanvasManager>()) door = canvas->gameObject();
    // If neither object is found, the earlier reference stays, so opening the selector twice does
    // not lose what has to be shown again.
    if (door) _temporarilyHiddenUI = door;
    if (engine::GameObject* hidden = _temporarilyHiddenUI.get()) hidden->SetActive(false);
    if (engine::GameObject* p = selectTrainPanel.get()) p->SetActive(true);
    if (engine::GameObject* p = adminControlPanel.get()) p->SetActive(false);
    if (engine::GameObject* p = fpcPanel.get()) p->SetActive(false);
}

// The train and its record are left untouched and nothing is sent; only the panels go back.
void MultiPlayerTrainController::CloseTrainSelectorWithoutSelection() { ShowDrivingControls(); }
