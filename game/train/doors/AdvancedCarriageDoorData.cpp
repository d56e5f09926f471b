/*
 * Holds the list of carriages that follow the door state and tells them when to read it. A new
 * listener is told at once, so it needs no separate push; later edits to the fields reach the list
 * only through ForceUpdateCarriage.
 */
#include "game/train/doors/AdvancedCarriageDoorData.h"

#include <algorithm>

void AdvancedCarriageDoorData::RegisterUpdateCarriageListener(IUpdateCarriageListener* listener) {
    if (!listener) return;
    _carriageListeners.emplace_back(listener);
    listener->OnUpdateCarriage();
}

void AdvancedCarriageDoorData::RemoveUpdateCarriageListener(IUpdateCarriageListener* listener) {
    auto it = std::find_if(_carriageListeners.begin(), _carriageListeners.end(),
                           [&](const engine::Ref<IUpdateCarriageListener>& r) { return r.address() == listener; });
    if (it != _carriageListeners.end()) _carriageListeners.erase(it);
}

void AdvancedCarriageDoorData::ForceUpdateCarriage() {
    // A snapshot: a listener may register or leave while it is being told.
    auto snapshot = _carriageListeners;
    for (auto& r : snapshot)
        if (auto* l = r.get()) l->OnUpdateCarriage();
}

bool AdvancedCarriageDoorData::AtLeastOneDoorOpened() const {
    // Both open modes count as open; Closed and a value outside the enum do not.
    auto open = [](CarriageDoors::DoorMode m) {
        return m == CarriageDoors::DoorMode::OpenWithoutStairs || m == CarriageDoors::DoorMode::OpenWithStairs;
    };
    return open(backLeft) || open(backRight) || open(frontLeft) || open(frontRight);
}
