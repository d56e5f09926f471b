#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/train/doors/CarriageDoorEnums.h"

// The scene's door state: one mode per door group and the cabin-light switch. Nothing here is
// stored; the panel writes it and a save pushes it to every carriage.
class AdvancedCarriageDoorData : public engine::Component {
public:
    class IUpdateCarriageListener {
    public:
        virtual ~IUpdateCarriageListener() = default;
        virtual void OnUpdateCarriage() = 0;
    };

    CarriageDoors::DoorMode backLeft = CarriageDoors::DoorMode::Closed;
    CarriageDoors::DoorMode backRight = CarriageDoors::DoorMode::Closed;
    CarriageDoors::DoorMode frontLeft = CarriageDoors::DoorMode::Closed;
    CarriageDoors::DoorMode frontRight = CarriageDoors::DoorMode::Closed;
    bool cabinLightsEnabled = false;

    // Appends (duplicates allowed) and at once lets the listener read the state.
    void RegisterUpdateCarriageListener(IUpdateCarriageListener* listener);
    // Removes the first occurrence only.
    void RemoveUpdateCarriageListener(IUpdateCarriageListener* listener);
    void ForceUpdateCarriage();
    bool AtLeastOneDoorOpened() const;

private:
    std::vector<engine::Ref<IUpdateCarriageListener>> _carriageListeners;
};
