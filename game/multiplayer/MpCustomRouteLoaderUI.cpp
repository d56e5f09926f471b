/*
 * Shows a route slot's name at start and, on LoadRoute, passes the slot's stored record to the
 * chunk generator.
 */
#include "game/multiplayer/MpCustomRouteLoaderUI.h"

#include "engine/storage/KeyValueStore.h"
#include "game/multiplayer/MultiPlayerChunkGenerator.h"
#include "game/multiplayer/RoomSlotButton.h"

void MpCustomRouteLoaderUI::Start() { RoomSlotButton::ShowSlotName(slotNameTag, loadButton.get(), nameText.get()); }

void MpCustomRouteLoaderUI::LoadRoute() {
    MultiPlayerChunkGenerator* generator = chunkGenerator.get();
    if (!generator) return;
    const std::string record = engine::KeyValueStore::Current().GetString(slotSaveTag, "");
    // An unused slot reads as empty and leaves the current route alone.
    if (!record.empty()) generator->SetNewCustomRouteData(record);
}
