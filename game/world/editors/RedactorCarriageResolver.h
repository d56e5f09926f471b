#pragma once
#include <optional>

#include "engine/core/Template.h"
#include "game/data/SO/TrainData.h"
#include "game/data/SO/TrainsDB.h"
#include "game/world/editors/RedactorCarriageData.h"

// What a custom train entry stands for in the catalogue. Every reader that builds a train from
// a record (the train slots, the room's custom train) goes through here, so that a record from
// another player can never index past a catalogue list.
struct ResolvedCarriage {
    const engine::Template* prefab = nullptr;  // never null in a resolved entry
    // The performance record the train drives with; set only for a locomotive.
    SO::TrainData* performance = nullptr;
};

class RedactorCarriageResolver {
public:
    // The baggage and dining ids win over the flag; then a locomotive indexes
    // RedactorLocomotives (and LocomotiveOrderedHolders), an id above 2000 is looked up in
    // AdditionalCarIndexes, and any other carriage indexes RedactorCars. An id with no vehicle
    // gives no value and a warning, and the caller skips that entry.
    static std::optional<ResolvedCarriage> Resolve(const SO::TrainsDB& db, const RedactorCarriageData& entry);
};
