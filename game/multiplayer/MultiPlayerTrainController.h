#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "game/multiplayer/RoomLinks.h"

namespace engine {
class Button;
class GameObject;
class NetworkView;
class Transform;
}  // namespace engine
namespace SO {
class TrainsDB;
class TrainData;
}  // namespace SO
class MultiPlayerChatManager;
class MultiPlayerGlobalSync;
class MultiPlayerTrainReceiver;

// The shared train's authority. On the admin it runs the speed model each physics step, holds
// the pedals, the door flag and the end-of-track lock, makes the train choice and sends the
// train's state: all three train messages into the room history on every change, the speed
// every second and the position every 15 s to the others. Every client handles the messages.
class MultiPlayerTrainController : public engine::NetworkCallbacksComponent,
                                   public RoomLinks::ISharedDoorSwitch,
                                   public RoomLinks::IRoomTrainCollision,
                                   public RoomLinks::IRoomTrainDrive {
public:
    int32_t _defaultTrainIndex = -1;
    std::string _customTrainData = "none";
    float _positionZ = 0;
    float _speed = 0;
    bool _doorsAreOpen = false;
    bool _appendSpeedPressed = false;
    bool _descentSpeedPressed = false;
    bool _isSpeedLocked = false;
    engine::Ref<engine::GameObject> _temporarilyHiddenUI;
    engine::Ref<engine::GameObject> adminControlPanel;
    engine::Ref<engine::GameObject> selectTrainPanel;
    engine::Ref<engine::GameObject> fpcPanel;
    engine::Ref<engine::Transform> trainTransform;
    std::vector<engine::Ref<engine::Button>> trainSelectButtons;
    SO::TrainsDB* trainData = nullptr;
    engine::Ref<MultiPlayerGlobalSync> globalSync;
    engine::Ref<MultiPlayerChatManager> chatManager;
    float _trainMassKg = 0;
    float _speedSyncTimer = 0;
    float _updateSpeedTime = 1;
    float _pozSyncTimer = 0;
    float _updatePozTime = 15;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnMasterClientSwitched(engine::RoomPlayer newMasterClient) override;

    void UpdateAppendSpeedPressed(bool pressed);
    void UpdateDescentSpeedPressed(bool pressed);
    void SwitchDoorsAreOpen() override;
    void LockTrainSpeed() override;
    void ApplyCollisionSlowdown(float multiplier) override;
    float GetCurrentSpeed() const override;
    void ForceConfigPosition();
    void UpdateTrainMass(float totalMass) override { _trainMassKg = totalMass; }

    void SendAllTrainDataBuffered();
    void SendPropertiesDataUnbuffered();
    void SendPositionDataUnbuffered();
    void ConfigSpeedAndPosition();

    void ConfigTrainPropertiesDataRPC(float speed, bool doorsOpen, bool isSpeedLocked);
    void ConfigTrainPositionDataRPC(float posZ);
    void ConfigTrainTypeDataRPC(int32_t trainIndex, const std::string& customData);

    void CalculateSpeed();
    SO::TrainData* GetActiveTrainData() const;

    // The train choice.
    void CheckButtonForInteractable();
    void SetNewDefaultTrain(int32_t index);
    void SetNewCustomTrainData(const std::string& customTrainData);
    void OpenTrainSelector();
    void CloseTrainSelectorWithoutSelection();

private:
    bool IsAdmin() const;
    bool IsUnlocked(const SO::TrainData& train) const;
    void ShowDrivingControls();

    engine::Ref<engine::NetworkView> _networkView;
    engine::Ref<MultiPlayerTrainReceiver> _trainReceiver;
};
