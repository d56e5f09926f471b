#pragma once
#include <set>
#include <string>

namespace engine {

// Which room names are taken. One room server owns the names it claims here; a fleet of
// servers would put a shared store behind this interface, so that a name is unique across it
// and the lobby can find the server of a room.
class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;
    // False when the name is already held (by this or another server).
    virtual bool Claim(const std::string& roomName) = 0;
    virtual void Release(const std::string& roomName) = 0;
};

// The directory of a single server: names live as long as their rooms in this process.
class LocalRoomDirectory : public RoomDirectory {
public:
    bool Claim(const std::string& roomName) override { return _names.insert(roomName).second; }
    void Release(const std::string& roomName) override { _names.erase(roomName); }

private:
    std::set<std::string> _names;
};

}  // namespace engine
