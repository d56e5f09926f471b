/*
 * Keeps one save row in step with its slot in the key-value store. LoadSlotConfiguration derives
 * the row's state from the name key, and StoreSlot and ClearSlot both end by calling it, so the
 * buttons follow what was stored.
 */
#include "game/world/editors/SaveSlotRow.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/world/editors/route/BlankText.h"

void SaveSlotRow::LoadSlotConfiguration() {
    const std::string name = engine::KeyValueStore::Current().GetString(slotNameTag, "");
    _doesExist = !name.empty();
    if (loadButton) loadButton->SetInteractable(_doesExist);
    if (deleteButton) deleteButton->SetInteractable(_doesExist);
    if (nameInput) {
        // Shown as stored, without notifying: the stored name must not rename what is being built.
        nameInput->SetTextWithoutNotify(_doesExist ? name : std::string());
        nameInput->readOnly = _doesExist;
    }
}

// For a name of two spaces the blankNameCounts rule decides. Without a name field the text is
// empty and the row cannot save.
bool SaveSlotRow::CanSave(bool hasContent) const {
    const std::string name = SlotText();
    const bool named = _rules.blankNameCounts ? !name.empty() : !IsEmptyOrWhiteSpace(name);
    return named && !_doesExist && hasContent;
}

void SaveSlotRow::RefreshSaveButton(bool hasContent) {
    if (saveButton) saveButton->SetInteractable(CanSave(hasContent));
}

// Does not check anything itself, so callers must have passed CanSave first or a used slot would
// be overwritten.
void SaveSlotRow::StoreSlot(const std::string& record) {
    auto& store = engine::KeyValueStore::Current();
    store.SetString(slotNameTag, SlotText());
    store.SetString(slotSaveTag, record);
    store.Save();
    LoadSlotConfiguration();
}

void SaveSlotRow::ClearSlot() {
    auto& store = engine::KeyValueStore::Current();
    store.DeleteKey(slotNameTag);
    // Either way the slot reads as free afterwards, since only the name key decides that.
    if (_rules.deleteKeepsEmptyRecord)
        store.SetString(slotSaveTag, "");
    else
        store.DeleteKey(slotSaveTag);
    store.Save();
    LoadSlotConfiguration();
}

std::string SaveSlotRow::SlotText() const { return nameInput ? nameInput->text() : std::string(); }
