/*
 * Reads a slot's stored name and sets its button and label, either of which may be null.
 */
#include "game/multiplayer/RoomSlotButton.h"

#include <algorithm>
#include <cctype>

#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace RoomSlotButton {

void ShowSlotName(const std::string& slotNameTag, engine::Button* loadButton, engine::TextLabel* nameText) {
    const std::string name = engine::KeyValueStore::Current().GetString(slotNameTag, "");
    // Also true for an empty string, so a missing key counts as blank. The unsigned char matters
    // because isspace is undefined for negative values.
    const bool blank = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (loadButton) loadButton->SetInteractable(!blank);
    if (nameText) nameText->SetText(blank ? "[no data]" : name);
}

}  // namespace RoomSlotButton
