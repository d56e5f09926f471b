#pragma once

// What the door controls need of the room components in "MPscene". The room's global sync,
// door sync and train controller implement these, so the doors depend on no room code and
// work unchanged in scenes without a connection.
namespace DoorRoomLinks {

// The room's global sync: whether this client is the room admin.
class IRoomAdminState {
public:
    virtual ~IRoomAdminState() = default;
    virtual bool IsMinePlayerAdmin() const = 0;
};

// The room's door sync: sends the current door state to the other players.
class IDoorStateSender {
public:
    virtual ~IDoorStateSender() = default;
    virtual void SyncDoors() = 0;
};

// The room's train controller: toggles the shared train's door flag.
class ISharedDoorSwitch {
public:
    virtual ~ISharedDoorSwitch() = default;
    virtual void SwitchDoorsAreOpen() = 0;
};

}  // namespace DoorRoomLinks
