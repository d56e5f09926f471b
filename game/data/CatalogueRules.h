#pragma once
#include <cstdint>

#include "game/data/SO/RouteData.h"
#include "game/data/SO/TrainsDB.h"

namespace SO {

// The stored distance that opens the route chooser, the train editor and the locomotive swap:
// the largest MinKm of the menu trains, and at least 0.
int32_t EditorUnlockKm(const TrainsDB& db);

// Plain chunks on the leg behind city `leg` (0 = behind the starting city); past the end of
// RouteDistances the last entry repeats. A route without entries has no plain chunks.
int32_t LegDistance(const RouteData& route, int leg);

// The gearing the speed model uses: GearRatio when above 0, else 1.
float EffectiveGearRatio(const TrainData& train);

}  // namespace SO
