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
//   avatar NICK                NICK's avatar is in the room on this client
//   room-loaded                the room's shared train and route have reached this client
//   chat-contains TEXT         the chat panel shows a line holding TEXT
// Returns false when cond is none of these; value is set otherwise.
bool RoomCondition(const std::string& cond, bool& value);

// The shared train's speed as this client shows it, when a room scene holds one: the signed
// speed per fixed step and the displayed km/h.
bool RoomTrainSpeed(float& speed, int& displayed);

// One line on the room as this client shows it ("room NAME, train T, chunk C (generation G),
// train z Z"), empty outside a room scene. Two clients of one room print the same line up to
// the train's position while the train stays in its chunk.
std::string RoomStatus();

}  // namespace content
