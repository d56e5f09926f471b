#pragma once
#include <string>

#include "engine/core/Event.h"

// What the livery loaders need of the room's livery slot in "MPscene". The room's livery
// manager implements it (with the global sync's RoomLinks::IRoomAdminState for the admin
// flag), so a loader depends on no room code and is inert outside a room.
namespace LiveryRoomLinks {

class IRoomLiverySlot {
public:
    virtual ~IRoomLiverySlot() = default;
    virtual const std::string& CurrentLiveryTag() const = 0;
    virtual int CurrentLiveryId() const = 0;
    // Sends the admin's livery index of one family to every client.
    virtual void BroadcastNewLivery(const std::string& tag, int index) = 0;
    // Raised with (tag, index) when a room livery arrives.
    virtual engine::Event<const std::string&, int>& LiveryUpdated() = 0;
};

}  // namespace LiveryRoomLinks
