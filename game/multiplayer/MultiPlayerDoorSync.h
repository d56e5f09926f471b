#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/net/rooms/NetworkCallbacksComponent.h"
#include "game/multiplayer/RoomLinks.h"
#include "game/train/doors/AdvancedCarriageDoorData.h"

class MultiPlayerGlobalSync;

// The room's door state: the admin sends its four door groups and the cabin light whenever they
// change; everybody else writes them into the local door state and pushes them to the carriages
// once per frame.
class MultiPlayerDoorSync : public engine::NetworkCallbacksComponent,
                            public AdvancedCarriageDoorData::IUpdateCarriageListener,
                            public RoomLinks::IDoorStateSender {
public:
    using DoorMode = CarriageDoors::DoorMode;

    engine::Ref<MultiPlayerGlobalSync> globalSync;
    engine::Ref<AdvancedCarriageDoorData> _advancedCarriageDoorData;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnMasterClientSwitched(engine::RoomPlayer newMasterClient) override;

    void OnUpdateCarriage() override;
    void SyncDoors() override;
    void ConfigDoors(int32_t frontLeft, int32_t frontRight, int32_t backLeft, int32_t backRight, bool cabinLightsEnabled);
    static int32_t IndexOf(DoorMode mode, const std::array<DoorMode, 3>& list);
    static bool IsValidModeIndex(int32_t index) { return index >= 0 && index < 3; }

    int32_t lastFrontLeft() const { return _lastFl; }

private:
    bool IsAdmin() const;
    void TakeDoorStateFromObject();
    void ReadDoorState();

    const std::array<DoorMode, 3> _doorModes = {DoorMode::Closed, DoorMode::OpenWithoutStairs, DoorMode::OpenWithStairs};
    int32_t _lastFl = -1, _lastFr = -1, _lastBl = -1, _lastBr = -1;
    bool _lastCabinLights = false;
    bool _needsUpdate = false;
    bool _registered = false;
};
