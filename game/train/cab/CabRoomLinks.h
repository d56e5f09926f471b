#pragma once

// What the cab equipment needs of the room components in "MPscene". The room's train receiver
// implements this, so the cab depends on no room code and works unchanged in the free drive.
namespace CabRoomLinks {

// The room's train receiver: the shared train's speed as last received (its _trainSpeed), in
// world units per physics step, negative while moving forward.
class IRoomTrainSpeed {
public:
    virtual ~IRoomTrainSpeed() = default;
    virtual float GetTrainSpeed() const = 0;
};

}  // namespace CabRoomLinks
