#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class Transform;
}
class SaveSlotRow;

namespace content::ui {

// Children of every save-slot row, for scene code and tests that look them up.
namespace slot_row {
inline constexpr const char* Field = "SlotName";
inline constexpr const char* Load = "Load";
inline constexpr const char* Save = "Save";
inline constexpr const char* Delete = "Delete";
}  // namespace slot_row

// The longest slot name the room's train and route buttons show in one line.
inline constexpr int kSlotNameLimit = 14;

// One row of an editor's save window: the name field and the load, save and delete buttons,
// wired to `slot` (its keys are set by the caller, and so are the buttons' listeners, which
// differ between the editors).
void BuildSlotRow(SaveSlotRow* slot, engine::Transform* row);

}  // namespace content::ui
