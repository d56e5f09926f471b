#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/world/editors/SaveSlotRow.h"

class RouteRedactor;
class RouteSaveManager;

// One row of the route save window. A free slot's name field also names the route being built;
// a name must show a visible character, and deleting removes both keys.
class RouteSaveSlot : public SaveSlotRow {
public:
    RouteSaveSlot() : SaveSlotRow({.blankNameCounts = false, .deleteKeepsEmptyRecord = false}) {}

    // Set in the scene.
    engine::Ref<RouteSaveManager> saver;
    engine::Ref<RouteRedactor> redactor;  // may be absent

    void Start() override;
    void Update() override;

    void OnInputFieldPointerDown();
    void OnSlotNameChanged(const std::string& newText);
    void SaveRoute();
    void LoadRoute();
    void DeleteSlot();
};
