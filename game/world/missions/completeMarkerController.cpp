/*
 * Reads the flag once at start; a key never stored counts as 0.
 */
#include "game/world/missions/completeMarkerController.h"

#include "engine/storage/KeyValueStore.h"

void completeMarkerController::Start() {
    if (auto* m = marker.get()) m->SetActive(engine::KeyValueStore::Current().GetInt(missionId, 0) == 1);
}
