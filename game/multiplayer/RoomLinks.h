#pragma once

// What the rest of the game needs of the room components in "MPscene". The room components
// implement these, so doors, sounds, cab equipment and traffic depend on no room code, find
// them by a lookup by type, and work unchanged in scenes without a connection.
namespace RoomLinks {

// The room's global sync: whether this client is the room admin.
class IRoomAdminState {
public:
    virtual ~IRoomAdminState() = default;
    virtual bool IsMinePlayerAdmin() const = 0;
};

// The room's global sync: whether the local avatar rides in the shared train.
class IRoomPlayerPlacement {
public:
    virtual ~IRoomPlayerPlacement() = default;
    virtual bool IsMinePlayerInTrain() const = 0;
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

// The room's train receiver: the shared train's speed as last received (its _trainSpeed), in
// world units per physics step, negative while moving forward.
class IRoomTrainSpeed {
public:
    virtual ~IRoomTrainSpeed() = default;
    virtual float GetTrainSpeed() const = 0;
};

// The room's train controller, as a level-crossing vehicle meets it.
class IRoomTrainCollision {
public:
    virtual ~IRoomTrainCollision() = default;
    // The shared train's speed per physics step (negative in the driving direction).
    virtual float GetCurrentSpeed() const = 0;
    // Scales the shared speed after a hit; only the room's admin acts on it.
    virtual void ApplyCollisionSlowdown(float multiplier) = 0;
};

}  // namespace RoomLinks
