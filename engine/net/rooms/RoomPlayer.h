#pragma once
#include <string>

namespace engine {

// A player of the current room as the room service reports it.
struct RoomPlayer {
    int actorNumber = 0;
    std::string nickName;
    bool isLocal = false;

    bool IsLocal() const { return isLocal; }
    bool operator==(const RoomPlayer& o) const { return actorNumber == o.actorNumber; }
};

}  // namespace engine
