/*
 * Declares the avatar as a receiver of room callbacks and as an IRoomAvatar, the interface through
 * which the spawner and the sync object reach it. The public fields are references and tuning
 * values; the private ones are filled by Start, the spawner's data and the train triggers. Skin,
 * item and train state leave through SendAllPlayerData and arrive through
 * LoadPlayerDataFromServer, which changes what is shown but not the private copies.
 */
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "game/interface/cameras/TouchLook.h"
#include "game/multiplayer/IRoomAvatar.h"

namespace CustomJoystick {
class CustomDynamicJoystick;
}
namespace engine {
class Camera;
class NetworkView;
class RectTransform;
class TextMesh;
class Transform;
}  // namespace engine

class MultiPlayerGlobalSync;

namespace Multiplayer {

// One player's avatar in the room scene, on every client. The owner's copy walks, looks and
// sends its look (skin, item, in the train); every copy applies the looks it receives and rides
// in the shared train while its owner is inside. Positions travel through the service's own
// pose sync on the template, never through this component.
class MultiPlayerFpc : public engine::NetworkCallbacksComponent, public IRoomAvatar {
public:
    // Decides ownership for the whole class: while it is unset the avatar counts as foreign and
    // sends nothing.
    engine::Ref<engine::NetworkView> myNetworkView;
    // Destroyed by Start on foreign copies, so it must be tested before use.
    engine::Ref<engine::Camera> eyes;
    engine::Ref<engine::TextMesh> textObject;
    engine::Ref<engine::GameObject> adminMarker;
    engine::Ref<engine::GameObject> nickCarrier;
    // The position in this list is the skin number sent to the room, so the order must be the same
    // on all clients. The same holds for items.
    std::vector<engine::Ref<engine::GameObject>> skins;
    std::vector<engine::Ref<engine::GameObject>> items;
    std::vector<engine::Ref<engine::GameObject>> objectsToDeleteIfNotMine;
    // Upper x limit for the owner's walk; backBorder is the lower one and must stay below it.
    float frontBorder = 70;
    float backBorder = -81.5f;
    float speed = 36;
    // Passed to TouchLook with maxXAngle as the limits of the look; both are 0 unless set from
    // outside.
    float minXAngle = 0;
    float maxXAngle = 0;
    float zoomSpeed = 15;
    float minFOV = 15;
    float maxFOV = 100;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnMasterClientSwitched(engine::RoomPlayer newMasterClient) override;
    void OnPlayerEnteredRoom(engine::RoomPlayer newPlayer) override;

    void InitializeFromSpawner(const InitialPlayerData& playerData) override;
    // Applies a look to this copy whoever owns it, so it has no ownership check.
    void LoadPlayerDataFromServer(const PlayerData& playerData) override;
    void SendAllPlayerData();
    void UpdateItemWithIndex(int index);
    void DoUp();
    void DoDown();
    void ResetVertical(float levelDifference);
    bool IsAdmin() const;
    const std::vector<engine::Ref<engine::GameObject>>& GetAllSkins() const { return skins; }
    static float NormalizeAngle(float angle);

    bool IsMine() const;
    // Meaningful on the owner's copy only; elsewhere it stays 0 whatever skin is shown. itemID and
    // inTrain behave alike.
    int skinID() const { return _skinID; }
    int itemID() const { return _itemID; }
    bool inTrain() const { return _inTrain; }
    float currentRotationX() const { return _currentRotationX; }
    float currentRotationY() const { return _currentRotationY; }

private:
    void Move();
    void ClampToBorders();
    void Look();
    void FindTrain();
    void SetInTrain(bool inTrain);
    static bool IsTrainVolume(const engine::Collider& other);
    engine::Routine SendFirstLook();
    engine::Routine FindMinePlayer();

    engine::Ref<CustomJoystick::CustomDynamicJoystick> _j;
    engine::Ref<engine::RectTransform> _touchZone;
    engine::Ref<engine::Transform> _trainTransform;
    // Used by foreign copies only, as the point their name labels face.
    engine::Ref<engine::Transform> _minePlayerTransform;
    // The sync object's view, not the avatar's own; looks are sent through it.
    engine::Ref<engine::NetworkView> _globalSyncNetworkView;
    engine::Ref<MultiPlayerGlobalSync> _globalSync;
    int _skinID = 0;
    int _itemID = 0;
    bool _inTrain = false;
    float _currentRotationX = 0;
    float _currentRotationY = 0;
    float _camSensitivity = 1;
    TouchLook _look;
    bool _firstLookPending = false;
};

}  // namespace Multiplayer
