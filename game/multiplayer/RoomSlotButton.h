#pragma once
#include <string>

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

// The room's save-slot buttons (trains and routes) show the slot's stored name, or "[no data]"
// with the button disabled while the slot holds no name.
namespace RoomSlotButton {

void ShowSlotName(const std::string& slotNameTag, engine::Button* loadButton, engine::TextLabel* nameText);

}  // namespace RoomSlotButton
