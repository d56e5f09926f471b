/*
 * Runs a player's avatar on the owner's client and on the others. On the owner's copy,
 * InitializeFromSpawner hands over the controls, Update walks and looks, and changes of item or
 * train go out through SendAllPlayerData. On a foreign copy, Start removes the camera and
 * owner-only objects, and Update just turns the name label. Received looks are applied by
 * LoadPlayerDataFromServer. The spawner's call and Start may come in either order, so the routines
 * wait for what the other side provides.
 */
#include "game/multiplayer/MultiPlayerFpc.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "game/interface/CustomDynamicJoystick.h"
#include "game/interface/settings/SettingsKeys.h"
#include "game/interface/walker/JoystickWalk.h"
#include "game/multiplayer/MultiPlayerGlobalSync.h"
#include "game/multiplayer/RoomLinks.h"

using engine::Vector3;

namespace Multiplayer {

namespace {

// Maps the stored clipping choice to a view distance: 2 gives 1000. A number outside 0 to 3 keeps
// the camera's present distance.
float FarClipFor(int clipping, float current) {
    switch (clipping) {
    case 0: return 250;
    case 1: return 500;
    case 2: return 1000;
    case 3: return 1500;
    default: return current;
    }
}

}  // namespace

bool MultiPlayerFpc::IsMine() const { return myNetworkView && myNetworkView->isMine(); }

// Asks about the avatar's owner, not the local player, so the marker appears on the master's
// avatar on all clients.
bool MultiPlayerFpc::IsAdmin() const { return myNetworkView && myNetworkView->owner().isMaster; }

float MultiPlayerFpc::NormalizeAngle(float angle) { return TouchLook::NormalizeAngle(angle); }

void MultiPlayerFpc::InitializeFromSpawner(const InitialPlayerData& playerData) {
    // Foreign copies must not react to this device's joystick and buttons.
    if (!IsMine()) return;
    _j = playerData.ControlJoystick();
    _touchZone = playerData.TouchZone();
    if (auto* up = playerData.MoveUp()) up->onClick.AddListener([this] { DoUp(); }, this);
    if (auto* down = playerData.MoveDown()) down->onClick.AddListener([this] { DoDown(); }, this);
    auto& store = engine::KeyValueStore::Current();
    _skinID = store.GetInt(SettingsKeys::Skin, 0);
    if (eyes) eyes->farClipPlane = FarClipFor(store.GetInt(SettingsKeys::Clipping, 0), eyes->farClipPlane);
    // Started after the skin is read, because the first message carries _skinID.
    StartRoutine(SendFirstLook());
}

void MultiPlayerFpc::Start() {
    _camSensitivity = engine::KeyValueStore::Current().GetFloat(SettingsKeys::CamSensitivity, 1.0f);
    engine::Runtime& rt = gameObject()->runtime();
    _globalSync = rt.FindObjectOfType<MultiPlayerGlobalSync>();
    if (_globalSync) _globalSyncNetworkView = _globalSync->GetComponent<engine::NetworkView>();
    FindTrain();
    if (!IsMine()) {
        // A foreign copy's camera would otherwise stay in the scene beside the local player's own.
        if (eyes) engine::Destroy(eyes.get());
        for (auto& part : objectsToDeleteIfNotMine)
            if (part) engine::Destroy(part.get());
        StartRoutine(FindMinePlayer());
    } else if (_globalSync) {
        // Foreign copies wait for this reference in FindMinePlayer to learn whom their name labels
        // should face.
        _globalSync->minePlayerManager = engine::Ref<IRoomAvatar>(this);
    }
    if (adminMarker) adminMarker->SetActive(IsAdmin());
    const std::string nick = myNetworkView ? myNetworkView->owner().nickName : std::string();
    gameObject()->SetName(std::string(IsMine() ? "MainPlayer" : "Player") + " " + nick);
    if (textObject) textObject->text = nick;
}

// Polls once a frame, since a foreign avatar may start before the local one has registered itself.
// The cast is needed because the sync object holds the avatar as an interface, which gives no
// transform.
engine::Routine MultiPlayerFpc::FindMinePlayer() {
    while (!_minePlayerTransform) {
        if (_globalSync)
            if (auto* mine = dynamic_cast<engine::Component*>(_globalSync->minePlayerManager.get()))
                _minePlayerTransform = mine->transform();
        if (!_minePlayerTransform) co_await engine::NextFrame();
    }
}

// The look is sent through the sync object's view, which only Start looks up. If the spawner calls
// first, this waits frame by frame until the view is there.
engine::Routine MultiPlayerFpc::SendFirstLook() {
    while (!_globalSyncNetworkView) co_await engine::NextFrame();
    co_await engine::Seconds(0.2f);
    SendAllPlayerData();
}

void MultiPlayerFpc::FindTrain() {
    if (auto* train = gameObject()->runtime().FindObjectOfType<RoomLinks::IRoomTrainRoot>())
        _trainTransform = train->TrainRoot();
}

void MultiPlayerFpc::Update() {
    if (!IsMine()) {
        if (nickCarrier && _minePlayerTransform) nickCarrier->transform()->LookAt(_minePlayerTransform->position());
        return;
    }
    Move();
    // Runs after Move, so a step past the border is taken back within the same frame.
    ClampToBorders();
    Look();
    _look.UpdateFieldOfView(eyes.get(), zoomSpeed, minFOV, maxFOV);
}

void MultiPlayerFpc::Move() { WalkByJoystick(*transform(), _j.get(), speed); }

// Limits only x: with the default borders 72 becomes 70 and -90 becomes -81.5. Height and z stay
// as they are.
void MultiPlayerFpc::ClampToBorders() {
    Vector3 p = transform()->position();
    if (p.x >= frontBorder) transform()->SetPosition({frontBorder, p.y, p.z});
    p = transform()->position();
    if (p.x <= backBorder) transform()->SetPosition({backBorder, p.y, p.z});
}

void MultiPlayerFpc::Look() {
    if (!_look.HandleTouchRotation(_touchZone.get(), _camSensitivity, minXAngle, maxXAngle, _currentRotationX,
                                   _currentRotationY))
        return;
    // Left and right turn the whole body, up and down only the eyes, so the avatar stays upright
    // while its owner looks up.
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, _currentRotationY, 0));
    if (eyes) eyes->transform()->SetLocalRotation(engine::Quaternion::Euler(_currentRotationX, 0, 0));
}

void MultiPlayerFpc::DoUp() {
    if (IsMine()) ResetVertical(0.5f);
}

void MultiPlayerFpc::DoDown() {
    if (IsMine()) ResetVertical(-0.5f);
}

// Adds to the current height and sets no limit: from y 2, DoUp leads to 2.5 and DoDown to 1.5.
void MultiPlayerFpc::ResetVertical(float levelDifference) {
    const Vector3 p = transform()->position();
    transform()->SetPosition({p.x, p.y + levelDifference, p.z});
}

// Sends the complete look each time, so a receiver needs no earlier message. The view ID tells
// which avatar it belongs to. Without ownership or either view it does nothing.
void MultiPlayerFpc::SendAllPlayerData() {
    if (!IsMine() || !_globalSyncNetworkView || !myNetworkView) return;
    _globalSyncNetworkView->RPC("ConfigPlayerData", engine::RoomMessageTarget::All, myNetworkView->viewID, _skinID,
                                _itemID, _inTrain);
}

void MultiPlayerFpc::UpdateItemWithIndex(int index) {
    if (!IsMine()) return;
    // Stored unchecked; an index outside the item list is ignored on arrival by
    // LoadPlayerDataFromServer.
    _itemID = index;
    SendAllPlayerData();
}

// Matches capitals anywhere in the name: "TRAIN_2" counts, "Train" does not.
bool MultiPlayerFpc::IsTrainVolume(const engine::Collider& other) {
    return other.gameObject()->name().find("TRAIN") != std::string::npos;
}

void MultiPlayerFpc::SetInTrain(bool inTrain) {
    // Set before sending, because the message carries this field. The avatar is not attached to
    // the train here but when a look is applied.
    _inTrain = inTrain;
    SendAllPlayerData();
    if (_globalSync) _globalSync->minePlayerInTrain = _inTrain;
}

void MultiPlayerFpc::OnTriggerEnter(engine::Collider& other) {
    if (IsMine() && IsTrainVolume(other)) SetInTrain(true);
}

void MultiPlayerFpc::OnTriggerExit(engine::Collider& other) {
    if (IsMine() && IsTrainVolume(other)) SetInTrain(false);
}

void MultiPlayerFpc::OnMasterClientSwitched(engine::RoomPlayer) {
    // Not limited to the owner's copy: the old master's avatar must lose its marker and the new
    // one's must gain it, on all clients.
    if (adminMarker) adminMarker->SetActive(IsAdmin());
}

void MultiPlayerFpc::OnPlayerEnteredRoom(engine::RoomPlayer) {
    // Looks are sent unbuffered, so a newcomer learns them only when the owners send them again.
    if (IsMine()) SendAllPlayerData();
}

void MultiPlayerFpc::LoadPlayerDataFromServer(const PlayerData& playerData) {
    // All skins go off first, so an index outside the list leaves the avatar with none showing.
    for (auto& skin : skins)
        if (skin) skin->SetActive(false);
    const auto inList = [](int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; };
    if (inList(playerData.skinIndex, skins.size()))
        if (auto* skin = skins[static_cast<size_t>(playerData.skinIndex)].get()) skin->SetActive(true);
    if (inList(playerData.itemIndex, items.size())) {
        auto* item = items[static_cast<size_t>(playerData.itemIndex)].get();
        // An item already in hand is left alone, not switched off and on again. An index outside
        // the list also keeps the current item.
        if (item && !item->activeSelf()) {
            for (auto& other : items)
                if (other) other->SetActive(false);
            item->SetActive(true);
        }
    }
    // Start may have run before the train existed, so it is looked for again. If there is still
    // none, the avatar keeps its present parent.
    if (!_trainTransform) FindTrain();
    if (!_trainTransform) return;
    transform()->SetParent(playerData.inTrain ? _trainTransform.get() : nullptr, true);
}

}  // namespace Multiplayer
