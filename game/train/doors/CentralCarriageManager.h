#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/train/doors/AdvancedCarriageDoorData.h"
#include "game/train/doors/CarriageDoorEnums.h"

// One carriage's link between the scene's door state and the carriage's door animators.
class CentralCarriageManager : public engine::Component, public AdvancedCarriageDoorData::IUpdateCarriageListener {
public:
    using DoorMode = CarriageDoors::DoorMode;
    using DoorType = CarriageDoors::DoorType;

    class IUpdateDoorMode {
    public:
        virtual ~IUpdateDoorMode() = default;
        virtual void UpdateDoorSystem(DoorType doorType, DoorMode mode) = 0;
    };

    // For integers that arrive from a peer or a file: true only for the three known modes.
    static bool TryDoorMode(int32_t value, DoorMode& mode);

    engine::Ref<engine::GameObject> cabinLight;

    void RegisterDoorListener(IUpdateDoorMode* updateDoorMode);
    void SendNewDoorMode(DoorType doorType, DoorMode mode);
    void OnUpdateCarriage() override;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<AdvancedCarriageDoorData> _advancedCarriageDoorData;
    engine::ListenerList<IUpdateDoorMode> _doorListeners;
};
