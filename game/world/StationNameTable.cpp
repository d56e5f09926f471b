/*
 * Writes the current city's name once, or an empty text without a LocationsLoadManager, then
 * removes this component.
 */
#include "game/world/StationNameTable.h"

#include "engine/core/Runtime.h"
#include "game/world/LocationsLoadManager.h"

void StationNameTable::Start() {
    auto* treadmill = engine::FindObjectOfType<LocationsLoadManager>();
    if (targetText) targetText->text = treadmill ? treadmill->CurrentCityLoadedName : std::string();
    engine::Destroy(this);
}
