#pragma once
#include "engine/core/Ref.h"
#include "game/world/editors/SaveSlotRow.h"

class TrainRedactor;
class TrainSaveManager;

// One row of the train save window. Any typed name counts, spaces included; deleting keeps the
// record key with the empty text.
class TrainSaveSlot : public SaveSlotRow {
public:
    TrainSaveSlot() : SaveSlotRow({.blankNameCounts = true, .deleteKeepsEmptyRecord = true}) {}

    // Set in the scene.
    engine::Ref<TrainSaveManager> saver;
    engine::Ref<TrainRedactor> redactor;

    void Start() override { LoadSlotConfiguration(); }
    void Update() override;

    void SaveTrain();
    void LoadTrain();
    void DeleteSlot() { ClearSlot(); }
};
