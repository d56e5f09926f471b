/*
 * Derives values from loaded catalogue records, covering empty lists and unusable entries with
 * defaults.
 */
#include "game/data/CatalogueRules.h"

#include <algorithm>

namespace SO {

int32_t EditorUnlockKm(const TrainsDB& db) {
    int32_t km = 0;
    for (const TrainData* t : db.AllTrains)
        if (t) km = std::max(km, t->MinKm);
    return km;
}

int32_t LegDistance(const RouteData& route, int leg) {
    const auto& d = route.RouteDistances;
    if (d.empty()) return 0;
    // With distances 4, 6: leg -1 gives 4, leg 1 gives 6 and leg 5 gives 6.
    if (leg < 0) leg = 0;
    return static_cast<size_t>(leg) < d.size() ? d[static_cast<size_t>(leg)] : d.back();
}

float EffectiveGearRatio(const TrainData& train) { return train.GearRatio > 0 ? train.GearRatio : 1.0f; }

}  // namespace SO
