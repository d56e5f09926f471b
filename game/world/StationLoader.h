/*
 * Holds the variants and two lists that sort them by platform height. Those lists store positions
 * in stationPrefabs, so reordering or removing a variant means updating them too.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

// On a station chunk: spawns one of the chunk's station variants.
class StationLoader : public engine::Component {
public:
    std::vector<const engine::Template*> stationPrefabs;
    std::vector<int32_t> stationHighPlatformIndexes;
    // When this list or the one above is empty, its random loader picks from all variants.
    std::vector<int32_t> stationLowPlatformIndexes;

    void LoadRandomStation();
    void LoadRandomLowPlatformStation();
    void LoadRandomHighPlatformStation();
    void LoadPrefab(const engine::Template* obj);
    void LoadStationByIndex(int32_t index);
    int32_t AmountStations() const { return static_cast<int32_t>(stationPrefabs.size()); }
    const std::vector<int32_t>& GetStationHighPlatformIndexes() const { return stationHighPlatformIndexes; }
    const std::vector<int32_t>& GetStationLowPlatformIndexes() const { return stationLowPlatformIndexes; }

private:
    // Shared by the two platform loaders.
    void LoadFromList(const std::vector<int32_t>& indexes);
};
