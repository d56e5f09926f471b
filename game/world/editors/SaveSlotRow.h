#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

// One row of an editor's save window, bound to one slot: a display-name key and a record key in
// the stored settings. The slot is used while the name key holds a non-empty text; a used slot
// is read-only until deleted and is never overwritten. The route and train rows differ only in
// the rules below and in what they store.
class SaveSlotRow : public engine::Component {
public:
    struct Rules {
        // Whether a name of white space only counts as a name.
        bool blankNameCounts = false;
        // Whether deleting keeps the record key, holding the empty text.
        bool deleteKeepsEmptyRecord = false;
    };

    // Set in the scene.
    std::string slotNameTag;
    std::string slotSaveTag;
    engine::Ref<engine::Button> loadButton;
    engine::Ref<engine::Button> saveButton;
    engine::Ref<engine::Button> deleteButton;
    engine::Ref<engine::InputField> nameInput;

    // Re-reads the name key and sets the buttons and the name field to match.
    void LoadSlotConfiguration();
    bool doesExist() const { return _doesExist; }

protected:
    explicit SaveSlotRow(Rules rules) : _rules(rules) {}

    // Whether a save may go ahead now: a name, a free slot and something to save. The button
    // shows the same rule once a frame; the press re-checks it, since it can come in the frame
    // that made the button stale.
    bool CanSave(bool hasContent) const;
    void RefreshSaveButton(bool hasContent);
    // Stores the typed name and the record together, writes the store out at once (a player who
    // saves expects the slot after a crash) and re-reads the row.
    void StoreSlot(const std::string& record);
    void ClearSlot();
    std::string SlotText() const;

    bool _doesExist = false;

private:
    Rules _rules;
};
