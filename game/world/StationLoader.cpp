/*
 * Picks a station variant, at random or by index, and spawns it as a child of this object. The
 * random loaders end in LoadStationByIndex, which checks the index before LoadPrefab creates the
 * object.
 */
#include "game/world/StationLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"

void StationLoader::LoadRandomStation() {
    if (stationPrefabs.empty()) {
        engine::Log::Error("StationLoader on '" + name() + "' has no station variants");
        return;
    }
    // The result is used as an index, so the upper bound must be excluded: three variants give 0,
    // 1 or 2.
    LoadStationByIndex(engine::Random::Range(0, AmountStations()));
}

// Rolls a position in the list, not a variant: with {2, 5}, a roll of 1 loads variant 5. An empty
// list falls back to a pick among all variants.
void StationLoader::LoadFromList(const std::vector<int32_t>& indexes) {
    if (indexes.empty()) {
        LoadRandomStation();
        return;
    }
    LoadStationByIndex(indexes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(indexes.size())))]);
}

void StationLoader::LoadRandomLowPlatformStation() { LoadFromList(stationLowPlatformIndexes); }
void StationLoader::LoadRandomHighPlatformStation() { LoadFromList(stationHighPlatformIndexes); }

// A null entry in the variant list spawns nothing and logs nothing.
void StationLoader::LoadPrefab(const engine::Template* obj) {
    if (!obj) return;
    engine::Instantiate(*obj, engine::Vector3::zero(), engine::Quaternion::identity(), transform());
}

void StationLoader::LoadStationByIndex(int32_t index) {
    // Indexes come from the chunk's lists and from room messages; a bad one spawns nothing.
    if (index < 0 || index >= AmountStations()) {
        engine::Log::Error("StationLoader on '" + name() + "': station variant " + std::to_string(index) +
                           " does not exist (" + std::to_string(AmountStations()) + " variants)");
        return;
    }
    LoadPrefab(stationPrefabs[static_cast<size_t>(index)]);
}
