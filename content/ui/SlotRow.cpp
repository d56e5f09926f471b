/*
 * Fills a save-slot row with a name field and three captioned buttons in one line, storing each
 * control in the slot it is given.
 */
#include "content/ui/SlotRow.h"

#include "content/ui/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/world/editors/SaveSlotRow.h"

namespace content::ui {

void BuildSlotRow(SaveSlotRow* slot, engine::Transform* row) {
    // Spans x -460 to -40; the buttons start at 0, 170 and 340.
    slot->nameInput = Field(slot_row::Field, row, {-250, 0}, {420, 70});
    slot->nameInput->characterLimit = kSlotNameLimit;
    slot->loadButton = LocalizedButton(slot_row::Load, row, {80, 0}, {160, 70}, "Load");
    slot->saveButton = LocalizedButton(slot_row::Save, row, {250, 0}, {160, 70}, "Save");
    slot->deleteButton = LocalizedButton(slot_row::Delete, row, {420, 0}, {160, 70}, "Delete");
}

}  // namespace content::ui
