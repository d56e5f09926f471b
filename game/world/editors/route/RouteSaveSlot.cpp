/*
 * Ties one save row to the route editor: typing in a free row renames the route being built,
 * saving serializes that route into the row, and loading goes through the save manager.
 */
#include "game/world/editors/route/RouteSaveSlot.h"

#include "engine/ui/InputField.h"
#include "game/world/editors/RedactorRouteData.h"
#include "game/world/editors/RouteSerializer.h"
#include "game/world/editors/route/RouteRedactor.h"
#include "game/world/editors/route/RouteSaveManager.h"

void RouteSaveSlot::Start() {
    LoadSlotConfiguration();
    if (nameInput)
        nameInput->onValueChanged.AddListener([this](const std::string& text) { OnSlotNameChanged(text); }, this);
}

void RouteSaveSlot::Update() { RefreshSaveButton(redactor && redactor->GetLocationsCount() > 0); }

void RouteSaveSlot::OnInputFieldPointerDown() {
    if (_doesExist || !redactor || !nameInput || !nameInput->text().empty()) return;
    // Set without notifying, so the editor's own name does not come straight back through
    // OnSlotNameChanged.
    nameInput->SetTextWithoutNotify(redactor->GetRouteName());
}

void RouteSaveSlot::OnSlotNameChanged(const std::string& newText) {
    // Editing an occupied slot's name leaves the route being built alone.
    if (_doesExist || !redactor) return;
    redactor->SetRouteName(newText);
}

void RouteSaveSlot::SaveRoute() {
    if (!redactor || !CanSave(redactor->GetLocationsCount() > 0)) return;
    StoreSlot(RouteSerializer::Serialize(redactor->GetCreatedRoute()));
}

void RouteSaveSlot::LoadRoute() {
    if (saver) saver->LoadAndApplyRoute(slotSaveTag);
}

void RouteSaveSlot::DeleteSlot() { ClearSlot(); }
