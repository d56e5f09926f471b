/*
 * Turns a custom train entry's id and locomotive flag into a catalogue prefab, plus a performance
 * record for a locomotive. Resolve chooses the list, At does the bounds check, and Car and Skip
 * build the result or the logged refusal.
 */
#include "game/world/editors/RedactorCarriageResolver.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {
constexpr int32_t FirstAdditionalCarId = 2001;

// Gives null for a negative or too large index as well as for an empty catalogue entry, so callers
// need a single null test.
template <class T>
T* At(const std::vector<T*>& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}

std::nullopt_t Skip(std::string_view kind, int32_t id) {
    engine::Log::Warning("No " + std::string(kind) + " with id " + std::to_string(id) +
                         " in the catalogue; that vehicle of the custom train is left out.");
    return std::nullopt;
}

std::optional<ResolvedCarriage> Car(const engine::Template* prefab, std::string_view kind, int32_t id) {
    if (!prefab) return Skip(kind, id);
    return ResolvedCarriage{prefab, nullptr};
}
}  // namespace

std::optional<ResolvedCarriage> RedactorCarriageResolver::Resolve(const SO::TrainsDB& db,
                                                                  const RedactorCarriageData& entry) {
    const int32_t id = entry.GetID();
    // These two ids are tested before the flag, so an entry with the dining car's id becomes a
    // dining car without performance data even when flagged as a locomotive.
    if (id == db.BaggageCarGlobalIndex) return Car(db.BaggageCar, "baggage car", id);
    if (id == db.DiningCarGlobalIndex) return Car(db.DiningCar, "dining car", id);
    if (entry.CheckIsLoc()) {
        const engine::Template* prefab = At(db.RedactorLocomotives, id);
        SO::TrainData* performance = At(db.LocomotiveOrderedHolders, id);
        // Both lists are read at the same index and both must have an entry; a locomotive without
        // its performance record is skipped.
        if (!prefab || !performance) return Skip("locomotive", id);
        return ResolvedCarriage{prefab, performance};
    }
    if (id >= FirstAdditionalCarId) {
        // The two lists run in parallel: with AdditionalCarIndexes {2001, 2003}, id 2003 matches
        // at i = 1 and takes AdditionalCars[1]. If the id is listed twice, the first match
        // decides.
        for (size_t i = 0; i < db.AdditionalCarIndexes.size(); ++i)
            if (db.AdditionalCarIndexes[i] == id)
                return Car(i < db.AdditionalCars.size() ? db.AdditionalCars[i] : nullptr, "additional car", id);
        return Skip("additional car", id);
    }
    return Car(At(db.RedactorCars, id), "carriage", id);
}
