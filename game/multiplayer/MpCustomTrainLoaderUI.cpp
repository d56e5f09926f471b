/*
 * Shows a train slot's name at start and, on LoadTrain, passes the slot's stored record to the
 * train controller.
 */
#include "game/multiplayer/MpCustomTrainLoaderUI.h"

#include "engine/storage/KeyValueStore.h"
#include "game/multiplayer/MultiPlayerTrainController.h"
#include "game/multiplayer/RoomSlotButton.h"

void MpCustomTrainLoaderUI::Start() { RoomSlotButton::ShowSlotName(slotNameTag, loadButton.get(), nameText.get()); }

void MpCustomTrainLoaderUI::LoadTrain() {
    MultiPlayerTrainController* controller = trainController.get();
    if (!controller) return;
    const std::string record = engine::KeyValueStore::Current().GetString(slotSaveTag, "");
    // An unused slot reads as empty and leaves the current train alone.
    if (!record.empty()) controller->SetNewCustomTrainData(record);
}
