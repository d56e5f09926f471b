#include "game/world/editors/route/RouteSaveSlot.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/world/editors/RedactorRouteData.h"
#include "game/world/editors/route/BlankText.h"
#include "game/world/editors/route/RouteRedactor.h"
#include "game/world/editors/route/RouteSaveManager.h"

void RouteSaveSlot::Start() {
    LoadSlotConfiguration();
    if (nameInput)
        nameInput->onValueChanged.AddListener([this](const std::string& text) { OnSlotNameChanged(text); }, this);
}

void RouteSaveSlot::Update() {
    if (!saveButton) return;
    saveButton->SetInteractable(!IsEmptyOrWhiteSpace(SlotText()) && !_doesExist && redactor &&
                                redactor->GetLocationsCount() > 0);
}

void RouteSaveSlot::LoadSlotConfiguration() {
    const std::string name = engine::KeyValueStore::Current().GetString(slotNameTag, "");
    _doesExist = !name.empty();
    if (loadButton) loadButton->SetInteractable(_doesExist);
    if (deleteButton) deleteButton->SetInteractable(_doesExist);
    if (nameInput) {
        // Shown as stored, without notifying: the stored name must not rename the route being built.
        nameInput->SetTextWithoutNotify(_doesExist ? name : std::string());
        nameInput->readOnly = _doesExist;
    }
}

void RouteSaveSlot::OnInputFieldPointerDown() {
    if (_doesExist || !redactor || !nameInput || !nameInput->text().empty()) return;
    nameInput->SetTextWithoutNotify(redactor->GetRouteName());
}

void RouteSaveSlot::OnSlotNameChanged(const std::string& newText) {
    if (_doesExist || !redactor) return;
    redactor->SetRouteName(newText);
}

void RouteSaveSlot::SaveRoute() {
    // The button's state is refreshed once per frame, so a press can come in the frame that
    // made it stale; the same rule holds here, and a used slot is never overwritten.
    if (_doesExist || !redactor || redactor->GetLocationsCount() == 0 || IsEmptyOrWhiteSpace(SlotText())) return;
    auto& store = engine::KeyValueStore::Current();
    store.SetString(slotNameTag, SlotText());
    if (saver) {
        const RedactorRouteData route = redactor->GetCreatedRoute();
        saver->SaveCreatedRoute(slotSaveTag, &route);
    }
    store.Save();
    LoadSlotConfiguration();
}

void RouteSaveSlot::LoadRoute() {
    if (saver) saver->LoadAndApplyRoute(slotSaveTag);
}

void RouteSaveSlot::DeleteSlot() {
    auto& store = engine::KeyValueStore::Current();
    store.DeleteKey(slotNameTag);
    store.DeleteKey(slotSaveTag);
    store.Save();
    LoadSlotConfiguration();
}

std::string RouteSaveSlot::SlotText() const { return nameInput ? nameInput->text() : std::string(); }
