#pragma once
#include <string>

namespace engine {

// A player of the current room as the room service reports it. Actor numbers are never reused
// within a room. isMaster is the role at the moment the record was handed out.
struct RoomPlayer {
    int actorNumber = 0;
    std::string nickName;
    bool isLocal = false;
    bool isMaster = false;

    bool IsLocal() const { return isLocal; }
    bool IsMasterClient() const { return isMaster; }
    bool operator==(const RoomPlayer& o) const { return actorNumber == o.actorNumber; }
};

}  // namespace engine
