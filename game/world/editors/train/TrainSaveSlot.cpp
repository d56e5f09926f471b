/*
 * Passes the editor's current train through the serializer into this row's slot, and leaves
 * loading to the save manager, which gets only the slot's name.
 */
#include "game/world/editors/train/TrainSaveSlot.h"

#include "engine/core/Log.h"
#include "game/world/editors/TrainSerializer.h"
#include "game/world/editors/train/TrainRedactor.h"
#include "game/world/editors/train/TrainSaveManager.h"

void TrainSaveSlot::Update() { RefreshSaveButton(redactor && !redactor->GetCreatedTrain().empty()); }

void TrainSaveSlot::SaveTrain() {
    if (!redactor || !CanSave(!redactor->GetCreatedTrain().empty())) return;
    std::string why;
    // Serializing comes before StoreSlot, so a train it refuses is logged with the reason and
    // never reaches the slot.
    const auto record = TrainSerializer::Serialize(redactor->GetCreatedTrain(), &why);
    if (!record) {
        engine::Log::Warning("[TrainSaveManager] Train not saved in '" + slotSaveTag + "': " + why);
        return;
    }
    StoreSlot(*record);
}

void TrainSaveSlot::LoadTrain() {
    if (saver) saver->LoadAndApplyTrain(slotSaveTag);
}
