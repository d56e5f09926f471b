/*
 * Acts once as its chunk starts, passing the traffic choice to the treadmill, then removes itself
 * from the chunk.
 */
#include "game/world/LocationSettings.h"

#include "engine/core/Runtime.h"
#include "game/world/LocationsLoadManager.h"

void LocationSettings::Start() {
    if (npcTrainsMode == NpcTrainsSettings::Disable)
        if (auto* treadmill = engine::FindObjectOfType<LocationsLoadManager>()) treadmill->DisableNpcForThisLocation();
    engine::Destroy(this);
}
