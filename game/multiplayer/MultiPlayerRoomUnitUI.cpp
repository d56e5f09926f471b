/*
 * Fills one lobby row from a room list entry and passes a press on its button to the connect
 * manager as a join by name.
 */
#include "game/multiplayer/MultiPlayerRoomUnitUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/multiplayer/MultiPlayerConnectManager.h"

void MultiPlayerRoomUnitUI::Start() {
    if (joinRoomButton) joinRoomButton->onClick.AddListener([this] { OnJoinPressed(); }, this);
}

// A maximum of 0 never counts as full: 5/0 stays open, 4/4 is shut and 3/4 is open.
void MultiPlayerRoomUnitUI::ApplyRoomData(const engine::RoomListEntry& entry) {
    if (roomNameInputField) roomNameInputField->SetText(entry.name);
    if (roomMembersInputField)
        roomMembersInputField->SetText(std::to_string(entry.playerCount) + "/" + std::to_string(entry.maxPlayers));
    // A full room shows as full: its join could only be refused.
    _full = entry.maxPlayers > 0 && entry.playerCount >= entry.maxPlayers;
    if (joinRoomButton) joinRoomButton->SetInteractable(!_full);
}

void MultiPlayerRoomUnitUI::OnJoinPressed() {
    if (_full) return;
    // The manager is looked up on the first press and then kept. The join uses the text the name
    // field holds at that moment.
    if (!_manager) _manager = gameObject()->runtime().FindObjectOfType<MultiPlayerConnectManager>();
    if (_manager && roomNameInputField) _manager->JoinRoomByName(roomNameInputField->text());
}
