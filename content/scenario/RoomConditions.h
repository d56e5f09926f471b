#pragma once
#include <string>

namespace content {

// What the scripted player can ask of the lobby and the room:
//   in-room                    this client is in a room
//   players >= N               players in the room, this client included
//   admin, not-admin           this client is the room's admin
//   scene NAME                 the active scene
//   shows TEXT                 an active label or text field shows exactly TEXT
//   rides NICK                 NICK's avatar rides the shared train on this client
// Returns false when cond is none of these; value is set otherwise.
bool RoomCondition(const std::string& cond, bool& value);

}  // namespace content
