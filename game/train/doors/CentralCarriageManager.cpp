/*
 * Relays the scene's door state to one carriage. Each update sends all four modes to every door
 * listener together with the door group, and the listener picks out its own. Start joins the door
 * state's list and OnDestroy leaves it, so registration lasts as long as the component.
 */
#include "game/train/doors/CentralCarriageManager.h"

#include "engine/core/Runtime.h"

bool CentralCarriageManager::TryDoorMode(int32_t value, DoorMode& mode) {
    // On failure mode is left untouched, so the caller must check the result: 2 gives
    // OpenWithStairs, while 3 and -1 are refused.
    if (value < 0 || value > 2) return false;
    mode = static_cast<DoorMode>(value);
    return true;
}

void CentralCarriageManager::Start() {
    _advancedCarriageDoorData =
        engine::Ref<AdvancedCarriageDoorData>(engine::FindObjectOfType<AdvancedCarriageDoorData>());
    // Registering pushes the current modes to the animators that have already started.
    if (auto* data = _advancedCarriageDoorData.get()) data->RegisterUpdateCarriageListener(this);
}

void CentralCarriageManager::OnDestroy() {
    if (auto* data = _advancedCarriageDoorData.get()) data->RemoveUpdateCarriageListener(this);
}

void CentralCarriageManager::RegisterDoorListener(IUpdateDoorMode* updateDoorMode) {
    _doorListeners.Add(updateDoorMode);
}

void CentralCarriageManager::SendNewDoorMode(DoorType doorType, DoorMode mode) {
    _doorListeners.ForEach([&](IUpdateDoorMode& l) { l.UpdateDoorSystem(doorType, mode); });
}

void CentralCarriageManager::OnUpdateCarriage() {
    AdvancedCarriageDoorData* data = _advancedCarriageDoorData.get();
    if (!data) return;
    SendNewDoorMode(DoorType::BackLeft, data->backLeft);
    SendNewDoorMode(DoorType::BackRight, data->backRight);
    SendNewDoorMode(DoorType::FrontLeft, data->frontLeft);
    SendNewDoorMode(DoorType::FrontRight, data->frontRight);
    // The light has no listener of its own and is switched directly.
    if (auto* light = cabinLight.get()) light->SetActive(data->cabinLightsEnabled);
}
